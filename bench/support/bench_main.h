#pragma once

// The one main() of every benchmark program (bench_main.cpp): an offscreen QApplication
// around benchmark::Initialize / RunSpecifiedBenchmarks / Shutdown.

namespace bench {

// Has `cleanUp` run after the program's benchmarks, while the QApplication still exists
// (e.g. to delete single-instance windows the benchmarks left behind). Call it from a
// namespace-scope initialiser of the benchmark program.
bool runAfterBenchmarks(void (*cleanUp)());

} // namespace bench
