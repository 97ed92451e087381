// Rich-text layout at realistic scale, each case beside QTextDocument doing the same work on the
// same text in the same run (cases named QTextDocument_<name>; both report `ratio`, our time
// over QTextDocument's). Documents are as long as their names say in our layout.
//
// - FirstLayout10000Paragraphs: a new document laid out for the first time (cold against cold).
// - Relayout10000Paragraphs: the same document laid out again (kept measurements, warm).
// - Repaginate1000Pages: every line composed and every page cut again.
// - ReplaceAll<n>Pages: "Schul" replaced by "SCHUL" everywhere, then laid out.
// - Keystroke, Return, Backspace (joining two paragraphs), PasteParagraph (one paragraph with
//   its end pasted) and Undo (of each of these in turn) at 10 / 100 / 1,000 / 10,000 pages:
//   the edit as the editor makes it (recorded for undo) in the middle of the document, and the
//   layout the editor makes at once after it: our composition as the control runs it (pages
//   cut in steps, the display at the edited page), QTextDocument's layout of the change as it
//   makes it on the change. What each leaves for later is timed on its own as `complete_us` (our
//   control's idle pass; QTextDocument's page count), then the edit is taken back; neither is
//   in the case's time. Every edit starts from a document laid out completely.
// - KeystrokeInLongParagraphWithTabs: one character in a paragraph of 10,000 characters.

#include "richtext/control/text_search.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/rich_text_control.h"
#include "richtext/undo/recorded_edits.h"
#include "richtext/undo/ruz_undo_manager.h"
#include "support/page_fit.h"
#include "support/peer_pair.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

// About 250 characters: four or five lines at 11 points on a letter page.
const QString kBody = QStringLiteral(
    "Die Neigungskurse des Jahrgangs beginnen in der zweiten Schulwoche. Jede Schülerin und jeder "
    "Schüler wählt einen Kurs; die Listen hängen im Foyer aus und werden nach den Herbstferien "
    "noch einmal geprüft. Änderungen meldet bitte das Sekretariat bis zum Freitag.");

constexpr int kPageCounts[] = {10, 100, 1000, 10000};
constexpr int kLayoutParagraphs = 10000;

// The host as the editor shows the document: its display at a position (0: the top).
struct ShownControl : RichTextControl {
    int displayPosition = 0;
    int getYDisplayPosition() const override { return displayPosition; }
};

struct Document {
    ShownControl control;
    std::unique_ptr<FTDocument> document;

    explicit Document(int paragraphs, bool composed = true)
    {
        control.setDefaultFont(QStringLiteral("Arial"));
        control.setDefaultFontSize(11);
        document = std::make_unique<FTDocument>(&control, QColor(255, 255, 255));
        control.setDoc(document.get());
        document->addDefaultTabStops(1, 0.5);
        for (int i = 0; i < paragraphs; ++i)
            addParagraph();
        if (composed)
            document->compose();
    }

    void addParagraph() { document->addNewParagraph(nullptr)->addText(kBody, -1); }
    int pages() const { return document->getNumberOfPages(); }
};

// The most paragraphs of kBody that make exactly `pages` pages in our layout.
int paragraphsForPages(int pages)
{
    static std::map<int, int> known;
    if (const auto it = known.find(pages); it != known.end())
        return it->second;
    int added = pages * 14;
    Document d(added);
    FTDocument &document = *d.document;
    bench::fitToPages(
        pages, [&] { return d.pages(); },
        [&] {
            d.addParagraph();
            document.compose();
            ++added;
        },
        [&] {
            document.removeParagraph(document.getParagraphCount() - 1);
            document.compose();
            --added;
        });
    return known[pages] = added;
}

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
            layOut();
    }

    void layOut() { benchmark::DoNotOptimize(document.pageCount()); }
    void relayout()
    {
        document.markContentsDirty(0, document.characterCount());
        layOut();
    }
};

// --- layout of the whole document ---------------------------------------------------------------

bench::Sides firstLayout(int paragraphs)
{
    auto ours = std::make_shared<std::unique_ptr<Document>>(std::make_unique<Document>(paragraphs, false));
    auto peer = std::make_shared<std::unique_ptr<QtDocument>>(std::make_unique<QtDocument>(paragraphs, false));
    return {{[ours] { (*ours)->document->compose(); },
             [ours, paragraphs] {
                 ours->reset();
                 *ours = std::make_unique<Document>(paragraphs, false);
             }},
            {[peer] { (*peer)->layOut(); },
             [peer, paragraphs] {
                 peer->reset();
                 *peer = std::make_unique<QtDocument>(paragraphs, false);
             }}};
}

bench::Sides relayout(int paragraphs)
{
    auto ours = std::make_shared<Document>(paragraphs);
    auto peer = std::make_shared<QtDocument>(paragraphs);
    return {{[ours] {
                 ours->document->markAllParagraphsDirty();
                 ours->document->markAllPagesDirty();
                 ours->document->compose();
             },
             {}},
            {[peer] { peer->relayout(); }, {}}};
}

