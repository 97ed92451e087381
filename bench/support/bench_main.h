#pragma once

// The one main() of every benchmark program (bench_main.cpp): an offscreen QApplication
// around benchmark::Initialize / RunSpecifiedBenchmarks / Shutdown, or one on the X display for
// a program that asks for it.

#include <QByteArray>
#include <QStringList>

namespace bench {

// Has `cleanUp` run after the program's benchmarks, while the QApplication still exists
// (e.g. to delete single-instance windows the benchmarks left behind). Call it from a
// namespace-scope initialiser of the benchmark program.
bool runAfterBenchmarks(void (*cleanUp)());

// Has the program, when started with `option` as its first argument, run `child` with the
// arguments behind it instead of its benchmarks, and end with what `child` answers: for what is
// measured in a process of its own, started afresh as the program starts (see freshRun()). Call
// it from a namespace-scope initialiser of a benchmark program or of its support.
bool runInsteadWhenStartedWith(const char *option, int (*child)(const QStringList &arguments));

// Starts this benchmark program afresh with `option` and `arguments` and waits for its end:
// what it wrote on its output.
QByteArray freshRun(const char *option, const QStringList &arguments);

// Has the program run on the X display (DISPLAY) instead of offscreen, for work between
// programs, as through the system's clipboard; start such a program under xvfb-run. Call it
// from a namespace-scope initialiser of the benchmark program.
bool runOnTheDisplay();

} // namespace bench
