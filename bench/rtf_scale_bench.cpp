// How reading and writing RTF grow: many items in one paragraph (runs of alternating
// formats, tabs, the cells of one table row) at 10,000, 40,000 and 160,000 items, and
// many one-letter paragraphs read and written back, with the peak memory of the round
// trip and of writing alone reported as counters. Linear growth shows as a constant
// `ns_per_item` and as `growth_per_4x` near 4 (the time over the time of a quarter of the
// items, run before in the same program); reading is timed beside `unrtf --text` on the
// same file. `faults_per_item` counts the pages this program touched afresh per item and
// iteration (reading, starting unrtf, dropping the document): memory the allocator handed
// back to the system after one read would be faulted in anew by the next, a cost outside the
// reader's own instructions that made the larger sizes several times slower per item. The
// benchmark main starts as the program does, keeping freed memory for reuse, so the counter
// stays near 0.
// Groups nested deep, a file of them opened by "Text laden" and one read in memory without
// limits, are timed beside files of the same size of groups one after another, of a letter
// each ("{x}": `flat_ratio`, the nested file's wall-clock time over the flat one's, and
// `flat_cpu_ratio`, the same of the CPU times) and empty ("{}": `empty_ratio`,
// `empty_cpu_ratio`); the flat file holds a letter a group, the nested one a letter per
// thousands of braces, so the empty groups are the peer of the same work (goal: 3 or less at
// every size).

#include "support/editor_opening.h"
#include "support/floor.h"
#include "support/rtf_support.h"

#include <QFile>

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace {

QByteArray document(const QByteArray &body)
{
    return "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\\f0\\fs20 " + body + "}";
}

QByteArray repeated(const char *piece, qsizetype count)
{
    QByteArray body;
    body.reserve(count * qsizetype(qstrlen(piece)) + 8);
    for (qsizetype i = 0; i < count; ++i)
        body += piece;
    return body;
}

// Every item of one paragraph: runs "{\b c}{\i d}" (two items per piece), tabs, table cells.
QByteArray runs(qsizetype items) { return document(repeated("{\\b c}{\\i d}", items / 2) + "\\par"); }
QByteArray tabs(qsizetype items) { return document("x" + repeated("\\tab ", items) + "\\par"); }
QByteArray cells(qsizetype items)
{
    return document("\\trowd\\cellx1000\\pard\\intbl " + repeated("a\\cell ", items) + "\\row");
}

// Page faults of this program (not of unrtf) served without reading from disk so far.
double minorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_minflt);
}

void readItems(benchmark::State &state, QByteArray (*make)(qsizetype))
{
    static std::map<std::pair<QByteArray (*)(qsizetype), qsizetype>, double> secondsRead;
    const qsizetype items = state.range(0);
    const QByteArray rtf = make(items);
    const double faultsBefore = minorFaults();
    const double seconds = bench::timeReadingAgainstUnrtf(state, rtf);
    if (state.iterations() > 0)
        state.counters["faults_per_item"] = (minorFaults() - faultsBefore) / double(state.iterations() * items);
    state.counters["ns_per_item"] = seconds * 1e9 / double(items);
    secondsRead[{make, items}] = seconds;
    if (const auto quarter = secondsRead.find({make, items / 4}); quarter != secondsRead.end() && quarter->second > 0)
        state.counters["growth_per_4x"] = seconds / quarter->second;
}

void ReadRunsInOneParagraph(benchmark::State &state) { readItems(state, runs); }
void ReadTabsInOneParagraph(benchmark::State &state) { readItems(state, tabs); }
void ReadCellsOfOneRow(benchmark::State &state) { readItems(state, cells); }

BENCHMARK(ReadRunsInOneParagraph)->Arg(10000)->Arg(40000)->Arg(160000)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(ReadTabsInOneParagraph)->Arg(10000)->Arg(40000)->Arg(160000)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(ReadCellsOfOneRow)->Arg(10000)->Arg(40000)->Arg(160000)->Unit(benchmark::kMillisecond)->UseManualTime();

// The resident memory now and at its peak since the last reset, in MB.
double residentMB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

// Starts a new peak: the kernel sets the peak to the memory in use now.
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// One-letter paragraphs read into a document and written back as RTF; unrtf reads the same.
void RoundTripOneLetterParagraphs(benchmark::State &state)
{
    const QByteArray rtf = document(repeated("a\\par\r\n", state.range(0)));
    double roundTripMB = 0;
    double writingMB = 0;
    qsizetype written = 0;
    bench::timeAgainstUnrtf(state, rtf, [&] {
        resetPeak();
        const double before = residentMB("VmRSS:");
        bench::RtfTarget target;
        target.document->setRTF(rtf);
        const double readingPeak = residentMB("VmHWM:");
        const double read = residentMB("VmRSS:");
        resetPeak();
        written = target.document->getRTF().size();
        const double writingPeak = residentMB("VmHWM:");
        writingMB = writingPeak - read;
        roundTripMB = qMax(readingPeak, writingPeak) - before;
    });
    state.counters["peak_round_trip_MB"] = roundTripMB;
    state.counters["peak_writing_MB"] = writingMB;
    state.counters["written_MB"] = double(written) / (1024.0 * 1024.0);
    state.counters["rtf_MB"] = double(rtf.size()) / (1024.0 * 1024.0);
}

