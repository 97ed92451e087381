#pragma once

// The one main() of every benchmark program (bench_main.cpp): an offscreen QApplication
// around benchmark::Initialize / RunSpecifiedBenchmarks / Shutdown, or one on the X display for
// a program that asks for it.

namespace bench {

// Has `cleanUp` run after the program's benchmarks, while the QApplication still exists
// (e.g. to delete single-instance windows the benchmarks left behind). Call it from a
// namespace-scope initialiser of the benchmark program.
bool runAfterBenchmarks(void (*cleanUp)());

// Has the program run on the X display (DISPLAY) instead of offscreen, for work between
// programs, as through the system's clipboard; start such a program under xvfb-run. Call it
// from a namespace-scope initialiser of the benchmark program.
bool runOnTheDisplay();

} // namespace bench
