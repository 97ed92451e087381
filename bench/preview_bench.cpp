// The print preview of a long printout: 300 recorded A4 pages of a participant list (50
// lines each, drawn at the preview scale 2.0, 1190 x 1684 pixels). The preview keeps the
// recorded pages and one bitmap of the page on show; a bitmap per page would need
// 300 x 1190 x 1684 x 4 bytes, about 2.4 GB. Counters report the bytes held.

#include "widgets/sample_printout.h"

#include "core/globals.h"
#include "widgets/preview_pages.h"
#include "widgets/print_preview.h"

#include <QPointer>
#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

constexpr int Pages = 300;
constexpr int LinesPerPage = 50;
constexpr double BitmapPerPage = 1190.0 * 1684.0 * 4.0;

void fillPrintout()
{
    if (preview::pageCount(globalsModule::p) != Pages)
        sampleprintout::fillPageList(Pages, LinesPerPage);
}

void reportMemory(benchmark::State &state, qint64 held)
{
    state.counters["bytes_held"] = double(held);
    state.counters["bitmap_per_page_bytes"] = Pages * BitmapPerPage;
    state.counters["share_of_bitmaps"] = double(held) / (Pages * BitmapPerPage);
}

void BM_RecordPrintout(benchmark::State &state)
{
    for (auto _ : state)
        sampleprintout::fillPageList(Pages, LinesPerPage);
    qint64 recorded = 0;
    for (const QPicture &page : globalsModule::p)
        recorded += page.size();
    state.counters["recorded_bytes"] = double(recorded);
}
BENCHMARK(BM_RecordPrintout)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_OpenPreviewOnPageOne(benchmark::State &state)
{
    fillPrintout();
    for (auto _ : state) {
        PrintPreview *window = PrintPreview::instance();
        window->Preview()->grab();
        delete window;
    }
}
BENCHMARK(BM_OpenPreviewOnPageOne)->Unit(benchmark::kMillisecond);

// Pages forward through the whole printout, drawing each page as the canvas shows it.
void BM_PageThroughPrintout(benchmark::State &state)
{
    fillPrintout();
    QPointer<PrintPreview> window = PrintPreview::instance();
    qint64 mostHeld = 0;
    for (auto _ : state) {
        for (int page = 0; page < Pages; ++page) {
            if (page == 0)
                window->AutoButton2_Action();
            else
                window->AutoButton1_Action();
            window->Preview()->grab();
            mostHeld = std::max(mostHeld, window->pager().bytesHeld());
        }
    }
    state.SetItemsProcessed(state.iterations() * Pages);
    reportMemory(state, mostHeld);
    delete window.data();
}
BENCHMARK(BM_PageThroughPrintout)->Unit(benchmark::kMillisecond)->Iterations(2);

// One zoom step up to the largest zoom on a page in the middle of the printout.
void BM_ZoomToLargest(benchmark::State &state)
{
    fillPrintout();
    QPointer<PrintPreview> window = PrintPreview::instance();
    for (int page = 0; page < Pages / 2; ++page)
        window->AutoButton1_Action();
    for (int step = 0; step < 5; ++step)
        window->plus1_Action();
    qint64 held = 0;
    for (auto _ : state) {
        window->plus1_Action();   // 2.5
        window->Preview()->grab();
        held = window->pager().bytesHeld();
        state.PauseTiming();
        window->minus1_Action();   // back to 2.25
        window->Preview()->grab();
        state.ResumeTiming();
    }
    reportMemory(state, held);
    delete window.data();
}
BENCHMARK(BM_ZoomToLargest)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
