#include "layout_fixture.h"

#include "richtext/model/ft_page.h"
#include "richtext/model/ft_paragraph_proxy.h"
#include "richtext/model/run_advances.h"
#include "richtext/undo/recorded_edits.h"
#include "richtext/undo/ruz_undo_manager.h"

#include <functional>
#include <memory>
#include <random>
#include <tuple>
#include <vector>

namespace {

// One proxy as (paragraph, page, first line, last line, compose position).
using ProxyRecord = std::tuple<int, int, int, int, double>;

// Repeatable random choices: the answer to n lies in 0..n-1.
auto choicesFrom(std::mt19937 &random)
{
    return [&random](int n) { return n <= 0 ? 0 : int(random() % unsigned(n)); };
}

class PaginationTest : public LayoutFixture {
protected:
    PaginationTest() { setTextWidth(300); }

    // A paragraph of `lines` lines of 50 characters each (300 points: one line each).
    FTParagraph *lines(int count)
    {
        QString text;
        for (int i = 0; i < count; ++i)
            text += QString(49, QChar(u'a' + i % 26)) + QLatin1Char(' ');
        return paragraph(text.trimmed());
    }

    // Content put in by one of the model's calls.
    struct Insertion {
        const char *name;
        std::function<void(FTDocument &)> insert;
    };

    // 400 paragraphs of one to three lines, every 97th from the 50th on starting a page and every
    // fifth from `spacedFrom` on spaced before, composed; answers the document XML.
    QString manyParagraphs(int spacedFrom)
    {
        for (int i = 0; i < 400; ++i) {
            FTParagraph *p = lines(1 + i % 3);
            p->setPageBreak(i % 97 == 50);
            if (i % 5 == spacedFrom)
                p->setBeforeSpace(0.25);
        }
        document->compose();
        return document->getXML();
    }

    double lineHeight()
    {
        FTParagraph *p = paragraph(QStringLiteral("x"));
        document->compose();
        const double h = p->getLine(0)->getHeight(1.0);
        document->removeParagraph(p->getAbsoluteIndex());
        document->compose();
        return h;
    }

    std::vector<ProxyRecord> layout() const
    {
        std::vector<ProxyRecord> records;
        for (int i = 0; i < document->getParagraphCount(); ++i) {
            const FTParagraph *p = document->getParagraph(i);
            for (int j = 0; j < p->getProxyItemCount(); ++j) {
                const FTParagraphProxy *proxy = p->getProxyItem(j);
                records.emplace_back(i, proxy->getPage(), proxy->getLineStart(), proxy->getLineEnd(),
                                     proxy->getComposePosition());
            }
        }
        return records;
    }

    // Pages numbered from 0 without gaps, none empty, every line of every paragraph on
    // exactly one page, in order, and the pages hold exactly the paragraphs' proxies.
    void expectSoundLayout()
    {
        int proxiesOnPages = 0;
        for (int i = 0; i < document->getNumberOfPages(); ++i) {
            const FTPage *page = document->getPage(i);
            EXPECT_EQ(page->getAbsolutePage(), i);
            EXPECT_GT(page->getParagraphCount(), 0) << "page " << i << " is empty";
            for (int j = 0; j < page->getParagraphCount(); ++j)
                EXPECT_EQ(page->getParagraph(j)->getPage(), i);
            proxiesOnPages += page->getParagraphCount();
        }
        int proxies = 0;
        int lastPage = 0;
        for (int i = 0; i < document->getParagraphCount(); ++i) {
            const FTParagraph *p = document->getParagraph(i);
            EXPECT_EQ(p->getAbsoluteIndex(), i);
            int nextLine = 0;
            for (int j = 0; j < p->getProxyItemCount(); ++j) {
                const FTParagraphProxy *proxy = p->getProxyItem(j);
                EXPECT_EQ(proxy->getLineStart(), nextLine) << "paragraph " << i;
                EXPECT_GE(proxy->getPage(), lastPage);
                nextLine = proxy->getLineEnd() + 1;
                lastPage = proxy->getPage();
            }
            EXPECT_EQ(nextLine, p->getLineCount()) << "paragraph " << i << " lost lines";
            proxies += p->getProxyItemCount();
        }
        EXPECT_EQ(proxies, proxiesOnPages);
    }

    static void expectSameLayout(const std::vector<ProxyRecord> &a, const std::vector<ProxyRecord> &b)
    {
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            const auto &[p1, page1, s1, e1, c1] = a[i];
            const auto &[p2, page2, s2, e2, c2] = b[i];
            ASSERT_EQ(a[i], b[i]) << "proxy " << i << ": paragraph " << p1 << " page " << page1 << " lines " << s1
                                  << ".." << e1 << " at " << c1 << " versus paragraph " << p2 << " page " << page2
                                  << " lines " << s2 << ".." << e2 << " at " << c2;
        }
    }

    // The layout a complete repagination gives now.
    std::vector<ProxyRecord> plainLayout()
    {
        document->markAllParagraphsDirty();
        document->markAllPagesDirty();
        document->compose();
        document->finishPagination();
        return layout();
    }

    // The layout after the lines are cut into pages again from the first paragraph.
    std::vector<ProxyRecord> recutLayout()
    {
        document->markAllPagesDirty();
        document->compose();
        document->finishPagination();
        return layout();
    }

