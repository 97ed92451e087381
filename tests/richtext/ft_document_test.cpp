/*
 * Exercises the document as the owner of paragraphs, pages, styles and tab stops. Paragraphs are
 * added through the fixture or addNewParagraph and found again by index, id or identity. Changes
 * leave dirty marks, which compose works off, so the tests on marks depend on whether compose has
 * already run. The style tests compare lookups with a plain walk through the list, and the last
 * tests cover cloning and the mapping between paragraphs and vertical positions on a page.
 */
#include "layout_fixture.h"

#include "richtext/model/ft_character_style.h"
#include "richtext/model/ft_page.h"
#include "richtext/model/ft_paragraph_proxy.h"
#include "richtext/model/ft_paragraph_style.h"

namespace {

class DocumentTest : public LayoutFixture {};

TEST_F(DocumentTest, NewDocumentHasTheDefaultGeometry)
{
    FTDocument fresh(&control, Qt::darkGray);
    // A document built directly starts with neither a paragraph nor a page; deleteAll, in the next
    // test, leaves one of each.
    EXPECT_EQ(fresh.getParagraphCount(), 0);
    EXPECT_EQ(fresh.getNumberOfPages(), 0);
    EXPECT_DOUBLE_EQ(fresh.getResolution(), 72);
    EXPECT_DOUBLE_EQ(fresh.getPageWidth(), 8.5);
    EXPECT_DOUBLE_EQ(fresh.getPageHeight(), 11);
    EXPECT_EQ(fresh.getDisplayMargins(), (DisplayMargins{0.5, 1.0, 0.4, 0.4}));
    EXPECT_EQ(fresh.getPageSpace(), 10);
    EXPECT_EQ(fresh.getPageBackgroundColor(), QColor(255, 255, 255));
    // The margins are taken off the page: 8.5 - 0.4 - 0.4 = 7.7 inches are 554.4 points, and 11 -
    // 0.5 - 1.0 = 9.5 inches are 684.
    EXPECT_DOUBLE_EQ(fresh.getMarginWidth() * 72, 554.4);
    EXPECT_DOUBLE_EQ(fresh.getMarginHeight() * 72, 684);
    EXPECT_FALSE(fresh.isSelected());
}

TEST_F(DocumentTest, DeleteAllLeavesOnePageAndOneEmptyParagraph)
{
    document->deleteAll();
    EXPECT_EQ(document->getNumberOfPages(), 1);
    ASSERT_EQ(document->getParagraphCount(), 1);
    EXPECT_EQ(document->getParagraph(0)->getAbsoluteIndex(), 0);
    EXPECT_EQ(document->getPage(0)->getParagraphCount(), 1);
}

TEST_F(DocumentTest, ParagraphListKeepsIndexesInStep)
{
    FTParagraph *a = paragraph(QStringLiteral("a"));
    FTParagraph *c = paragraph(QStringLiteral("c"));
    // The new paragraph goes in directly behind a, so c moves from index 1 to 2 and its stored
    // index has to follow.
    FTParagraph *b = document->addNewParagraph(a);
    EXPECT_EQ(document->getParagraph(1), b);
    EXPECT_EQ(c->getAbsoluteIndex(), 2);
    EXPECT_EQ(document->findParagraphIndex(c->getId()), 2);
    EXPECT_EQ(document->getParagraphStart(2), 1 + 0);   // paragraph ends are not counted
    // An index on either side of the list gives null, not the nearest paragraph.
    EXPECT_EQ(document->getParagraph(-1), nullptr);
    EXPECT_EQ(document->getParagraph(3), nullptr);
}

// A paragraph starts after the characters of the paragraphs before it; their ends add nothing.
// A paragraph is found by its identity, so one of another document starts after the whole text.
TEST_F(DocumentTest, ParagraphStartCountsItemCharactersOnly)
{
    FTParagraph *first = paragraph(QStringLiteral("abcde"));
    FTParagraph *empty = paragraph(QString());
    FTParagraph *last = paragraph(QStringLiteral("fghijkl"));
    const struct {
        int index;
        // The lengths are 5, 0 and 7. Paragraphs 1 and 2 therefore both start at 5, the index one
        // past the end gives the whole length 12, and -1 gives 0.
        int start;
    } cases[] = {{-1, 0}, {0, 0}, {1, 5}, {2, 5}, {3, 12}};
    for (const auto &c : cases)
        EXPECT_EQ(document->getParagraphStart(c.index), c.start) << "paragraph " << c.index;
    EXPECT_EQ(document->getParagraphStart(*first), 0);
    EXPECT_EQ(document->getParagraphStart(*empty), 5);
    EXPECT_EQ(document->getParagraphStart(*last), 5);

    FTDocument other(&control, QColor(255, 255, 255));
    FTParagraph *stranger = other.addNewParagraph(nullptr);
    // Index 0 exists in both documents. A lookup by index would answer 0 below, so the expected 12
    // shows that the index is not what counts.
    ASSERT_EQ(stranger->getAbsoluteIndex(), 0);
    EXPECT_EQ(document->getParagraphStart(*stranger), 12);
}

TEST_F(DocumentTest, DirtySetHoldsEachIndexOnce)
{
    for (int i = 0; i < 5; ++i)
        paragraph(QStringLiteral("x"));
    // Adding paragraphs marks them, so they are composed first to start from an empty set.
    document->compose();
    EXPECT_FALSE(document->hasDirtyParagraphs());
    document->setDirtyParagraph(-1);
    // Five paragraphs have the indexes 0 to 4; marks for -1 and 5 are dropped, as they would stand
    // for no paragraph.
    document->setDirtyParagraph(5);
    EXPECT_FALSE(document->hasDirtyParagraphs());
    document->getParagraph(2)->makeDirty();
    document->getParagraph(2)->makeDirty();
    EXPECT_TRUE(document->hasDirtyParagraphs());
    document->markAllPagesDirty();
    document->compose();
    EXPECT_FALSE(document->hasDirtyParagraphs());
    EXPECT_FALSE(document->isAllPagesDirty());
    // A page takes 11 * 72 = 792 points and the space below it 10. Position 801 still counts to
    // page 0, and page 1 begins at 802.
    EXPECT_EQ(document->findVisiblePage(801), 0);
    EXPECT_EQ(document->findVisiblePage(802), 1);
}

// Marks left by the paragraphs of a text replaced as a whole would stand for paragraphs of the
// new one (every later insertion moving them on).
TEST_F(DocumentTest, ATextSetAnewKeepsNoMarkOfTheParagraphsItReplaced)
{
    for (int i = 0; i < 5; ++i)
        paragraph(QStringLiteral("x"));
    // Nothing has been composed yet, so all five marks are still there when the text is replaced.
    ASSERT_TRUE(document->isEveryParagraphMarked());
    document->setText(QStringLiteral("y"));
    ASSERT_EQ(document->getParagraphCount(), 1);
    EXPECT_TRUE(document->isEveryParagraphMarked());
}

TEST_F(DocumentTest, StyleRegistries)
{
    auto heading = std::make_shared<FTParagraphStyle>(&control, QStringLiteral("Überschrift"));
    heading->setId(7);
    document->addParagraphStyle(heading);
    EXPECT_EQ(document->getParagraphStyle(7), heading.get());
    // An unknown id falls back to the default paragraph style, whereas the lookup of a character
    // style further down gives null.
    EXPECT_EQ(document->getParagraphStyle(99), document->getDefaultParagraphStyle());
    EXPECT_EQ(document->getParagraphStyle(QStringLiteral("Überschrift")), heading.get());
    EXPECT_TRUE(document->hasParagraphStyle(QStringLiteral("Überschrift")));
    EXPECT_EQ(document->getParagraphStyle(QString()), document->getDefaultParagraphStyle());
    auto emphasis = std::make_shared<FTCharacterStyle>(&control, QStringLiteral("Betont"));
    emphasis->setId(3);
    document->addCharacterStyle(emphasis);
    EXPECT_EQ(document->getCharacterStyle(3), emphasis.get());
    // The name of a character style is found without regard to case.
    EXPECT_EQ(document->getCharacterStyle(QStringLiteral("betont")), emphasis.get());
    EXPECT_EQ(document->getCharacterStyle(4), nullptr);
    EXPECT_EQ(document->getDefaultParagraphStyle()->getId(), 0);
}

// Styles looked up by id follow every change of the list, and of two with one id the first in
// the list's order is found; a copy of the settings finds its own styles.
TEST_F(DocumentTest, AParagraphStyleFoundByIdIsTheFirstOfTheListAsItStands)
{
    // The reference answer: a walk through the list in its present order, with the default style
    // when no id matches. Lookups in the document must agree with it however they are done.
    const auto firstWithId = [](const FTDocument &d, int id) -> FTParagraphStyle * {
        for (const auto &style : d.getParagraphStyles()) {
            if (style->getId() == id)
                return style.get();
        }
        return d.getDefaultParagraphStyle();
    };
    const auto add = [this](const char *name, int id) {
        auto style = std::make_shared<FTParagraphStyle>(&control, QLatin1String(name));
        style->setId(id);
        document->addParagraphStyle(style);
    };
    add("Erste", 5);
    EXPECT_EQ(document->getParagraphStyle(5)->getStyleName(), QStringLiteral("Erste"));
    // Looking up after each addition makes sure that an answer found earlier does not outlive a
    // change of the list.
    for (const char *name : {"Zweite", "Dritte", "Vierte", "Fünfte"}) {
        add(name, 5);
        EXPECT_EQ(document->getParagraphStyle(5), firstWithId(*document, 5));
    }
    add("Andere", 6);
    EXPECT_EQ(document->getParagraphStyle(6)->getStyleName(), QStringLiteral("Andere"));

    RichTextControl other;
    // The copy has to be measured against its own list, since a pointer into the source would be
    // wrong there; the names then tie it back to the source. Id 7 is in neither list and takes the
    // path to the default style.
    const auto copy = document->copyOfSettings(other);
    for (const int id : {5, 6, 7}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(copy->getParagraphStyle(id), firstWithId(*copy, id));
        EXPECT_EQ(copy->getParagraphStyle(id)->getStyleName(), firstWithId(*document, id)->getStyleName());
    }

    // Id 5 was found before, so clearing must also drop what the lookup knew. Replacing the
    // default style then has to change the answer for the missing id.
    document->clearParagraphStyles();
    EXPECT_EQ(document->getParagraphStyle(5), document->getDefaultParagraphStyle());
    auto standard = std::make_shared<FTParagraphStyle>(&control, QStringLiteral("Standard"));
    document->setDefaultParagraphStyle(standard);
    EXPECT_EQ(document->getParagraphStyle(5), standard.get());
}

TEST_F(DocumentTest, DefaultTabStopsAndTheirMergeIntoAParagraph)
{
    const auto &stops = document->getDefaultTabStops();
    // Stops lie 0.5 apart, so the 200th is at 200 * 0.5 = 100.
    ASSERT_EQ(stops.size(), 200u);
    EXPECT_DOUBLE_EQ(stops.front()->getTabStop(), 0.5);
    EXPECT_DOUBLE_EQ(stops.back()->getTabStop(), 100);
    FTParagraph *p = paragraph(QStringLiteral("x"));
    p->addTabStop(1, 2.0);
    const auto &merged = p->getTabStops();
    // The paragraph's own stop at 2.0 displaces the default stops before it, 0.5, 1.0 and 1.5; the
    // defaults go on behind it with 2.5.
    EXPECT_DOUBLE_EQ(merged[0]->getTabStop(), 2.0);
    EXPECT_DOUBLE_EQ(merged[1]->getTabStop(), 2.5);
    p->clearTabStops();
    EXPECT_DOUBLE_EQ(p->getTabStops().front()->getTabStop(), 0.5);
}

TEST_F(DocumentTest, CloneHoldsEqualParagraphsAndCompares)
{
    paragraph(QStringLiteral("eins"));
    paragraph(QStringLiteral("zwei\tdrei"));
    document->setMargins(1, 1, 1, 1);
    RichTextControl other;
    auto copy = document->clone(&other);
    ASSERT_EQ(copy->getParagraphCount(), 2);
    EXPECT_EQ(copy->getParagraph(1)->getAbsoluteIndex(), 1);
    EXPECT_EQ(document->operator_compare(*copy), 0);
    // The copy has the default margin and not the 1 passed to setMargins, and the comparison above
    // still gave 0.
    EXPECT_DOUBLE_EQ(copy->getLeftMargin(), 0.4);
    copy->removeParagraph(1);
    // The source now has one paragraph more than its copy, and the result is -1 all the same, so
    // the sign does not tell which is longer.
    EXPECT_EQ(document->operator_compare(*copy), -1);
    EXPECT_TRUE(document->dump().contains(QStringLiteral("Paragraph index: 1")));
}

TEST_F(DocumentTest, NormalViewPageFindsProxiesByBucket)
{
    NormalViewDocument normal;
    normal.addParagraphs(59, QStringLiteral("Absatz %1"));
    FTDocument &doc = normal.doc;
    FTPage *page = doc.getPage(0);
    // The document already held one paragraph before the 59 were added.
    ASSERT_EQ(page->getParagraphCount(), 60);
    const int top = int(doc.getTopMargin() * 72);
    // The page counts positions from below the top margin while a paragraph's own position
    // includes it, hence the added top. The indexes take in both ends and three neighbours in
    // between.
    for (int i : {0, 1, 24, 25, 26, 59})
        EXPECT_EQ(page->findParagraphPosition(i) + top, int(page->getParagraph(i)->getYPosition())) << i;
    // One unit below the top of paragraph 30 is inside it, so the way back must give 30 again.
    const int y = page->findParagraphPosition(30) + 1;
    EXPECT_EQ(page->findParagraphIndex(y), 30);
    // Positions above the first or below the last paragraph are held to the ends of the list.
    EXPECT_EQ(page->findParagraphIndex(-5), 0);
    EXPECT_EQ(page->findParagraphIndex(1000000), 59);
}

} // namespace