// --- Replace All --------------------------------------------------------------------------------

void replaceAllIn(FTDocument &document, const QString &findText, const QString &replacement)
{
    const int last = document.getParagraphCount() - 1;
    text_search::replaceAll(document, findText, replacement, {0, 0}, {last, document.getParagraph(last)->getLength()});
    document.compose();
}

void qtReplaceAll(QTextDocument &document, const QString &findText, const QString &replacement)
{
    QTextCursor block(&document);
    block.beginEditBlock();
    for (QTextCursor found = document.find(findText); !found.isNull(); found = document.find(findText, found))
        found.insertText(replacement);
    block.endEditBlock();
    benchmark::DoNotOptimize(document.pageCount());
}

bench::Sides replaceAll(int pages)
{
    const int paragraphs = paragraphsForPages(pages);
    auto ours = std::make_shared<Document>(paragraphs);
    auto peer = std::make_shared<QtDocument>(paragraphs);
    const QString from = QStringLiteral("Schul");
    const QString to = QStringLiteral("SCHUL");
    return {{[=] { replaceAllIn(*ours->document, from, to); }, [=] { replaceAllIn(*ours->document, to, from); }},
            {[=] { qtReplaceAll(peer->document, from, to); },
             [=] {
                 peer->document.undo();
                 peer->layOut();
             }}};
}

// --- edits as the editor makes them, and their undo -------------------------------------------------

enum class Edit { Keystroke, Return, Backspace, PasteParagraph };
constexpr Edit kEdits[] = {Edit::Keystroke, Edit::Return, Edit::Backspace, Edit::PasteParagraph};

// Our document with the editor's undo manager, shown as the control shows it (pages cut in
// steps, the display at the middle page); edits go to the middle paragraph.
struct EditedDocument : Document {
    RUZUndoManager manager;
    int middle;
    QString pastedParagraph;

    explicit EditedDocument(int paragraphs) : Document(paragraphs), manager(control, 128), middle(paragraphs / 2)
    {
        manager.clear();
        pastedParagraph = document->getXML(document->newInsertionOffset(middle, 0),
                                           document->newInsertionOffset(middle + 1, 0));
        document->setPaginationInSteps(true);
        control.displayPosition = -document->getStartOfPageDistance(document->getParagraph(middle)->getFirstProxyPage());
    }

    // What the control's idle pass does after the edit: the pages left pending are cut.
    void finish() { document->finishPagination(); }

    void edit(Edit kind)
    {
        const int offset = kind == Edit::Keystroke || kind == Edit::Return ? 40 : 0;
        RecordedEdits::placeCaret(manager, document->newInsertionOffset(middle, offset));
        switch (kind) {
        case Edit::Keystroke:
            RecordedEdits::typeKey(manager, QStringLiteral("x"), nullptr);
            break;
        case Edit::Return:
            RecordedEdits::typeKey(manager, QStringLiteral("\r"), nullptr);
            break;
        case Edit::Backspace:
            RecordedEdits::deleteKey(manager, false);
            break;
        case Edit::PasteParagraph:
            RecordedEdits::paste(manager, pastedParagraph);
            break;
        }
        document->compose();
    }

    void undo()
    {
        manager.undo();
        document->compose();
    }
};

struct EditedQtDocument : QtDocument {
    int middle;
    QTextDocumentFragment pastedParagraph;

    explicit EditedQtDocument(int paragraphs) : QtDocument(paragraphs), middle(paragraphs / 2)
    {
        QTextCursor selection(document.findBlockByNumber(middle));
        selection.setPosition(document.findBlockByNumber(middle + 1).position(), QTextCursor::KeepAnchor);
        pastedParagraph = selection.selection();
    }

    void edit(Edit kind)
    {
        const QTextBlock block = document.findBlockByNumber(middle);
        QTextCursor cursor(block);
        if (kind == Edit::Keystroke || kind == Edit::Return)
            cursor.setPosition(block.position() + 40);
        switch (kind) {
        case Edit::Keystroke:
            cursor.insertText(QStringLiteral("x"));
            break;
        case Edit::Return:
            cursor.insertBlock();
            break;
        case Edit::Backspace:
            cursor.deletePreviousChar();
            break;
        case Edit::PasteParagraph:
            cursor.insertFragment(pastedParagraph);
            break;
        }
    }

    void undo() { document.undo(); }
    // What is left of the layout after the change: the page count needs all of it.
    void finish() { layOut(); }
};

// Each side's edit with what it lays out at once in the clock; what it leaves for later is
// timed as `complete_us`, and undone outside the clock.
bench::Sides editing(int pages, Edit kind)
{
    const int paragraphs = paragraphsForPages(pages);
    auto ours = std::make_shared<EditedDocument>(paragraphs);
    auto peer = std::make_shared<EditedQtDocument>(paragraphs);
    return {{[=] { ours->edit(kind); },
             [=] {
                 ours->undo();
                 ours->finish();
             },
             false, [=] { ours->finish(); }},
            {[=] { peer->edit(kind); },
             [=] {
                 peer->undo();
                 peer->finish();
             },
             false, [=] { peer->finish(); }}};
}

