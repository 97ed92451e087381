// Rich-text layout at realistic scale, each case side by side with QTextDocument laying out
// the same text in the same run (cases named QTextDocument_...): composing 10,000
// paragraphs (again, and a new document for the first time), repaginating 1,000 pages (lines
// composed again, or only cut into pages again), one keystroke in a 10-page and a 1,000-page
// document (with and without a change of the line count), one character typed into a
// paragraph of 10,000 characters with 100 tabs, and one key typed as the editor types it
// (recorded for undo) and its undo, in a 10-page and a 1,000-page document.

#include "richtext/model/ft_document.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_style_run.h"
#include "richtext/model/ft_tab.h"
#include "richtext/model/rich_text_control.h"
#include "richtext/undo/recorded_edits.h"
#include "richtext/undo/ruz_undo_manager.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// About 250 characters: four or five lines at 11 points on a letter page.
const QString kBody = QStringLiteral(
    "Die Neigungskurse des Jahrgangs beginnen in der zweiten Schulwoche. Jede Schülerin und jeder "
    "Schüler wählt einen Kurs; die Listen hängen im Foyer aus und werden nach den Herbstferien "
    "noch einmal geprüft. Änderungen meldet bitte das Sekretariat bis zum Freitag.");

// Paragraphs per page of kBody at 11 points (measured: about 11).
constexpr int kParagraphsPerPage = 11;

struct Document {
    RichTextControl control;
    std::unique_ptr<FTDocument> document;

    explicit Document(int paragraphs, bool composed = true)
    {
        control.setDefaultFont(QStringLiteral("Arial"));
        control.setDefaultFontSize(11);
        document = std::make_unique<FTDocument>(&control, QColor(255, 255, 255));
        control.setDoc(document.get());
        document->addDefaultTabStops(1, 0.5);
        for (int i = 0; i < paragraphs; ++i)
            document->addNewParagraph(nullptr)->addText(kBody, -1);
        if (composed)
            document->compose();
    }
};

// The same text in a QTextDocument of the same text width and page height.
struct QtDocument {
    QTextDocument document;

    explicit QtDocument(int paragraphs, bool laidOut = true)
    {
        // 11 pixels: our 11 points at 72 dots per inch, on any screen.
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(11);
        document.setDefaultFont(font);
        document.setDocumentMargin(0);
        document.setPageSize(QSizeF(554.4, 684));
        QTextCursor cursor(&document);
        QTextBlockFormat spacing;
        spacing.setBottomMargin(10.8);   // the default paragraph style's space after, 0.15 inch
        cursor.setBlockFormat(spacing);
        for (int i = 0; i < paragraphs; ++i) {
            if (i > 0)
                cursor.insertBlock();
            cursor.insertText(kBody);
        }
        if (laidOut)
            document.pageCount();
    }

    void relayout()
    {
        document.markContentsDirty(0, document.characterCount());
        benchmark::DoNotOptimize(document.pageCount());
    }
};

void BM_Compose10000Paragraphs(benchmark::State &state)
{
    Document d(10000);
    for (auto _ : state) {
        d.document->markAllParagraphsDirty();
        d.document->markAllPagesDirty();
        d.document->compose();
    }
    state.counters["pages"] = d.document->getNumberOfPages();
}
BENCHMARK(BM_Compose10000Paragraphs)->Unit(benchmark::kMillisecond);

void BM_QTextDocument_Layout10000Paragraphs(benchmark::State &state)
{
    QtDocument d(10000);
    for (auto _ : state)
        d.relayout();
    state.counters["pages"] = d.document.pageCount();
}
BENCHMARK(BM_QTextDocument_Layout10000Paragraphs)->Unit(benchmark::kMillisecond);

// A document composed for the first time: nothing of its text measured before (the program
// has measured text in the same font before).
void BM_ComposeNewDocument10000Paragraphs(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto d = std::make_unique<Document>(10000, false);
        state.ResumeTiming();
        d->document->compose();
        state.PauseTiming();
        d.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ComposeNewDocument10000Paragraphs)->Unit(benchmark::kMillisecond);