    // 10,000 small pages: a text area 0.55 inch high and 20 characters wide.
    void fillTenThousandSmallPages()
    {
        setTextWidth(120);
        document->setPageSize(document->getPageWidth(), document->getTopMargin() + document->getBottomMargin() + 0.55);
        const QString words = QStringLiteral("Kurse Listen Foyer Woche Herbst Schule Plan Raum ");
        int added = 0;
        while (document->getNumberOfPages() < 10000) {
            for (int i = 0; i < 2000; ++i, ++added)
                paragraph(words.repeated(1 + added % 3).left(20 + (added * 7) % 40).trimmed());
            document->compose();
        }
    }

    // The 10,000 small pages cut in steps, as the editor control cuts them, and an undo
    // manager with nothing recorded yet.
    RUZUndoManager &editTenThousandSmallPagesInSteps()
    {
        fillTenThousandSmallPages();
        document->setPaginationInSteps(true);
        undo_ = std::make_unique<RUZUndoManager>(control, 128);
        undo_->clear();
        return *undo_;
    }

private:
    std::unique_ptr<RUZUndoManager> undo_;
};

// The kinds of edit the editor makes, as it records them for undo.
enum class EditKind { Typing, Return, Backspace, Paste, DeleteRange, Undo };

// Makes the edit at (around) the paragraph at index; `pick(n)` chooses in 0..n-1.
template <typename Pick>
void makeEdit(FTDocument &document, RUZUndoManager &manager, EditKind kind, int index, Pick pick)
{
    FTParagraph *p = document.getParagraph(index);
    const auto caretAt = [&](int paragraph, int offset) {
        RecordedEdits::placeCaret(manager, document.newInsertionOffset(paragraph, offset));
    };
    switch (kind) {
    case EditKind::Typing:
        caretAt(index, pick(p->getLength() + 1));
        for (const QChar c : QStringLiteral("neu "))
            RecordedEdits::typeKey(manager, QString(c), nullptr);
        break;
    case EditKind::Return:
        caretAt(index, pick(p->getLength() + 1));
        RecordedEdits::typeKey(manager, QStringLiteral("\r"), nullptr);
        break;
    case EditKind::Backspace:
        caretAt(index, 0);
        RecordedEdits::deleteKey(manager, false);
        break;
    case EditKind::Paste: {
        const QString xml = document.getXML(document.newInsertionOffset(index, 0),
                                            document.newInsertionOffset(index + 1 + pick(6), 0));
        caretAt(pick(document.getParagraphCount()), 0);
        RecordedEdits::paste(manager, xml);
        break;
    }
    case EditKind::DeleteRange:
        caretAt(index, 0);
        document.selectSegment(document.newInsertionOffset(index, pick(p->getLength() + 1)),
                               document.newInsertionOffset(index + 1 + pick(3), 1));
        RecordedEdits::deleteSelection(manager, QStringLiteral("Delete"));
        break;
    case EditKind::Undo:
        manager.undo();
        break;
    }
}

TEST_F(PaginationTest, ParagraphsFillAPageAndTheNextOneStartsANewPage)
{
    const double h = lineHeight();
    // The text area is made four lines high (and a hair): a paragraph that ends at the
    // bottom still fits.
    document->setPageSize(document->getPageWidth(), 1.5 + (4 * h + 0.001) / 72);
    for (int i = 0; i < 9; ++i)
        lines(1);
    document->compose();
    ASSERT_EQ(document->getNumberOfPages(), 3);
    EXPECT_EQ(document->getPage(0)->getParagraphCount(), 4);
    EXPECT_EQ(document->getPage(1)->getParagraphCount(), 4);
    EXPECT_EQ(document->getPage(2)->getParagraphCount(), 1);
    expectSoundLayout();
}

TEST_F(PaginationTest, LinesOfASplitParagraphStayStrictlyAboveTheBottom)
{
    const double h = lineHeight();
    document->setPageSize(document->getPageWidth(), 1.5 + (4 * h + 0.001) / 72);
    FTParagraph *p = lines(10);
    document->compose();
    // A run of lines whose sum reaches the height left exactly goes on: three lines a page.
    ASSERT_EQ(p->getProxyItemCount(), 4);
    EXPECT_EQ(p->getProxyItem(0)->getLineEnd(), 2);
    EXPECT_EQ(p->getProxyItem(3)->getLineStart(), 9);
    expectSoundLayout();
}

TEST_F(PaginationTest, LineTallerThanAPageGetsAPageOfItsOwnAndTheRestFollows)
{
    FTParagraph *before = lines(2);
    FTParagraph *p = paragraph(QString(49, QLatin1Char('a')) + QLatin1Char(' ') + QLatin1Char('#')
                               + QLatin1Char(' ') + QString(49, QLatin1Char('b')));
    p->getItem(1)->reset();
    auto tall = std::dynamic_pointer_cast<FTPicture>(p->getItemPtr(1));
    ASSERT_TRUE(tall);
    tall->setPictureSize(100, 800);
    p->makeDirty();
    lines(3);
    document->compose();
    EXPECT_EQ(before->getProxyItemCount(), 1);
    EXPECT_EQ(p->getLineCount(), 3);
    EXPECT_GE(document->getNumberOfPages(), 3);
    expectSoundLayout();
}

