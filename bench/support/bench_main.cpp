#include "bench_main.h"
#include "peer_pair.h"

#include "platform/carried_fonts.h"
#include "platform/freed_memory.h"
#include "richtext/rtf/document_rtf.h"

#include <QApplication>
#include <benchmark/benchmark.h>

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

} // namespace

bool runOnTheDisplay()
{
    onTheDisplay() = true;
    return true;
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
    bench::takePairSideOption(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (auto cleanUp : bench::cleanUps())
        cleanUp();
    return 0;
}