void BM_QTextDocument_LayoutNewDocument10000Paragraphs(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto d = std::make_unique<QtDocument>(10000, false);
        state.ResumeTiming();
        benchmark::DoNotOptimize(d->document.pageCount());
        state.PauseTiming();
        d.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_QTextDocument_LayoutNewDocument10000Paragraphs)->Unit(benchmark::kMillisecond);

void BM_Repaginate1000Pages(benchmark::State &state)
{
    Document d(1000 * kParagraphsPerPage);
    for (auto _ : state) {
        d.document->markAllParagraphsDirty();
        d.document->markAllPagesDirty();
        d.document->compose();
    }
    state.counters["pages"] = d.document->getNumberOfPages();
}
BENCHMARK(BM_Repaginate1000Pages)->Unit(benchmark::kMillisecond);

// The composed lines only cut into pages again.
void BM_RepaginateComposedLines1000Pages(benchmark::State &state)
{
    Document d(1000 * kParagraphsPerPage);
    for (auto _ : state) {
        d.document->markAllPagesDirty();
        d.document->compose();
    }
    state.counters["pages"] = d.document->getNumberOfPages();
}
BENCHMARK(BM_RepaginateComposedLines1000Pages)->Unit(benchmark::kMillisecond);

void BM_QTextDocument_Layout1000Pages(benchmark::State &state)
{
    QtDocument d(1000 * kParagraphsPerPage);
    for (auto _ : state)
        d.relayout();
    state.counters["pages"] = d.document.pageCount();
}
BENCHMARK(BM_QTextDocument_Layout1000Pages)->Unit(benchmark::kMillisecond);

// One keystroke in the middle of the document: a character typed and composed, then taken
// back outside the measurement. With `newLine` the typed text makes the paragraph one line
// longer, so every later page is refilled.
void keystroke(benchmark::State &state, int pages, bool newLine)
{
    Document d(pages * kParagraphsPerPage);
    FTParagraph *p = d.document->getParagraph(d.document->getParagraphCount() / 2);
    const QString typed = newLine ? QString(90, QLatin1Char('x')) : QStringLiteral("x");
    const int lines = p->getLineCount();
    for (auto _ : state) {
        p->insertString(40, typed);
        p->setComposeLinesHint(40);
        d.document->compose();
        state.PauseTiming();
        if ((p->getLineCount() != lines) != newLine)
            state.SkipWithError("the line count did not change as intended");
        p->deleteSegment(41, 40 + typed.size());
        p->makeDirty();
        d.document->compose();
        state.ResumeTiming();
    }
    state.counters["pages"] = d.document->getNumberOfPages();
}

