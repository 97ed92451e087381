// Pasting RTF full of index and contents entries ({\tc ...}, {\xe ...}: hidden stretches of the
// text, numbered: 2.9 MB at 100,000 pairs) in the editor window with Ctrl+V's command, into the
// middle line of a text of 2,000 lines, at 5,000, 20,000 and 100,000 pairs of entries in one
// paragraph, up to the control drawn. Each iteration times the paste and, as its floor, opening
// the same RTF as a file in the editor window with its first page drawn: `floor_ratio` is the
// paste's time over the opening's. A paste in time proportional to what it pastes keeps the
// ratio about the same at every size.
// The same entries as a paragraph of the text, joined to the line before by a paste over a
// selection that ends at their paragraph's start: the paste of one character takes in all the
// entries behind the selection, against the same floor.

#include "editor/test_window.h"
#include "richtext/control/clipboard_text.h"
#include "richtext/control/vezevozad_ezid.h"
#include "richtext/model/ft_document.h"
#include "support/clipboard_copy.h"
#include "support/editor_opening.h"
#include "support/floor.h"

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

// 2,000 lines of text, the caret inside the middle one.
void existingText(VezevozadEzid &control)
{
    control.setText(QStringLiteral("Zeile mit Text\r").repeated(2000));
    control.getDoc()->setInsertionPoint(1000, 5, false);
}

void PasteIndexAndContentsEntries(benchmark::State &state)
{
    const QByteArray rtf = entries(state.range(0));
    QMimeData copied;
    copied.setData(QLatin1String(clipboard_text::kRtfType), rtf);
    bench::putOnClipboard(copied);
    const QString path = bench::temporaryFile(rtf, QStringLiteral("rtf"));
    VezevozadEzid &control = *bench::editorWindow().TestDisplay();
    existingText(control);
    bench::timeAgainstFloor(
        state,
        [&] {
            control.editPasteAction();
            control.repaint();
        },
        [&] { bench::openInEditor(path); }, [&] { existingText(control); });
    state.SetBytesProcessed(state.iterations() * rtf.size());
}

// 2,000 lines of text with the entries as the middle paragraph, selected from inside the line
// before to the entries' start; the clipboard holds a plain character.
QByteArray textAroundEntries(qsizetype pairs)
{
    const QByteArray lines = QByteArray("Zeile mit Text\\par ").repeated(1000);
    QByteArray rtf = entries(pairs);
    rtf.insert(rtf.indexOf("}}\\f0 ") + 6, lines);
    return rtf.insert(rtf.size() - 1, lines);
}

void entriesSelectedFromTheLineBefore(VezevozadEzid &control, const QByteArray &text)
{
    control.setRTF(text);
    control.getDoc()->selectSegment(999, 5, 1000, 0);
    QMimeData character;
    character.setText(QStringLiteral("x"));
    bench::putOnClipboard(character);
}

void PasteOverSelectionJoiningEntries(benchmark::State &state)
{
    const QByteArray rtf = entries(state.range(0));
    const QByteArray text = textAroundEntries(state.range(0));
    const QString path = bench::temporaryFile(rtf, QStringLiteral("rtf"));
    VezevozadEzid &control = *bench::editorWindow().TestDisplay();
    entriesSelectedFromTheLineBefore(control, text);
    bench::timeAgainstFloor(
        state,
        [&] {
            control.editPasteAction();
            control.repaint();
        },
        [&] { bench::openInEditor(path); }, [&] { entriesSelectedFromTheLineBefore(control, text); });
    state.SetBytesProcessed(state.iterations() * rtf.size());
}

BENCHMARK(PasteIndexAndContentsEntries)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(PasteIndexAndContentsEntries)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(PasteOverSelectionJoiningEntries)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(PasteOverSelectionJoiningEntries)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace
