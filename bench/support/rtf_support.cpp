/*
 * Times reading RTF, by the clock and by CPU time, against the program unrtf on the same bytes.
 * timeReadingAgainstUnrtf supplies a read into a new RtfTarget and the step that drops it;
 * timeAgainstUnrtf wraps that read so that its times add up, and hands it with the unrtf run to
 * timeAgainstFloor. Where unrtf is not found, a plain loop times the read alone and the peer's
 * counters stay out.
 */
#include "support/rtf_support.h"

#include "richtext/model/ft_insertion_point.h"

#include "support/floor.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <sys/resource.h>

namespace bench {

namespace {

// The CPU seconds (user and system) used so far by this process, all its threads, or by the
// programs it started and waited for.
double cpuSeconds(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    const auto seconds = [](const timeval &time) { return double(time.tv_sec) + double(time.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

} // namespace

// The document is built on the control's address and then handed to the control. As the later
// member it is destroyed first, while its control still exists.
RtfTarget::RtfTarget()
{
    document = std::make_unique<FTDocument>(&control, QColor(255, 255, 255));
    control.setDoc(document.get());
    document->addDefaultTabStops(1, 0.5);
    document->addNewParagraph(nullptr);
    document->getInsertionPoint()->setInsertionPoint(0, 0, false, false);
}

double timeAgainstUnrtf(benchmark::State &state, const QByteArray &rtf, const std::function<void()> &read,
                        const std::function<void()> &untimed)
{
    double total = 0;
    double cpu = 0;
    const auto timedRead = [&] {
        const double cpuBefore = cpuSeconds(RUSAGE_SELF);
        const double seconds = secondsOf(read);
        cpu += cpuSeconds(RUSAGE_SELF) - cpuBefore;
        total += seconds;
        return seconds;
    };
    const auto reportCpu = [&] {
        if (state.iterations() > 0)
            state.counters["cpu_ms"] = cpu * 1000.0 / double(state.iterations());
    };
    const auto mean = [&] { return state.iterations() > 0 ? total / double(state.iterations()) : 0.0; };
    const QString unrtf = QStandardPaths::findExecutable(QStringLiteral("unrtf"));
    if (unrtf.isEmpty()) {
        state.SetLabel("unrtf not installed: no peer");
        for (auto _ : state) {
            state.SetIterationTime(timedRead());
            if (untimed)
                untimed();
        }
        reportCpu();
        return mean();
    }
    QTemporaryFile file;
    // The flush matters because unrtf is another process: it sees what is in the file, not what is
    // still in this one's buffer.
    if (!file.open() || file.write(rtf) != rtf.size() || !file.flush()) {
        state.SkipWithError("cannot write the RTF for unrtf");
        return 0;
    }
    // unrtf writes the pictures it meets into its working folder: a temporary one.
    const QTemporaryDir pictures;
    double peerCpu = 0;
    const auto peer = [&] {
        const double cpuBefore = cpuSeconds(RUSAGE_CHILDREN);
        QProcess process;
        process.setWorkingDirectory(pictures.path());
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        process.start(unrtf, {QStringLiteral("--text"), file.fileName()});
        // The system adds a child's CPU time to RUSAGE_CHILDREN only once the child has ended and
        // been waited for, so this wait, without a time limit, has to come before the second
        // reading.
        process.waitForFinished(-1);
        peerCpu += cpuSeconds(RUSAGE_CHILDREN) - cpuBefore;
    };
    timeAgainstFloor(state, [&] { timedRead(); }, peer, untimed);
    // Looked up with find, since indexing would add a counter of 0 to the report. A floor_ratio of
    // 0.25 becomes 4 times faster.
    const auto ratio = state.counters.find("floor_ratio");
    if (ratio != state.counters.end() && ratio->second.value > 0)
        state.counters["times_faster_than_unrtf"] = 1.0 / ratio->second.value;
    reportCpu();
    if (state.iterations() > 0 && cpu > 0) {
        state.counters["floor_cpu_ms"] = peerCpu * 1000.0 / double(state.iterations());
        state.counters["cpu_times_faster_than_unrtf"] = peerCpu / cpu;
    }
    return mean();
}

double timeReadingAgainstUnrtf(benchmark::State &state, const QByteArray &rtf,
                               const std::optional<platform::TextSize> &limits)
{
    // Declared outside the read so that the document outlives it and is dropped in the untimed
    // step; building the target does count as reading time. The limits are set before setRTF and
    // end with the read, before their document goes.
    std::unique_ptr<RtfTarget> target;
    return timeAgainstUnrtf(
        state, rtf,
        [&] {
            target = std::make_unique<RtfTarget>();
            std::optional<FTDocument::ReadingLimits> within;
            if (limits)
                within.emplace(*target->document, *limits);
            target->document->setRTF(rtf);
            benchmark::DoNotOptimize(target->document->getParagraphCount());
        },
        [&] { target.reset(); });
}

} // namespace bench
