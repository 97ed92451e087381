#include "bench_main.h"
#include "peer_pair.h"

#include "platform/carried_fonts.h"
#include "platform/freed_memory.h"
#include "richtext/rtf/document_rtf.h"

#include <QApplication>
#include <QProcess>
#include <benchmark/benchmark.h>

#include <optional>
#include <vector>

namespace bench {

namespace {

// A function-local list: programs register from their own static initialisers, whose
// order relative to this file's is unknown.
std::vector<void (*)()> &cleanUps()
{
    static std::vector<void (*)()> list;
    return list;
}

bool &onTheDisplay()
{
    static bool display = false;
    return display;
}

struct ChildRun {
    const char *option;
    int (*child)(const QStringList &arguments);
};

std::vector<ChildRun> &childRuns()
{
    static std::vector<ChildRun> list;
    return list;
}

// The child run the program was started for, with its arguments; none when it runs its
// benchmarks.
std::optional<int> runChildAskedFor(int argc, char **argv)
{
    if (argc < 2)
        return std::nullopt;
    for (const ChildRun &run : childRuns()) {
        if (qstrcmp(argv[1], run.option) != 0)
            continue;
        QStringList arguments;
        for (int i = 2; i < argc; ++i)
            arguments << QString::fromLocal8Bit(argv[i]);
        return run.child(arguments);
    }
    return std::nullopt;
}

} // namespace

bool runOnTheDisplay()
{
    onTheDisplay() = true;
    return true;
}

bool runInsteadWhenStartedWith(const char *option, int (*child)(const QStringList &arguments))
{
    childRuns().push_back({option, child});
    return true;
}

QByteArray freshRun(const char *option, const QStringList &arguments)
{
    QProcess fresh;
    fresh.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    fresh.start(QCoreApplication::applicationFilePath(), QStringList{QString::fromLatin1(option)} + arguments);
    fresh.waitForFinished(-1);
    return fresh.readAllStandardOutput();
}

bool runAfterBenchmarks(void (*cleanUp)())
{
    cleanUps().push_back(cleanUp);
    return true;
}

} // namespace bench

int main(int argc, char **argv)
{
    // The program's own start: its allocator keeps freed memory for the next read.
    platform::keepFreedMemoryForReuse();
    qputenv("QT_QPA_PLATFORM", bench::onTheDisplay() ? "xcb" : "offscreen");
    platform::prepareCarriedFonts();
    QApplication app(argc, argv);
    platform::registerCarriedFonts();
    registerRtfConversion();
    if (const std::optional<int> childEnded = bench::runChildAskedFor(argc, argv))
        return *childEnded;
    bench::takePairSideOption(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (auto cleanUp : bench::cleanUps())
        cleanUp();
    return 0;
}