// The undo of each kind of edit in turn: the next edit is made outside the measurement.
bench::Sides undoing(int pages)
{
    const int paragraphs = paragraphsForPages(pages);
    auto ours = std::make_shared<EditedDocument>(paragraphs);
    auto peer = std::make_shared<EditedQtDocument>(paragraphs);
    auto oursNext = std::make_shared<int>(0);
    auto peerNext = std::make_shared<int>(0);
    const auto nextEdit = [](const std::shared_ptr<int> &next) { return kEdits[(*next)++ % std::size(kEdits)]; };
    const auto editOurs = [=] {
        ours->edit(nextEdit(oursNext));
        ours->finish();
    };
    const auto editPeer = [=] {
        peer->edit(nextEdit(peerNext));
        peer->finish();
    };
    editOurs();
    editPeer();
    return {{[=] { ours->undo(); }, editOurs, false, [=] { ours->finish(); }},
            {[=] { peer->undo(); }, editPeer, false, [=] { peer->finish(); }}};
}

// --- one character in a long paragraph with tabs -------------------------------------------------

QString longParagraphWithTabs()
{
    QString text;
    for (int i = 0; i < 100; ++i)
        text += kBody.left(99) + QLatin1Char('\t');
    return text;
}

bench::Sides keystrokeInLongParagraph()
{
    auto ours = std::make_shared<Document>(0);
    FTParagraph *p = ours->document->addNewParagraph(nullptr);
    p->addText(longParagraphWithTabs(), -1);
    ours->document->compose();
    auto peer = std::make_shared<QtDocument>(0);
    QTextCursor(&peer->document).insertText(longParagraphWithTabs());
    peer->layOut();
    return {{[=] {
                 p->insertString(5000, QStringLiteral("x"));
                 p->setComposeLinesHint(5000);
                 ours->document->compose();
             },
             [=] {
                 p->deleteSegment(5001, 5001);
                 p->makeDirty();
                 ours->document->compose();
             }},
            {[=] {
                 QTextCursor cursor(&peer->document);
                 cursor.setPosition(5000);
                 cursor.insertText(QStringLiteral("x"));
                 peer->layOut();
             },
             [=] {
                 peer->document.undo();
                 peer->layOut();
             }}};
}

std::string pagesName(const char *what, int pages) { return what + std::to_string(pages) + "Pages"; }

void unitsAndRepetitions(const std::pair<benchmark::internal::Benchmark *, benchmark::internal::Benchmark *> &pair,
                         benchmark::TimeUnit unit, int iterations = 0)
{
    for (auto *b : {pair.first, pair.second}) {
        b->Unit(unit);
        if (iterations > 0)
            b->Iterations(iterations);
    }
}

// Every iteration runs both sides, and QTextDocument lays a long document out again after
// each edit: a fixed number of edits keeps the long cases to seconds.
int editIterations(int pages) { return pages >= 1000 ? 40 : 400; }

const bool registered = [] {
    const std::string peer = "QTextDocument";
    unitsAndRepetitions(bench::registerPair("FirstLayout10000Paragraphs", peer, [] { return firstLayout(kLayoutParagraphs); }),
                        benchmark::kMillisecond, 5);
    unitsAndRepetitions(bench::registerPair("Relayout10000Paragraphs", peer, [] { return relayout(kLayoutParagraphs); }),
                        benchmark::kMillisecond);
    unitsAndRepetitions(
        bench::registerPair("Repaginate1000Pages", peer, [] { return relayout(paragraphsForPages(1000)); }),
        benchmark::kMillisecond);
    for (const int pages : kPageCounts) {
        unitsAndRepetitions(
            bench::registerPair(pagesName("ReplaceAll", pages), peer, [pages] { return replaceAll(pages); }),
            benchmark::kMillisecond, pages >= 1000 ? 2 : 0);
    }
    const std::pair<const char *, Edit> edits[] = {{"Keystroke", Edit::Keystroke},
                                                   {"Return", Edit::Return},
                                                   {"Backspace", Edit::Backspace},
                                                   {"PasteParagraph", Edit::PasteParagraph}};
    for (const int pages : kPageCounts) {
        for (const auto &[what, kind] : edits) {
            const Edit k = kind;
            unitsAndRepetitions(
                bench::registerPair(pagesName(what, pages), peer, [pages, k] { return editing(pages, k); }),
                benchmark::kMicrosecond, editIterations(pages));
        }
        unitsAndRepetitions(bench::registerPair(pagesName("Undo", pages), peer, [pages] { return undoing(pages); }),
                            benchmark::kMicrosecond, editIterations(pages));
    }
    unitsAndRepetitions(bench::registerPair("KeystrokeInLongParagraphWithTabs", peer, keystrokeInLongParagraph),
                        benchmark::kMicrosecond);
    return true;
}();

} // namespace
