#pragma once

// A pair of benchmark cases, ours and its peer's (QTextDocument_<name>, QTextEdit_<name>), that
// do the same work on the same text. Each case times both sides in turn in every iteration, the
// side that goes first alternating from one iteration to the next, and reports the time of its
// own side, and both report `ratio` = our time / the peer's time, so either line of the output
// shows the verdict.

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

namespace bench {

// One side's work: `run` is timed, `undo` (may be empty) takes it back outside the clock.
// With `memory` the heap the side holds after `run` is reported too: `memory_mb` for the
// case's own side (the most any run left held) and `memory_ratio`, ours over the peer's, when
// the peer's runs left any held. `complete` (may be empty) runs
// outside the clock before that heap is taken: it finishes what the side leaves for later
// (a layout done in idle time), so both sides are measured holding the same work done; the
// heap right after `run` is reported as `memory_first_paint_mb`; with a `memoryBase` (the heap,
// in bytes, of what the work is done on) the held heap over it as `memory_share`. `complete` is timed on its
// own as `complete_us` (the mean for the case's own side; `complete_ratio`, ours over the
// peer's, when both have one), never in the case's time. With `spread` the median and the
// 90th percentile and the longest of the side's iteration times are reported too, as
// `median_ms`, `p90_ms` and `max_ms` for the case's own side and `median_ratio`, `p90_ratio` and
// `max_ratio`, ours over the peer's. With
// `systemMemory` the memory the process holds from the system (its resident set) is taken
// before `run` and after `undo` (after `run` without one): the last iteration's figures are
// reported as `rss_before_mb` and `rss_after_mb` for the case's own side, their ratio as
// `rss_kept_ratio` (what work that is over leaves held). `prepare` (may be empty) runs outside
// the clock before every `run`. `ownClock` (may be empty) says that `run` answers its time
// itself: for work whose end is seen inside it (the end of a paint), before the event loop
// goes on with other work in the same pass. `counters` (may be empty) adds counters of the
// side's own to its case once the iterations are over (the stages of its work it timed itself).
struct Side {
    std::function<void()> run;
    std::function<void()> undo;
    bool memory = false;
    std::function<void()> complete = nullptr;
    bool spread = false;
    bool systemMemory = false;
    std::function<void()> prepare = nullptr;
    std::function<double()> ownClock = nullptr;
    double memoryBase = 0;
    std::function<void(benchmark::State &)> counters = nullptr;
    // The freed memory the process keeps for reuse is given back after `prepare`, outside the
    // clock: the side starts from a heap that holds no memory the other side (or its own
    // `prepare`) freed just before, so neither runs on pages the other left warm.
    bool freshHeap = false;
};

// The two sides of one case, made once per case (documents are built before timing starts).
struct Sides {
    Side ours;
    Side peer;
};

// Registers `name` and `<peerPrefix>_<name>`; `make` builds the sides (and the documents
// they work on, kept alive by the functions). Answers the two registrations for further
// options (units, iterations); both use manual time.
std::pair<benchmark::internal::Benchmark *, benchmark::internal::Benchmark *>
registerPair(const std::string &name, const std::string &peerPrefix, std::function<Sides()> make);

// Takes `--pair_side=ours` or `--pair_side=peer` out of the arguments: every pair then runs
// only that side (for profiling one side alone; no `ratio` is reported then). Without it both
// sides run. Call before benchmark::Initialize.
void takePairSideOption(int &argc, char **argv);

// The seconds the work takes, on the steady clock.
double secondsOfRun(const std::function<void()> &work);

// Heap bytes in use now (what malloc hands out), for memory counters.
double heapBytesInUse();
// Bytes of the process resident in memory now.
double residentBytes();

} // namespace bench
