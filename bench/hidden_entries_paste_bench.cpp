// Pasting RTF full of index and contents entries ({\tc ...}, {\xe ...}: hidden stretches of the
// text, numbered: 2.9 MB at 100,000) with Ctrl+V's command into a text of 2,000 lines, inside
// its middle line, which holds the same entries pasted before, at 5,000, 20,000 and 100,000 pairs
// of entries in one paragraph. Each iteration times the paste and, as
// its floor, reading the same RTF into a document of its own: `floor_ratio` is the paste's time
// over the reading's. A paste in time proportional to what it pastes keeps the ratio about the
// same at every size.

#include "editor/test_window.h"
#include "richtext/control/clipboard_text.h"
#include "richtext/control/vezevozad_ezid.h"
#include "richtext/model/ft_document.h"
#include "support/clipboard_copy.h"
#include "support/editor_opening.h"
#include "support/floor.h"
#include "support/rtf_support.h"

#include <QMimeData>

#include <benchmark/benchmark.h>

namespace {

QByteArray entries(qsizetype pairs)
{
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 ";
    rtf.reserve(rtf.size() + pairs * 30 + 8);
    for (qsizetype i = 0; i < pairs; ++i)
        rtf += "{\\tc\\tcl1 e" + QByteArray::number(i) + "}{\\xe x" + QByteArray::number(i) + "}";
    return rtf + "\\par}";
}

// 2,000 lines of text whose middle line holds the entries pasted once already, the caret before
// them: the paste's paragraph end splits that line, and the entries there go behind it.
void existingText(VezevozadEzid &control)
{
    control.setText(QStringLiteral("Zeile mit Text\r").repeated(2000));
    control.getDoc()->setInsertionPoint(1000, 5, false);
    control.editPasteAction();
    control.getDoc()->setInsertionPoint(1000, 5, false);
}

void PasteIndexAndContentsEntries(benchmark::State &state)
{
    const QByteArray rtf = entries(state.range(0));
    QMimeData copied;
    copied.setData(QLatin1String(clipboard_text::kRtfType), rtf);
    bench::putOnClipboard(copied);
    VezevozadEzid &control = *bench::editorWindow().TestDisplay();
    existingText(control);
    std::unique_ptr<bench::RtfTarget> read;
    bench::timeAgainstFloor(
        state, [&] { control.editPasteAction(); },
        [&] {
            read = std::make_unique<bench::RtfTarget>();
            read->document->setRTF(rtf);
        },
        [&] {
            read.reset();
            existingText(control);
        });
    state.SetBytesProcessed(state.iterations() * rtf.size());
}

BENCHMARK(PasteIndexAndContentsEntries)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(PasteIndexAndContentsEntries)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

} // namespace