BENCHMARK(RoundTripOneLetterParagraphs)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseManualTime();

// `depth` opening braces, a letter and as many closing braces, `count` times, and its peers of
// the same size: groups of one letter one after another (a text of many letters in one
// paragraph, which the window lays out), and empty groups one after another (a text of two
// letters, as the nested one holds few). Line ends, which a reader passes over, fill up to the
// same size.
struct NestedAndFlat {
    QByteArray nested;
    QByteArray flat;
    QByteArray empty;
};

NestedAndFlat nestedAndFlat(qsizetype depth, qsizetype count)
{
    const QByteArray head = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0 a";
    const QByteArray tail = "b\\par}";
    const QByteArray nest = QByteArray(depth, '{') + 'x' + QByteArray(depth, '}');
    const qsizetype size = nest.size() * count;
    const auto groups = [&](const QByteArray &group) {
        return head + group.repeated(size / group.size()) + QByteArray(size % group.size(), '\n') + tail;
    };
    return {head + nest.repeated(count) + tail, groups("{x}"), groups("{}")};
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// A peer of the nested file's work: the same work on another file, and the name its counters
// carry.
struct Peer {
    const char *name;
    std::function<void()> work;
};

// Times `nested` (its wall-clock time the time reported) and each peer in every iteration, in
// turns (each iteration starts with the next of them), `after` outside the clocks behind each.
// Reports, for the nested file and for each peer, the wall-clock and the CPU time
// (`nested_ms`, `nested_cpu_ms`, `<peer>_ms`, `<peer>_cpu_ms`) and the nested file's over the
// peer's of each kind (`<peer>_ratio` of the wall-clock times, `<peer>_cpu_ratio` of the CPU
// times).
void timeBesidePeers(benchmark::State &state, const std::function<void()> &nested, const std::vector<Peer> &peers,
                     const std::function<void()> &after)
{
    std::vector<const std::function<void()> *> works{&nested};
    for (const Peer &peer : peers)
        works.push_back(&peer.work);
    std::vector<double> seconds(works.size(), 0);
    std::vector<double> cpu(works.size(), 0);
    size_t first = 0;
    for (auto _ : state) {
        for (size_t turn = 0; turn < works.size(); ++turn) {
            const size_t side = (first + turn) % works.size();
            const double cpuBefore = cpuSeconds();
            const double taken = bench::secondsOf(*works[side]);
            cpu[side] += cpuSeconds() - cpuBefore;
            seconds[side] += taken;
            if (side == 0)
                state.SetIterationTime(taken);
            after();
        }
        first = (first + 1) % works.size();
    }
    const double iterations = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["nested_ms"] = seconds[0] * 1000.0 / iterations;
    state.counters["nested_cpu_ms"] = cpu[0] * 1000.0 / iterations;
    for (size_t p = 0; p < peers.size(); ++p) {
        const std::string name = peers[p].name;
        state.counters[name + "_ms"] = seconds[p + 1] * 1000.0 / iterations;
        state.counters[name + "_cpu_ms"] = cpu[p + 1] * 1000.0 / iterations;
        if (seconds[p + 1] > 0 && cpu[p + 1] > 0) {
            state.counters[name + "_ratio"] = seconds[0] / seconds[p + 1];
            state.counters[name + "_cpu_ratio"] = cpu[0] / cpu[p + 1];
        }
    }
}

// A file of groups nested 4,000 deep (within the bound of a file), as many of them as make
// `state.range(0)` megabytes, opened by "Text laden" in the editor window.
void OpenNestedGroups(benchmark::State &state)
{
    const NestedAndFlat files = nestedAndFlat(4000, state.range(0) * 125);
    const auto opening = [](const QByteArray &rtf) {
        return [path = bench::temporaryFile(rtf, QStringLiteral("rtf"))] { bench::openInEditor(path); };
    };
    bench::editorWindow();
    timeBesidePeers(state, opening(files.nested), {{"flat", opening(files.flat)}, {"empty", opening(files.empty)}},
                    bench::emptyEditorWindow);
    state.counters["file_MB"] = double(files.nested.size()) / 1e6;
}

// Groups nested 100,000 deep, read into a document in memory without limits.
void ReadNestedGroupsInMemory(benchmark::State &state)
{
    const NestedAndFlat texts = nestedAndFlat(state.range(0), 1);
    std::unique_ptr<bench::RtfTarget> target;
    const auto read = [&](const QByteArray &rtf) {
        return [&] {
            target = std::make_unique<bench::RtfTarget>();
            target->document->setRTF(rtf);
        };
    };
    timeBesidePeers(state, read(texts.nested), {{"flat", read(texts.flat)}, {"empty", read(texts.empty)}}, [&] { target.reset(); });
}

BENCHMARK(OpenNestedGroups)->Arg(2)->Arg(8)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(ReadNestedGroupsInMemory)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(6);

} // namespace