TEST_F(PaginationTest, FirstLineTallerThanAPageLeavesNoEmptyFirstPage)
{
    FTParagraph *p = paragraph(QStringLiteral("#"));
    auto tall = std::dynamic_pointer_cast<FTPicture>(p->getItemPtr(0));
    tall->setPictureSize(100, 900);
    p->makeDirty();
    lines(2);
    document->compose();
    EXPECT_EQ(p->getFirstProxyPage(), 0);
    expectSoundLayout();
}

TEST_F(PaginationTest, PageBreakStartsANewPageWithoutSpaceBefore)
{
    lines(1);
    FTParagraph *broken = lines(1);
    broken->setBeforeSpace(0.5);
    broken->setPageBreak(true);
    document->compose();
    ASSERT_EQ(document->getNumberOfPages(), 2);
    EXPECT_EQ(broken->getFirstProxyPage(), 1);
    EXPECT_DOUBLE_EQ(broken->getProxyItem(0)->getComposePosition(), 0);
    expectSoundLayout();
}

TEST_F(PaginationTest, FirstParagraphWithAPageBreakGetsAnEmptyParagraphBeforeIt)
{
    FTParagraph *first = lines(1);
    first->setPageBreak(true);
    document->compose();
    EXPECT_EQ(document->getParagraphCount(), 2);
    EXPECT_EQ(document->getParagraph(1), first);
    expectSoundLayout();
}

TEST_F(PaginationTest, EditKeepingTheHeightTouchesOnlyPagesAroundIt)
{
    for (int i = 0; i < 100; ++i)
        lines(8);
    document->compose();
    const int pages = document->getNumberOfPages();
    ASSERT_GT(pages, 10);
    const FTParagraphProxy *far = document->getPage(pages - 1)->getParagraph(0);
    FTParagraph *p = document->getParagraph(40);
    p->insertString(5, QStringLiteral("x"));
    p->deleteCharacter(7);
    document->compose();
    EXPECT_EQ(document->getPage(pages - 1)->getParagraph(0), far);
    expectSameLayout(layout(), plainLayout());
    expectSoundLayout();
}

TEST_F(PaginationTest, EditAddingALineRefillsLaterPagesAsAFullRepaginationWould)
{
    for (int i = 0; i < 100; ++i)
        lines(8);
    document->compose();
    FTParagraph *p = document->getParagraph(40);
    p->insertString(3, QString(60, QLatin1Char('z')));
    p->setComposeLinesHint(3);
    document->compose();
    EXPECT_EQ(p->getLineCount(), 10);
    expectSameLayout(layout(), plainLayout());
    expectSoundLayout();
}

TEST_F(PaginationTest, RemovingTextRemovesTheLastPage)
{
    for (int i = 0; i < 30; ++i)
        lines(3);
    document->compose();
    const int pages = document->getNumberOfPages();
    for (int i = 0; i < 10; ++i)
        document->removeParagraph(document->getParagraphCount() - 1);
    document->compose();
    EXPECT_LT(document->getNumberOfPages(), pages);
    expectSoundLayout();
}

