/*
 * Times our side and a peer's side of the same work in turn. registerPair makes two cases from one
 * `make`; when a case runs, timePair builds the sides, has measure run them in every iteration and
 * turns the sums, maxima and lists of times into counters. The two cases differ only in whose time
 * becomes the iteration time and whose figures stand beside the ratios. takePairSideOption sets
 * the state they share, sidesRun, so it has to be called before the benchmarks run.
 */
#include "support/peer_pair.h"

#include "platform/freed_memory.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string_view>
#include <vector>

namespace bench {

namespace {

enum class SidesRun { Both, OursOnly, PeerOnly };

SidesRun sidesRun = SidesRun::Both;

// The seconds the side's run takes and the seconds completing its work takes, and the heap it
// leaves held when the side reports memory: right after the run and once the side has
// completed its work.
struct Measure {
    double seconds = 0;
    double completeSeconds = 0;
    // The two heap figures are growth over the heap just before `run`, negative when the side
    // frees more than it takes; the resident figures are whole amounts.
    double firstBytes = 0;
    double heldBytes = 0;
    double residentBefore = 0;
    double residentAfter = 0;
};

// The order of the steps gives each figure its meaning: the baselines come after `prepare`, so its
// memory is not charged to the run, and `undo` comes after both heap readings but before the last
// resident one.
Measure measure(const Side &side)
{
    if (side.prepare)
        side.prepare();
    if (side.freshHeap)
        platform::returnFreedMemory();
    const double before = side.memory ? heapBytesInUse() : 0;
    const double residentBefore = side.systemMemory ? residentBytes() : 0;
    const double seconds = secondsOfRun(side.run);
    Measure m{side.ownClock ? side.ownClock() : seconds, 0, 0, 0, residentBefore, 0};
    if (side.memory)
        m.firstBytes = heapBytesInUse() - before;
    if (side.complete)
        m.completeSeconds = secondsOfRun(side.complete);
    if (side.memory)
        m.heldBytes = heapBytesInUse() - before;
    if (side.undo)
        side.undo();
    if (side.systemMemory)
        m.residentAfter = residentBytes();
    return m;
}

// The value below which the given share of the times lies (0.5 the median), in milliseconds.
double quantileMilliseconds(std::vector<double> seconds, double share)
{
    // Without this, size() - 1 below would wrap round.
    if (seconds.empty())
        return 0;
    // Adding 0.5 before cutting to a whole number picks the nearest rank: of 10 times, share 0.9
    // gives 8.6, so index 8, and share 0.5 gives 5, the upper of the two middle ones.
    const auto at = seconds.begin() + std::ptrdiff_t(share * double(seconds.size() - 1) + 0.5);
    std::nth_element(seconds.begin(), at, seconds.end());
    return *at * 1e3;
}

void reportSpread(benchmark::State &state, const std::vector<double> &ours, const std::vector<double> &peer,
                  bool timeOurs, bool bothRan)
{
    const double median[] = {quantileMilliseconds(ours, 0.5), quantileMilliseconds(peer, 0.5)};
    const double p90[] = {quantileMilliseconds(ours, 0.9), quantileMilliseconds(peer, 0.9)};
    const double max[] = {quantileMilliseconds(ours, 1.0), quantileMilliseconds(peer, 1.0)};
    state.counters["median_ms"] = median[timeOurs ? 0 : 1];
    state.counters["p90_ms"] = p90[timeOurs ? 0 : 1];
    state.counters["max_ms"] = max[timeOurs ? 0 : 1];
    // The peer's longest time is at least its 90th percentile, so these checks cover all three
    // divisions.
    if (bothRan && median[1] > 0 && p90[1] > 0) {
        state.counters["median_ratio"] = median[0] / median[1];
        state.counters["p90_ratio"] = p90[0] / p90[1];
        state.counters["max_ratio"] = max[0] / max[1];
    }
}

void timePair(benchmark::State &state, const std::function<Sides()> &make, bool timeOurs)
{
    // Leaving before make() spares building documents for a case whose own side is left out.
    if (sidesRun == (timeOurs ? SidesRun::PeerOnly : SidesRun::OursOnly)) {
        state.SkipWithError("side not run (--pair_side)");
        return;
    }
    const Sides sides = make();
    Measure ours;
    Measure peer;
    std::vector<double> oursTimes;
    std::vector<double> peerTimes;
    std::pair<double, double> ownResident;
    bool oursFirst = true;
    for (auto _ : state) {
        // The side that goes first alternates: neither always finds what the other left behind.
        Measure o;
        Measure p;
        // A side left out adds zeros to the sums, while its list of times stays empty.
        const auto measureOurs = [&] { o = sidesRun == SidesRun::PeerOnly ? Measure{} : measure(sides.ours); };
        const auto measurePeer = [&] { p = sidesRun == SidesRun::OursOnly ? Measure{} : measure(sides.peer); };
        if (oursFirst) {
            measureOurs();
            measurePeer();
        } else {
            measurePeer();
            measureOurs();
        }
        oursFirst = !oursFirst;
        if (sidesRun != SidesRun::PeerOnly)
            oursTimes.push_back(o.seconds);
        if (sidesRun != SidesRun::OursOnly)
            peerTimes.push_back(p.seconds);
        ours.seconds += o.seconds;
        peer.seconds += p.seconds;
        ours.completeSeconds += o.completeSeconds;
        peer.completeSeconds += p.completeSeconds;
        // The maxima start from 0, so a side whose heap shrinks is reported as holding 0.
        ours.heldBytes = std::max(ours.heldBytes, o.heldBytes);
        peer.heldBytes = std::max(peer.heldBytes, p.heldBytes);
        ours.firstBytes = std::max(ours.firstBytes, o.firstBytes);
        peer.firstBytes = std::max(peer.firstBytes, p.firstBytes);
        const Measure &own = timeOurs ? o : p;
        ownResident = {own.residentBefore, own.residentAfter};
        state.SetIterationTime(timeOurs ? o.seconds : p.seconds);
    }
    const bool bothRan = sidesRun == SidesRun::Both;
    // The ratio is of the summed times, so long iterations weigh more: ours 2 and 4 ms against the
    // peer's 1 and 4 ms give 6 / 5 = 1.2, where the mean of the single ratios would be 1.5.
    if (bothRan && peer.seconds > 0)
        state.counters["ratio"] = ours.seconds / peer.seconds;
    const Side &own = timeOurs ? sides.ours : sides.peer;
    if (own.spread)
        reportSpread(state, oursTimes, peerTimes, timeOurs, bothRan);
    if (own.systemMemory && ownResident.first > 0) {
        state.counters["rss_before_mb"] = ownResident.first / (1024.0 * 1024.0);
        state.counters["rss_after_mb"] = ownResident.second / (1024.0 * 1024.0);
        state.counters["rss_kept_ratio"] = ownResident.second / ownResident.first;
    }
    if (own.complete && state.iterations() > 0)
        state.counters["complete_us"] = (timeOurs ? ours : peer).completeSeconds * 1e6 / double(state.iterations());
    if (bothRan && sides.ours.complete && sides.peer.complete && peer.completeSeconds > 0)
        state.counters["complete_ratio"] = ours.completeSeconds / peer.completeSeconds;
    if (own.memory) {
        constexpr double mebibyte = 1024.0 * 1024.0;
        state.counters["memory_mb"] = (timeOurs ? ours.heldBytes : peer.heldBytes) / mebibyte;
        state.counters["memory_first_paint_mb"] = (timeOurs ? ours.firstBytes : peer.firstBytes) / mebibyte;
        if (own.memoryBase > 0)
            state.counters["memory_share"] = (timeOurs ? ours.heldBytes : peer.heldBytes) / own.memoryBase;
    }
    if (bothRan && sides.ours.memory && sides.peer.memory && peer.heldBytes > 0)
        state.counters["memory_ratio"] = ours.heldBytes / peer.heldBytes;
    if (own.counters)
        own.counters(state);
}

} // namespace

double secondsOfRun(const std::function<void()> &work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::pair<benchmark::internal::Benchmark *, benchmark::internal::Benchmark *>
registerPair(const std::string &name, const std::string &peerPrefix, std::function<Sides()> make)
{
    // Each case holds its own copy of `make` and calls it when it runs; registering builds no
    // documents.
    auto *ours = benchmark::RegisterBenchmark(("BM_" + name).c_str(),
                                              [make](benchmark::State &state) { timePair(state, make, true); });
    auto *peer = benchmark::RegisterBenchmark(("BM_" + peerPrefix + "_" + name).c_str(),
                                              [make](benchmark::State &state) { timePair(state, make, false); });
    ours->UseManualTime();
    peer->UseManualTime();
    return {ours, peer};
}

// Kept arguments move down over the ones taken out, and argc shrinks to their number. A value
// other than ours or peer is taken out too and means both sides; of several such options the last
// one wins.
void takePairSideOption(int &argc, char **argv)
{
    constexpr std::string_view option = "--pair_side=";
    int kept = 0;
    for (int i = 0; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (i > 0 && arg.starts_with(option)) {
            const std::string_view side = arg.substr(option.size());
            sidesRun = side == "ours" ? SidesRun::OursOnly : side == "peer" ? SidesRun::PeerOnly : SidesRun::Both;
            continue;
        }
        argv[kept++] = argv[i];
    }
    argc = kept;
}

double residentBytes()
{
    // The first two numbers of statm are the whole size and the resident part, in pages: 2560
    // pages of 4096 bytes are 10 MB. An unreadable file gives 0, and timePair then leaves out the
    // resident counters.
    std::ifstream statm("/proc/self/statm");
    double pages = 0;
    double resident = 0;
    statm >> pages >> resident;
    return resident * double(sysconf(_SC_PAGESIZE));
}

double heapBytesInUse()
{
    // Large blocks that malloc maps on their own are counted in hblkhd, not in uordblks; without
    // the sum they would be missed.
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd);
}

} // namespace bench