void qtKeystroke(benchmark::State &state, int pages, bool newLine)
{
    QtDocument d(pages * kParagraphsPerPage);
    const QString typed = newLine ? QString(90, QLatin1Char('x')) : QStringLiteral("x");
    const QTextBlock block = d.document.findBlockByNumber(d.document.blockCount() / 2);
    for (auto _ : state) {
        QTextCursor cursor(block);
        cursor.setPosition(block.position() + 40);
        cursor.insertText(typed);
        benchmark::DoNotOptimize(d.document.pageCount());
        state.PauseTiming();
        cursor.setPosition(block.position() + 40);
        cursor.setPosition(block.position() + 40 + int(typed.size()), QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        d.document.pageCount();
        state.ResumeTiming();
    }
}

const bool keystrokesRegistered = [] {
    for (const int pages : {10, 1000}) {
        for (const bool newLine : {false, true}) {
            const std::string suffix = std::to_string(pages) + "Pages" + (newLine ? "_NewLine" : "_SameLines");
            benchmark::RegisterBenchmark(("BM_Keystroke" + suffix).c_str(), keystroke, pages, newLine)
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(("BM_QTextDocument_Keystroke" + suffix).c_str(), qtKeystroke, pages, newLine)
                ->Unit(benchmark::kMicrosecond);
        }
    }
    return true;
}();

// One character typed into a paragraph of 10,000 characters with 100 tabs.
void BM_KeystrokeInLongParagraphWithTabs(benchmark::State &state)
{
    Document d(0);
    FTParagraph *p = d.document->addNewParagraph(nullptr);
    QString text;
    for (int i = 0; i < 100; ++i)
        text += kBody.left(99) + QLatin1Char('\t');
    p->addText(text, -1);
    d.document->compose();
    for (auto _ : state) {
        p->insertString(5000, QStringLiteral("x"));
        p->setComposeLinesHint(5000);
        d.document->compose();
        state.PauseTiming();
        p->deleteSegment(5001, 5001);
        p->makeDirty();
        d.document->compose();
        state.ResumeTiming();
    }
    state.counters["lines"] = p->getLineCount();
}
BENCHMARK(BM_KeystrokeInLongParagraphWithTabs)->Unit(benchmark::kMicrosecond);

void BM_QTextDocument_KeystrokeInLongParagraphWithTabs(benchmark::State &state)
{
    QtDocument d(0);
    QTextCursor cursor(&d.document);
    QString text;
    for (int i = 0; i < 100; ++i)
        text += kBody.left(99) + QLatin1Char('\t');
    cursor.insertText(text);
    d.document.pageCount();
    for (auto _ : state) {
        cursor.setPosition(5000);
        cursor.insertText(QStringLiteral("x"));
        benchmark::DoNotOptimize(d.document.pageCount());
        state.PauseTiming();
        cursor.setPosition(5000);
        cursor.setPosition(5001, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        d.document.pageCount();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_QTextDocument_KeystrokeInLongParagraphWithTabs)->Unit(benchmark::kMicrosecond);

// Types a key and takes it back, timing the one or the other.
template <typename Type, typename Undo>
void typeAndUndo(benchmark::State &state, Type type, Undo undo, bool measureUndo)
{
    for (auto _ : state) {
        if (!measureUndo)
            type();
        state.PauseTiming();
        if (measureUndo)
            type();
        else
            undo();
        state.ResumeTiming();
        if (measureUndo)
            undo();
    }
}

// One key typed as the editor types it: recorded with the undo manager, inserted at the caret
// in the middle of the document and composed; and that key's undo, composed. Each is taken
// back outside the measurement.
void recordedKeystroke(benchmark::State &state, int pages, bool measureUndo)
{
    Document d(pages * kParagraphsPerPage);
    RUZUndoManager manager(d.control, 128);
    manager.clear();
    const int middle = d.document->getParagraphCount() / 2;
    RecordedEdits::placeCaret(manager, d.document->newInsertionOffset(middle, 40));
    const auto type = [&] {
        RecordedEdits::typeKey(manager, QStringLiteral("x"), nullptr);
        d.document->compose();
    };
    const auto undo = [&] {
        manager.undo();
        d.document->compose();
    };
    typeAndUndo(state, type, undo, measureUndo);
    if (d.document->getParagraph(middle)->getLength() != kBody.size())
        state.SkipWithError("the key was not taken back");
}

void qtRecordedKeystroke(benchmark::State &state, int pages, bool measureUndo)
{
    QtDocument d(pages * kParagraphsPerPage);
    const QTextBlock block = d.document.findBlockByNumber(d.document.blockCount() / 2);
    QTextCursor cursor(block);
    const auto type = [&] {
        cursor.setPosition(block.position() + 40);
        cursor.insertText(QStringLiteral("x"));
        benchmark::DoNotOptimize(d.document.pageCount());
    };
    const auto undo = [&] {
        d.document.undo();
        benchmark::DoNotOptimize(d.document.pageCount());
    };
    typeAndUndo(state, type, undo, measureUndo);
}

const bool recordedKeystrokesRegistered = [] {
    for (const int pages : {10, 1000}) {
        for (const bool measureUndo : {false, true}) {
            const std::string name = std::string(measureUndo ? "Undo" : "RecordedKeystroke") + std::to_string(pages) + "Pages";
            benchmark::RegisterBenchmark(("BM_" + name).c_str(), recordedKeystroke, pages, measureUndo)
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(("BM_QTextDocument_" + name).c_str(), qtRecordedKeystroke, pages, measureUndo)
                ->Unit(benchmark::kMicrosecond);
        }
    }
    return true;
}();

} // namespace