TEST_F(PaginationTest, NormalViewHasOneLongPage)
{
    NormalViewDocument normal;
    normal.addParagraphs(5, QStringLiteral("some text %1"));
    FTDocument &doc = normal.doc;
    ASSERT_EQ(doc.getNumberOfPages(), 1);
    EXPECT_EQ(doc.getPage(0)->getParagraphCount(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_DOUBLE_EQ(doc.getParagraph(i)->getProxyItem(0)->getComposePosition(), -1.0);
    EXPECT_EQ(doc.getPage(-1), nullptr);
    EXPECT_EQ(doc.getPage(1), nullptr);
}

// Random edits composed incrementally give the layout a full repagination gives, and the
// layout stays sound after each of them.
TEST_F(PaginationTest, RandomEditsKeepTheIncrementalLayoutEqualToAFullOne)
{
    document->setPageSize(document->getPageWidth(), 3.5);   // text area 2 inches: many pages
    for (int i = 0; i < 30; ++i)
        lines(1 + i % 4);
    document->compose();
    std::mt19937 random(20261214);
    const auto pick = choicesFrom(random);
    for (int step = 0; step < 120; ++step) {
        FTParagraph *p = document->getParagraph(pick(document->getParagraphCount()));
        const int operation = pick(7);
        SCOPED_TRACE(testing::Message() << "step " << step << " operation " << operation << " paragraph "
                                        << p->getAbsoluteIndex());
        switch (operation) {
        case 0: {
            const int offset = pick(p->getLength() + 1);
            p->updatePositions(false);
            p->insertString(offset, QString(1 + pick(70), QLatin1Char('a' + pick(26))) + QLatin1Char(' '));
            p->setComposeLinesHint(offset);
            break;
        }
        case 1:
            if (p->getLength() > 2) {
                const int first = 1 + pick(p->getLength() - 1);
                p->deleteSegment(first, std::min(p->getLength(), first + pick(60)));
                p->makeDirty();
            }
            break;
        case 2:
            document->addNewParagraph(p)->addText(QString(pick(120), QLatin1Char('n')), -1);
            document->markAllPagesDirty();
            break;
        case 3:
            if (document->getParagraphCount() > 2)
                document->removeParagraph(p->getAbsoluteIndex());
            break;
        case 4:
            p->setPageBreak(!p->getPageBreak());
            p->makeDirty();
            break;
        case 5:
            p->setBeforeSpace(pick(3) * 0.25);
            break;
        default: {
            // A picture taller than the page gets a page of its own.
            auto tall = picture(40, 300);
            const int offset = pick(p->getLength() + 1);
            p->updatePositions(false);
            p->insertPicture(offset, tall);
            p->setComposeLinesHint(offset);
            break;
        }
        }
        document->compose();
        expectSoundLayout();
        const auto incremental = layout();
        expectSameLayout(incremental, plainLayout());
        if (HasFailure())
            FAIL() << "after step " << step;
    }
}

// Where every composed line of every paragraph starts, paragraph by paragraph.
std::vector<std::vector<int>> lineStarts(const FTDocument &document)
{
    std::vector<std::vector<int>> starts(document.getParagraphCount());
    for (int i = 0; i < document.getParagraphCount(); ++i) {
        const FTParagraph *p = document.getParagraph(i);
        for (int j = 0; j < p->getLineCount(); ++j)
            starts[i].push_back(p->getLine(j)->getParagraphOffset());
    }
    return starts;
}

// Editing a document of 10,000 small pages as the editor edits it (typing, Return, Backspace
// joining two paragraphs, paragraphs pasted, a range deleted, and undo of each), composed
// after every edit as the control composes (pages cut in steps) and finished as the idle pass
// finishes: the pages and lines are those a complete repagination gives.
TEST_F(PaginationTest, EditsInTenThousandPagesKeepTheIncrementalLayoutEqualToAFullOne)
{
    RUZUndoManager &manager = editTenThousandSmallPagesInSteps();
    std::mt19937 random(20261215);
    const auto pick = choicesFrom(random);
    for (int step = 0; step < 60; ++step) {
        const int index = 1 + pick(document->getParagraphCount() - 2);
        const int operation = pick(6);
        SCOPED_TRACE(testing::Message() << "step " << step << " operation " << operation << " paragraph " << index);
        makeEdit(*document, manager, EditKind(operation), index, pick);
        document->compose();
        document->finishPagination();
        const auto incremental = layout();
        if (step % 10 == 9) {
            // Every line composed again as well.
            const auto incrementalLines = lineStarts(*document);
            expectSameLayout(incremental, plainLayout());
            EXPECT_EQ(incrementalLines, lineStarts(*document));
        } else {
            expectSameLayout(incremental, recutLayout());
        }
        expectSoundLayout();
        ASSERT_GE(document->getNumberOfPages(), 10000);
        if (HasFailure())
            FAIL() << "after step " << step;
    }
}

// Many paragraphs pasted as the editor pastes them (RTF, the editor's document XML, plain
// text) in front of many, at the text's start, inside a paragraph and in place of a selection
// over paragraphs, with pages cut in steps and changes behind the place not yet laid out: the
// text, its formats, numbering and layout are those of the same content put in paragraph by
// paragraph without the record, and undo and redo give the text before and after exactly.
TEST_F(PaginationTest, ManyParagraphsPastedInFrontOfManyGiveWhatPuttingThemInOneByOneGives)
{
    document->setPageSize(document->getPageWidth(), 3.5);
    const QString fixture = manyParagraphs(0);
    RUZUndoManager manager(control, 128);
    // The text as it was read, its pages cut, then changed far behind every place pasted at.
    const auto start = [&](const std::function<void()> &place) {
        document->setXML(fixture);
        document->deselectAll();
        document->setPaginationInSteps(true);
        document->compose();
        document->finishPagination();
        FTParagraph *far = document->getParagraph(350);
        far->updatePositions(false);
        far->insertString(3, QStringLiteral("weit hinten "));
        far->makeDirty();
        manager.clear();
        place();
    };
    const QString piece = [&] {
        start([] {});
        return document->getXML(document->newInsertionOffset(10, 0), document->newInsertionOffset(130, 7));
    }();
    const QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0 "
                           + QByteArray("b {\\b fett}\\par\\qc mitte\\par\\ql ").repeated(150) + "Ende}";
    const Insertion contents[] = {
        {"RTF", [&rtf](FTDocument &d) { d.insertRtfString(rtf); }},
        {"document XML", [&piece](FTDocument &d) { d.insertXml(piece, false, false); }},
        {"plain text", [](FTDocument &d) { d.insertString(QStringLiteral("b\rc\r").repeated(150) + "Ende", nullptr); }},
    };
    const struct {
        const char *name;
        std::function<void()> place;
    } places[] = {
        {"at the start", [&] { document->setInsertionPoint(0, 0, true); }},
        {"inside a paragraph", [&] { document->setInsertionPoint(100, 20, true); }},
        {"over paragraphs", [&] { document->selectSegment(document->newInsertionOffset(40, 5), document->newInsertionOffset(60, 9)); }},
    };
    for (const auto &content : contents) {
        for (const auto &where : places) {
            SCOPED_TRACE(testing::Message() << content.name << " " << where.name);
            start(where.place);
            content.insert(*document);
            document->compose();
            document->finishPagination();
            const QString oneByOne = document->getXML();
            const auto oneByOneLayout = layout();
            const int count = document->getParagraphCount();

            start(where.place);
            const QString before = document->getXML();
            RecordedEdits::insertInPlaceOfSelection(manager, QStringLiteral("Paste"), [&content](FTDocument &d) {
                content.insert(d);
                return true;
            });
            document->compose();
            document->finishPagination();
            expectSoundLayout();
            ASSERT_EQ(document->getParagraphCount(), count);
            EXPECT_EQ(document->getXML(), oneByOne);
            expectSameLayout(layout(), oneByOneLayout);
            expectSameLayout(layout(), plainLayout());

            manager.undo();
            EXPECT_EQ(document->getXML(), before);
            expectSameLayout(recutLayout(), plainLayout());
            expectSoundLayout();
            manager.redo();
            EXPECT_EQ(document->getXML(), oneByOne);
            expectSameLayout(recutLayout(), plainLayout());
            expectSoundLayout();
        }
    }
}

// What many paragraphs put in or taken out in front of many cost, counted as the moves of the
// paragraphs behind them (with pages cut in steps each move of them is a change of places noted
// for later): the model's own insertions (RTF, document XML, plain text, a text file's bytes),
// its removals, and the undo and redo of a paste, of a drop and of typed returns move them once
// or twice, not once for every paragraph; undo and redo give the text before and after exactly.
TEST_F(PaginationTest, ManyParagraphsPutInOrTakenOutInFrontOfManyMoveThoseBehindOnce)
{
    constexpr int kMany = 300;
    for (int i = 0; i < 400; ++i)
        lines(1 + i % 3);
    document->compose();
    const QString fixture = document->getXML();
    const QString piece = document->getXML(document->newInsertionOffset(10, 0), document->newInsertionOffset(10 + kMany, 7));
    const QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0 " + QByteArray("b\\par ").repeated(kMany) + "Ende}";
    const QString text = QStringLiteral("b\r").repeated(kMany) + "Ende";
    RUZUndoManager manager(control, 128);
    QString done;   // the text after the edit undone and redone
    const auto drop = [&] {
        RecordedEdits::insertInPlaceOfSelection(manager, QStringLiteral("Drop"), [&piece](FTDocument &d) {
            d.insertXml(piece, false, false);
            return true;
        });
        done = document->getXML();
    };
    const auto paste = [&] {
        RecordedEdits::paste(manager, piece);
        done = document->getXML();
    };
    const auto type = [&] {
        for (int i = 0; i < kMany; ++i)
            RecordedEdits::typeKey(manager, QStringLiteral("\r"), nullptr);
        manager.startNewInsertion(document->getInsertionOffset());
        done = document->getXML();
    };
    const auto nothing = [] {};
    enum class Gives { Any, Before, Done };
    const struct {
        const char *name;
        std::function<void()> before;   // not counted
        std::function<void()> counted;
        int paragraphs;                 // afterwards
        Gives gives = Gives::Any;
    } roads[] = {
        {"insertRtfString", nothing, [&] { document->insertRtfString(rtf); }, 400 + kMany},
        {"insertXml", nothing, [&] { document->insertXml(piece, false, false); }, 400 + kMany},
        {"insertString", nothing, [&] { document->insertString(text, nullptr); }, 400 + kMany},
        {"insertText", nothing, [&] { document->insertText(text.toUtf8(), platform::Encoding::Utf8); }, 400 + kMany},
        {"deleteSegment", nothing,
         [&] { document->deleteSegment(document->newInsertionOffset(0, 0), document->newInsertionOffset(kMany, 0)); },
         400 - kMany},
        {"combineParagraphs", nothing, [&] { document->combineParagraphs(0, kMany); }, 400 - kMany},
        {"undo of a paste", paste, [&] { manager.undo(); }, 400, Gives::Before},
        {"redo of a paste", [&] { paste(); manager.undo(); }, [&] { manager.redo(); }, 400 + kMany, Gives::Done},
        {"undo of a drop", drop, [&] { manager.undo(); }, 400, Gives::Before},
        {"redo of a drop", [&] { drop(); manager.undo(); }, [&] { manager.redo(); }, 400 + kMany, Gives::Done},
        {"undo of typed returns", type, [&] { manager.undo(); }, 400, Gives::Before},
        {"redo of typed returns", [&] { type(); manager.undo(); }, [&] { manager.redo(); }, 400 + kMany, Gives::Done},
    };
    for (const auto &road : roads) {
        SCOPED_TRACE(road.name);
        document->setXML(fixture);
        document->deselectAll();
        document->setPaginationInSteps(true);
        document->compose();
        document->finishPagination();
        manager.clear();
        document->setInsertionPoint(0, 0, true);
        const QString before = document->getXML();
        road.before();
        const std::size_t noted = document->getPlaceChangeCount();
        road.counted();
        ASSERT_EQ(document->getParagraphCount(), road.paragraphs);
        EXPECT_LE(document->getPlaceChangeCount(), noted + 2);
        if (road.gives != Gives::Any) {
            EXPECT_EQ(document->getXML(), road.gives == Gives::Before ? before : done);
        }
    }
}

// A view that stands where it is put, and goes to the caret when told.
struct ViewAt : RichTextControl {
    int y = 0;
    bool goingToCaret = false;
    int getYDisplayPosition() const override { return -y; }
    bool isGoingToCaret() const override { return goingToCaret; }
};

// Many paragraphs pasted in front of many and undone, the view still far down at the paste's
// end: a view on its way to the caret has the pages at the caret cut and leaves those behind
// for later, however far down it stood; a view that stays has its pages cut. Either way the
// undo gives the text back exactly.
TEST(PaginationInStepsTest, AnUndoCutsThePagesTheViewWillShow)
{
    constexpr int kMany = 4000;
    for (const bool goingToCaret : {true, false}) {
        SCOPED_TRACE(goingToCaret ? "going to the caret" : "staying");
        ViewAt view;
        FTDocument document(&view, QColor(255, 255, 255));
        view.setDoc(&document);
        document.deleteAll();
        document.insertString(QStringLiteral("Absatz\r").repeated(kMany), nullptr);
        document.setPaginationInSteps(true);
        document.compose();
        document.finishPagination();
        const QString piece = document.getXML(document.newInsertionOffset(0, 0), document.newInsertionOffset(kMany, 0));
        document.setInsertionPoint(0, 0, true);
        const QString before = document.getXML();
        RUZUndoManager manager(view, 128);
        RecordedEdits::paste(manager, piece);
        document.compose();
        view.y = document.getNumberOfPages() * 2000;   // beyond the last page, however high one is
        view.goingToCaret = goingToCaret;
        manager.undo();
        document.compose();
        ASSERT_EQ(document.getParagraphCount(), kMany + 1);
        if (goingToCaret) {
            ASSERT_TRUE(document.isPaginationPending());
            EXPECT_LT(document.firstPendingParagraph(), kMany / 2);
        } else {
            EXPECT_FALSE(document.isPaginationPending());
        }
        document.finishPagination();
        EXPECT_EQ(document.getXML(), before);
    }
}

// The model's own insertions of many paragraphs in front of many, with pages cut in steps,
// give what the same insertion gives into an empty text followed by the text that was there
// (put in behind it, where nothing waits behind either): texts, formats and page breaks.
TEST_F(PaginationTest, ManyParagraphsInsertedInFrontOfManyGiveTheInsertionAloneFollowedByTheText)
{
    // The first paragraph as an empty text's: no space before it.
    const QString fixture = manyParagraphs(1);
    const QString piece = document->getXML(document->newInsertionOffset(10, 0), document->newInsertionOffset(130, 7));
    const QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0 "
                           + QByteArray("b {\\b fett}\\par\\qc mitte\\par\\page\\ql ").repeated(150) + "Ende}";
    const QString text = QStringLiteral("b\rc\t\r").repeated(150) + "Ende";
    const Insertion insertions[] = {
        {"insertRtfString", [&rtf](FTDocument &d) { d.insertRtfString(rtf); }},
        {"insertXml", [&piece](FTDocument &d) { d.insertXml(piece, false, false); }},
        {"insertString", [&text](FTDocument &d) { d.insertString(text, nullptr); }},
        {"insertText", [&text](FTDocument &d) { d.insertText(text.toUtf8(), platform::Encoding::Utf8); }},
    };
    for (const auto &insertion : insertions) {
        SCOPED_TRACE(insertion.name);
        document->clearParagraphs();
        paragraph(QString());   // empty, as the text's paragraphs are made
        document->setInsertionPoint(0, 0, true);
        insertion.insert(*document);
        const int last = document->getParagraphCount() - 1;
        document->setInsertionPoint(last, document->getParagraph(last)->getLength(), true);
        document->insertXml(fixture, false, false);
        const QString alone = document->getXML();

        document->setXML(fixture);
        document->setPaginationInSteps(true);
        document->compose();
        document->finishPagination();
        document->setInsertionPoint(0, 0, true);
        insertion.insert(*document);
        EXPECT_EQ(document->getXML(), alone);
        document->compose();
        document->finishPagination();
        expectSoundLayout();
        expectSameLayout(layout(), plainLayout());
    }
}

// An edit far into a long document, composed with pages cut in steps, cuts the pages on
// display and the caret's page and leaves the later ones pending; the idle pass finishes them
// slice by slice.
TEST_F(PaginationTest, AnEditLeavesTheLaterPagesPendingUntilTheIdlePassCutsThem)
{
    for (int i = 0; i < 6000; ++i)
        lines(2);
    document->compose();
    const int pages = document->getNumberOfPages();
    ASSERT_EQ(pages, 200);
    document->setPaginationInSteps(true);
    RUZUndoManager manager(control, 16);
    manager.clear();
    RecordedEdits::placeCaret(manager, document->newInsertionOffset(1000, 3));
    RecordedEdits::typeKey(manager, QStringLiteral("\r"), nullptr);
    document->compose();
    ASSERT_TRUE(document->isPaginationPending());
    const int caretPage = document->getParagraph(1001)->getLastProxyPage();
    EXPECT_GT(document->paginatedPages(), caretPage);
    EXPECT_LT(document->paginatedPages(), pages - 10);
    EXPECT_EQ(document->getNumberOfPages(), pages);   // the estimate until the pass is done
    int slices = 0;
    while (document->paginateSome(500))
        ++slices;
    EXPECT_GE(slices, 3);
    EXPECT_FALSE(document->isPaginationPending());
    expectSoundLayout();
    const auto finished = layout();
    expectSameLayout(finished, plainLayout());
}

// A text just read, composed with pages cut in steps, has the lines of its first pages composed;
// the paragraphs further on wait, marked, for the idle pass, which composes and cuts them as a
// complete composition would.
TEST_F(PaginationTest, ATextJustReadComposesTheLinesOfItsFirstPagesOnly)
{
    for (int i = 0; i < 6000; ++i)
        lines(2);
    document->setPaginationInSteps(true);
    document->compose();
    ASSERT_TRUE(document->isPaginationPending());
    EXPECT_FALSE(document->getParagraph(0)->isDirty());
    EXPECT_TRUE(document->getParagraph(5000)->isDirty());
    EXPECT_TRUE(document->hasDirtyParagraphs());
    EXPECT_LT(document->paginatedPages(), 50);
    while (document->paginateSome(700)) {
    }
    EXPECT_FALSE(document->hasDirtyParagraphs());
    EXPECT_FALSE(document->getParagraph(5000)->isDirty());
    EXPECT_EQ(document->getNumberOfPages(), 200);
    expectSoundLayout();
    const auto finished = layout();
    const auto finishedLines = lineStarts(*document);
    expectSameLayout(finished, plainLayout());
    EXPECT_EQ(finishedLines, lineStarts(*document));
}

// Edits that follow each other while pages are still pending, before and inside the pending
// part and undone, with idle slices of random length between them: once finished, the layout
// is the one a complete repagination gives, and the pages complete before finishing were
// already those of the finished layout.
TEST_F(PaginationTest, EditsWhilePagesArePendingEndInTheLayoutOfAFullPagination)
{
    RUZUndoManager &manager = editTenThousandSmallPagesInSteps();
    std::mt19937 random(20261216);
    const auto pick = choicesFrom(random);
    int editsBehind = 0;   // edits made while pages were pending, behind them and among them
    int editsAmong = 0;
    for (int round = 0; round < 16; ++round) {
        for (int edit = 0; edit < 4; ++edit) {
            const int count = document->getParagraphCount();
            const int pending = document->isPaginationPending() ? document->paginatedPages() : 0;
            // Behind the pending paragraphs (often far behind), or among them.
            int index = 1 + pick(count - 2);
            if (document->isPaginationPending()) {
                const int first = document->firstPendingParagraph();
                index = edit % 2 == 0 ? 1 + pick(first - 1) : std::min(first + pick(count - first), count - 2);
                ++(edit % 2 == 0 ? editsBehind : editsAmong);
            }
            const int operation = pick(6);
            SCOPED_TRACE(testing::Message() << "round " << round << " edit " << edit << " operation " << operation
                                            << " paragraph " << index << " pages complete " << pending);
            makeEdit(*document, manager, EditKind(operation), index, pick);
            document->compose();
            if (pick(2) == 0)
                document->paginateSome(1 + pick(1000));
        }
        // What the pending pagination already holds as complete stays.
        std::vector<ProxyRecord> complete;
        for (const ProxyRecord &record : layout()) {
            if (std::get<1>(record) >= document->paginatedPages())
                break;
            complete.push_back(record);
        }
        document->finishPagination();
        expectSoundLayout();
        const auto finished = layout();
        ASSERT_GE(finished.size(), complete.size());
        expectSameLayout(complete, std::vector<ProxyRecord>(finished.begin(), finished.begin() + complete.size()));
        if (round % 4 == 3)
            expectSameLayout(finished, plainLayout());
        else
            expectSameLayout(finished, recutLayout());
        if (HasFailure())
            FAIL() << "after round " << round;
    }
    EXPECT_GE(editsBehind, 5);
    EXPECT_GE(editsAmong, 5);
}

// With pagination in steps the paragraphs behind an insertion or removal are numbered again
// only when asked: each answers its place, and undo puts the text back where it was.
TEST_F(PaginationTest, ParagraphsNumberedLazilyAnswerTheirPlace)
{
    for (int i = 0; i < 40; ++i)
        paragraph(QStringLiteral("Absatz %1").arg(i));
    document->compose();
    document->setPaginationInSteps(true);
    const QString text = document->getText();
    RUZUndoManager manager(control, 16);
    manager.clear();
    FTParagraph *far = document->getParagraph(30);
    RecordedEdits::placeCaret(manager, document->newInsertionOffset(10, 3));
    RecordedEdits::typeKey(manager, QStringLiteral("\r"), nullptr);
    RecordedEdits::placeCaret(manager, document->newInsertionOffset(5, 0));
    RecordedEdits::deleteKey(manager, false);
    RecordedEdits::placeCaret(manager, document->newInsertionOffset(20, 0));
    RecordedEdits::typeKey(manager, QStringLiteral("\r"), nullptr);
    document->compose();
    EXPECT_EQ(far->getAbsoluteIndex(), 31);
    EXPECT_EQ(document->getParagraph(31), far);
    for (int i = 0; i < document->getParagraphCount(); ++i)
        EXPECT_EQ(document->getParagraph(i)->getAbsoluteIndex(), i);
    manager.undo();
    manager.undo();
    manager.undo();
    document->compose();
    document->finishPagination();
    EXPECT_EQ(far->getAbsoluteIndex(), 30);
    EXPECT_EQ(document->getText(), text);
    expectSoundLayout();
}

// A paragraph that begins a page and now begins the next one carries every later page with
// it: those pages are the same page objects, each one further on, and are not cut again.
TEST_F(PaginationTest, PagesBehindAnInsertedPageMoveAsTheyAre)
{
    for (int i = 0; i < 50; ++i)
        lines(3)->setPageBreak(i > 0);
    document->compose();
    ASSERT_EQ(document->getNumberOfPages(), 50);
    const FTPage *last = document->getPage(49);
    const FTParagraphProxy *lastProxy = last->getParagraph(0);
    FTParagraph *inserted = document->addNewParagraph(document->getParagraph(20));
    inserted->addText(QStringLiteral("neu"), -1);
    inserted->setPageBreak(true);
    document->compose();
    ASSERT_EQ(document->getNumberOfPages(), 51);
    EXPECT_EQ(document->getPage(50), last);
    EXPECT_EQ(last->getParagraph(0), lastProxy);
    expectSoundLayout();
    expectSameLayout(layout(), plainLayout());
}

// Edits at the start, in the middle and at the end of a paragraph of about 10,000 characters
// (one run, longer than the shaper shapes in one piece), as the editor makes them, each undone
// again: after each, composed as the control composes (pages cut in steps), every line and
// page is where composing the whole text again puts it.
TEST_F(PaginationTest, EditsInALongParagraphGiveTheLinesOfAFullComposition)
{
    const QString body = QStringLiteral(
        "Die Neigungskurse des Jahrgangs beginnen in der zweiten Schulwoche. Jede Sch\u00fclerin und jeder "
        "Sch\u00fcler w\u00e4hlt einen Kurs; die Listen h\u00e4ngen im Foyer aus (\u201eAVATAR\u201c, Tofu, Waffel).");
    for (int i = 0; i < 6; ++i)
        paragraph(body);
    FTParagraph *longParagraph = document->getParagraph(3);
    QString rest;
    for (int i = 1; i < 60; ++i)
        rest += QLatin1Char(' ') + body;
    longParagraph->insertString(longParagraph->getLength(), rest);
    for (int i = 0; i < document->getParagraphCount(); ++i) {
        auto &run = dynamic_cast<FTStyleRun &>(*document->getParagraph(i)->getItem(0));
        run.setFont(QStringLiteral("Arial"));
        run.setFontSize(11);
    }
    document->markAllParagraphsDirty();
    document->compose();
    document->setPaginationInSteps(true);
    RUZUndoManager manager(control, 16);
    manager.clear();
    const int index = 3;
    const int length = longParagraph->getLength();
    ASSERT_GT(length, 2 * RunAdvances::longestRange);
    const auto caretAt = [&](int paragraph, int offset) {
        RecordedEdits::placeCaret(manager, document->newInsertionOffset(paragraph, offset));
    };
    // Where in the long paragraph: its start, a word start in its middle, its end.
    const int places[] = {0, (length / 2 / int(body.size() + 1)) * int(body.size() + 1), length};
    struct Edit {
        const char *name;
        std::function<void(int offset)> make;
        int undoSteps = 1;
    };
    const Edit edits[] = {
        // Composed after every key, as the control composes between keys.
        {"typing", [&](int offset) {
             caretAt(index, offset);
             for (const QChar c : QStringLiteral("neu ")) {
                 RecordedEdits::typeKey(manager, QString(c), nullptr);
                 document->compose();
             }
         }},
        {"Backspace in the paragraph", [&](int offset) {
             caretAt(index, std::max(offset, 1));
             RecordedEdits::deleteKey(manager, false);
         }},
        {"Return", [&](int offset) {
             caretAt(index, offset);
             RecordedEdits::typeKey(manager, QStringLiteral("\r"), nullptr);
         }},
        {"Return, then Backspace joining the halves", [&](int offset) {
             caretAt(index, offset);
             RecordedEdits::typeKey(manager, QStringLiteral("\r"), nullptr);
             RecordedEdits::deleteKey(manager, false);
         },
         2},
        {"Backspace joining the paragraph to the one before", [&](int) {
             caretAt(index, 0);
             RecordedEdits::deleteKey(manager, false);
         }},
        {"Backspace joining the next paragraph to it", [&](int) {
             caretAt(index + 1, 0);
             RecordedEdits::deleteKey(manager, false);
         }},
        {"three paragraphs pasted", [&](int offset) {
             const QString xml =
                 document->getXML(document->newInsertionOffset(0, 0), document->newInsertionOffset(3, 0));
             caretAt(index, offset);
             RecordedEdits::paste(manager, xml);
         }},
        {"a range deleted into the next paragraph", [&](int offset) {
             document->selectSegment(document->newInsertionOffset(index, offset),
                                     document->newInsertionOffset(index + 1, 20));
             RecordedEdits::deleteSelection(manager, QStringLiteral("Delete"));
         }},
    };
    const auto expectFullComposition = [&] {
        document->compose();
        document->finishPagination();
        const auto incremental = layout();
        const auto incrementalLines = lineStarts(*document);
        expectSameLayout(incremental, plainLayout());
        EXPECT_EQ(incrementalLines, lineStarts(*document));
        expectSoundLayout();
    };
    for (const Edit &edit : edits) {
        for (const int offset : places) {
            SCOPED_TRACE(testing::Message() << edit.name << " at " << offset);
            edit.make(offset);
            expectFullComposition();
            for (int step = 0; step < edit.undoSteps; ++step) {
                manager.undo();
                expectFullComposition();
            }
            ASSERT_EQ(document->getParagraph(index)->getLength(), length);
            if (HasFailure())
                return;
        }
    }
}

} // namespace
