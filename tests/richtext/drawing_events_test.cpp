/*
 * Draws laid-out pages onto surfaces that record each call as text, and checks which host events
 * are raised, in what order and with which arguments. A typical test sets up the page, adds
 * paragraphs, composes the document, puts handlers and settings on the control and then draws,
 * since drawing works on the lines and pages that composing made. The shared handlers keep what
 * they hear in vectors on the fixture and paint marks in known colours, so a mark's index among
 * the recorded calls tells when its handler ran. The last test paints real images instead and runs
 * only when a folder is given.
 */
#include "layout_fixture.h"
#include "sample_document.h"

#include "richtext/model/ft_insertion_point.h"
#include "richtext/model/ft_page.h"
#include "richtext/model/ft_paragraph_proxy.h"
#include "platform/graphics.h"

#include <QDir>
#include <QPainter>

#include <vector>

namespace {

// What the host heard from one DrawLine event, and how many calls the surface held then.
struct DrawLineHeard {
    // The fields stand in the order of the event's arguments, because listenToDrawLine() fills the
    // struct by position. The count it adds itself comes last.
    FTParagraphProxy *proxy;
    FTLine *line;
    platform::Graphics *g;
    bool drawBeforeSpace;
    int firstIndent;
    int page;
    double x;
    double y;
    int left;
    int right;
    int alignment;
    bool printing;
    double printScale;
    int callsBefore;
};

// What the host heard from one PrePageDraw or PostPageDraw event.
struct PageEventHeard {
    // Tells the two events apart, "pre" or "post", as both handlers push into the same vector.
    QString event;
    platform::Graphics *g;
    FTPage *page;
    bool printing;
    double printScale;
    // Read while the event runs, so that a test can still check the size of a surface it does not
    // hold itself. The pointer g is only compared afterwards.
    double surfaceWidth;
};

// A page object of the host's own kind.
class HostPage : public FTPage {
public:
    using FTPage::FTPage;
};

// The handlers set here capture the fixture and only append to its vectors. A test that draws a
// second time has to clear the vector first, or its counts and indexes would include the earlier
// events.
class DrawingEventsTest : public LayoutFixture {
protected:
    // A text area 144 points (24 characters) wide, 18 points from the page's left edge and
    // 36 from its top.
    void setUpPage()
    {
        // Sizes are in inches at 72 points each: 2.5 by 11 gives the 180 by 792 points that the
        // tests use for a surface at scale 1.
        document->setPageSize(2.5, 11);
        // The margins leave 180 - 2 * 18 = 144 points of width and 792 - 2 * 36 = 720 of height.
        // The margin guide lies 2 outside that area on each side, hence the "rect 16 34 148 724"
        // expected below.
        document->setMargins(0.25, 0.25, 0.5, 0.5);
    }

    // Hears both page events; PrePageDraw paints a mark under the page's content and
    // PostPageDraw one over it.
    void listenToPageEvents()
    {
        control.PrePageDraw = [this](platform::Graphics &g, FTPage &page, bool printing, double printScale) {
            pageEvents.push_back({QStringLiteral("pre"), &g, &page, printing, printScale, g.width()});
            g.setForeColor(QColor(255, 0, 0));
            g.fillRect(0, 0, 5, 5);
        };
        control.PostPageDraw = [this](platform::Graphics &g, FTPage &page, bool printing, double printScale) {
            pageEvents.push_back({QStringLiteral("post"), &g, &page, printing, printScale, g.width()});
            g.setForeColor(QColor(0, 255, 0));
            g.fillRect(0, 0, 5, 5);
        };
    }

    void listenToDrawLine()
    {
        control.DrawLine = [this](FTParagraphProxy *proxy, FTLine &line, platform::Graphics &g, bool drawBeforeSpace,
                                  int firstIndent, int page, double x, double y, int left, int right, int alignment,
                                  bool printing, double printScale) {
            // The cast is unchecked, so this handler may only hear drawings made straight onto a
            // RecordingGraphics. The size taken here is also the index that the next recorded call
            // will get.
            const int before = static_cast<int>(static_cast<platform::RecordingGraphics &>(g).calls().size());
            lines.push_back({proxy, &line, &g, drawBeforeSpace, firstIndent, page, x, y, left, right, alignment,
                             printing, printScale, before});
        };
    }

    // Matches from the first character, so "rect " finds outlines and leaves out the "fillrect"
    // calls. The calls found keep the order in which they were drawn.
    static QStringList callsStarting(const platform::RecordingGraphics &g, const QString &prefix)
    {
        QStringList found;
        for (const QString &call : g.calls()) {
            if (call.startsWith(prefix))
                found << call;
        }
        return found;
    }

    // For what stands inside a call, such as the quoted text after the coordinates, when the start
    // of the call is not known beforehand.
    static QStringList callsContaining(const platform::RecordingGraphics &g, const QString &part)
    {
        QStringList found;
        for (const QString &call : g.calls()) {
            if (call.contains(part))
                found << call;
        }
        return found;
    }

    std::vector<PageEventHeard> pageEvents;
    std::vector<DrawLineHeard> lines;
};

// These must spell exactly what the surface records for the fills in listenToPageEvents(). Both
// marks cover the same corner, so only the colour tells which event painted them.
const QString kPreMark = QStringLiteral("fillrect 0 0 5 5 #ff0000");
const QString kPostMark = QStringLiteral("fillrect 0 0 5 5 #00ff00");
const QString kPilcrow = QString(QChar(0x00B6));

TEST_F(DrawingEventsTest, DrawLineIsRaisedBeforeEveryLineWithTheArgumentsOfItsDrawing)
{
    setUpPage();
    FTParagraph *p = paragraph(QStringLiteral("aaaa bbbb cccc dddd eeee ffff"));
    // Twelve points are two characters, which leaves 132 points or 22 characters on the first
    // line. "aaaa bbbb cccc dddd" takes 19 and fits; with " eeee" it would be 24, so the text
    // breaks there and gives two lines.
    p->setFirstIndent(12 / 72.0);
    FTParagraph *q = paragraph(QStringLiteral("zz"));
    document->compose();
    ASSERT_EQ(p->getLineCount(), 2);
    listenToDrawLine();
    platform::RecordingGraphics g(180, 792);
    document->drawPage(g, 0, 1.0, false);

    // Two lines of p and one of q. This has to stop the test on failure, as the entries are
    // indexed from here on.
    ASSERT_EQ(lines.size(), 3u);
    const DrawLineHeard &first = lines[0];
    EXPECT_EQ(first.proxy, p->getProxyItem(0));
    EXPECT_EQ(first.line, p->getLine(0));
    EXPECT_EQ(first.g, &g);
    EXPECT_FALSE(first.drawBeforeSpace);   // the page's first proxy
    EXPECT_EQ(first.firstIndent, 12);
    EXPECT_EQ(first.page, 0);
    // The event hears x before the first indent; the line is drawn 12 points further right.
    EXPECT_DOUBLE_EQ(first.x, 18);
    // 18 for the left margin plus the indent of 12. The event passes the two numbers separately,
    // as x and firstIndent.
    EXPECT_EQ(p->getLine(0)->getXPos(), 30);
    EXPECT_DOUBLE_EQ(first.y, 36);
    EXPECT_EQ(first.left, 18);
    EXPECT_EQ(first.right, 162);
    EXPECT_EQ(first.alignment, 1);
    EXPECT_FALSE(first.printing);
    EXPECT_DOUBLE_EQ(first.printScale, 1.0);

    EXPECT_EQ(lines[1].line, p->getLine(1));
    EXPECT_DOUBLE_EQ(lines[1].x, 18);
    // Lines follow each other without a gap here: each y heard is the bottom of the line before,
    // across the paragraph break as well.
    EXPECT_DOUBLE_EQ(lines[1].y, p->getLine(0)->getBottom());
    EXPECT_EQ(lines[2].proxy, q->getProxyItem(0));
    EXPECT_TRUE(lines[2].drawBeforeSpace);
    EXPECT_DOUBLE_EQ(lines[2].y, p->getLine(1)->getBottom());

    // Each event comes before its line's text, and after the text of the line before.
    for (int i = 0; i < 3; ++i) {
        const FTLine *line = lines[i].line;
        // The trailing space closes the y coordinate, so that a y of 3 could not match a call at
        // 36.
        const QString text = QStringLiteral("text %1 %2 ").arg(line->getXPos()).arg(line->getYPos());
        int at = -1;
        for (int k = 0; k < g.calls().size() && at < 0; ++k)
            at = g.calls()[k].startsWith(text) ? k : -1;
        ASSERT_GE(at, 0) << i;
        // Equal is allowed: with 4 calls recorded at the event, the line's text may be the very
        // next one, at index 4.
        EXPECT_LE(lines[i].callsBefore, at) << i;
        if (i > 0) {
            EXPECT_GT(lines[i].callsBefore, lines[i - 1].callsBefore) << i;
        }
    }
}

TEST_F(DrawingEventsTest, WhatADrawLineHandlerPaintsLiesUnderTheLineThatIsStillDrawn)
{
    setUpPage();
    paragraph(QStringLiteral("abc"));
    document->compose();
    // The handler paints from the x and y it is given and draws no text, so the "abc" found below
    // can only come from the document's own drawing.
    control.DrawLine = [](FTParagraphProxy *, FTLine &, platform::Graphics &g, bool, int, int, double x, double y,
                          int, int, int, bool, double) {
        g.setForeColor(QColor(255, 255, 0));
        g.fillRect(x, y, 20, 10);
    };
    platform::RecordingGraphics g(180, 792);
    document->drawPage(g, 0, 1.0, false);
    // indexOf() answers -1 when the call is missing, which is why the mark is checked for being
    // there before its place is compared.
    const int mark = static_cast<int>(g.calls().indexOf(QStringLiteral("fillrect 18 36 20 10 #ffff00")));
    const QStringList texts = callsContaining(g, QStringLiteral("\"abc\""));
    ASSERT_GE(mark, 0);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_GT(g.calls().indexOf(texts.first()), mark);
}

TEST_F(DrawingEventsTest, PageEventsFrameThePageContentAndTheMarginGuides)
{
    setUpPage();
    control.ShowMarginGuides = true;
    paragraph(QStringLiteral("abc"));
    paragraph(QStringLiteral("def"));
    document->compose();
    listenToPageEvents();
    platform::RecordingGraphics g(180, 792);
    document->drawPage(g, 0, 1.0, false);

    // Background, PrePageDraw, the lines, the margin guide, PostPageDraw.
    const QStringList &calls = g.calls();
    // The checks below reach the first two calls and the last two by index, and at least one call
    // for the content has to lie between them.
    ASSERT_GE(calls.size(), 5);
    EXPECT_TRUE(calls[0].startsWith(QStringLiteral("fillrect 0 0 180 792"))) << calls[0].toStdString();
    EXPECT_EQ(calls[1], kPreMark);
    EXPECT_EQ(calls[calls.size() - 2], QStringLiteral("rect 16 34 148 724 w1 #cacaca"));
    EXPECT_EQ(calls.last(), kPostMark);
    // value(0) answers an empty string when no call holds the text. indexOf() then gives -1, and
    // the comparisons below fail instead of the test reading past the end of a list.
    const int abc = static_cast<int>(calls.indexOf(callsContaining(g, QStringLiteral("\"abc\"")).value(0)));
    const int def = static_cast<int>(calls.indexOf(callsContaining(g, QStringLiteral("\"def\"")).value(0)));
    EXPECT_GT(abc, 1);
    EXPECT_GT(def, abc);
    EXPECT_LT(def, calls.size() - 2);

    ASSERT_EQ(pageEvents.size(), 2u);
    for (const PageEventHeard &heard : pageEvents) {
        EXPECT_EQ(heard.g, &g);
        EXPECT_EQ(heard.page, document->getPage(0));
        EXPECT_FALSE(heard.printing);
        EXPECT_DOUBLE_EQ(heard.printScale, 1.0);
    }

    // At a display scale of 2 the host still hears a scale of 1 on screen; the guide grows.
    pageEvents.clear();
    // Twice the page's 180 by 792 points, to match the display scale of 2. The text area becomes
    // 36, 72, 288 by 1440, while the distance of 2 to the guide and its line width of 1 stay as
    // they are: 34, 70, 292 by 1444.
    platform::RecordingGraphics big(360, 1584);
    document->drawPage(big, 0, 2.0, false);
    ASSERT_EQ(pageEvents.size(), 2u);
    EXPECT_DOUBLE_EQ(pageEvents[0].printScale, 1.0);
    EXPECT_EQ(big.calls()[big.calls().size() - 2], QStringLiteral("rect 34 70 292 1444 w1 #cacaca"));
}

TEST_F(DrawingEventsTest, MarginGuidesFollowTheSettingAndTheirColour)
{
    setUpPage();
    paragraph(QStringLiteral("abc"));
    document->compose();
    platform::RecordingGraphics off(180, 792);
    document->drawPage(off, 0, 1.0, false);
    // Nothing has touched the setting yet, so this also holds its default to off.
    EXPECT_TRUE(callsStarting(off, QStringLiteral("rect ")).isEmpty());

    control.ShowMarginGuides = true;
    control.marginGuideColor = QColor(0x12, 0x34, 0x56);
    platform::RecordingGraphics on(180, 792);
    document->drawPage(on, 0, 1.0, false);
    EXPECT_EQ(callsStarting(on, QStringLiteral("rect ")), QStringList{QStringLiteral("rect 16 34 148 724 w1 #123456")});
}

TEST_F(DrawingEventsTest, APageWithoutProxiesStillGetsBothEventsAndItsGuide)
{
    setUpPage();
    control.ShowMarginGuides = true;
    listenToPageEvents();
    // Made directly and not added to the document, so it has no proxies. Its guide still follows
    // the margins set on the document above.
    FTPage empty(&control);
    platform::RecordingGraphics g(180, 792);
    empty.drawPageViewMode(g, nullptr, false, 1.0);
    // The whole list is compared: no background fill comes first, unlike in drawPage(), and
    // nothing else is drawn between the marks and the guide.
    EXPECT_EQ(g.calls(), (QStringList{kPreMark, QStringLiteral("rect 16 34 148 724 w1 #cacaca"), kPostMark}));
    ASSERT_EQ(pageEvents.size(), 2u);
    EXPECT_EQ(pageEvents[0].page, &empty);
}

TEST_F(DrawingEventsTest, OnTheDisplayEachVisiblePageRaisesItsEventsOnTheClippingPage)
{
    control.setDefaultFont(QStringLiteral("Arial"));
    document->clearParagraphs();
    sample::fill(*document, control, 6);
    document->compose();
    ASSERT_GE(document->getNumberOfPages(), 3);
    listenToPageEvents();
    // The new zoom is followed by scale() and another compose(), so that the pages are laid out
    // for it before they are drawn.
    control.zoom = 2.0;
    document->scale();
    document->compose();
    platform::RecordingGraphics display(1400, 1600);
    // Scrolled into page 1; at zoom 2 the stride is 1594, so pages 1 and 2 show.
    document->draw(display, 0, -2000, 1400, 1600);
    // The view covers 2000 to 3600. Page 0 has ended by 1594 and raises nothing; page 1 runs from
    // there to about 3188, where page 2 begins, so two pages raise two events each.
    ASSERT_EQ(pageEvents.size(), 4u);
    const QStringList order{QStringLiteral("pre"), QStringLiteral("post"), QStringLiteral("pre"), QStringLiteral("post")};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(pageEvents[i].event, order[i]) << i;
        // i / 2 pairs the events: 0 and 1 belong to page 1, 2 and 3 to page 2. Each page finishes
        // before the next one starts.
        EXPECT_EQ(pageEvents[i].page, document->getPage(1 + i / 2)) << i;
        EXPECT_NE(pageEvents[i].g, &display) << i;
        // The clipping page: one page at the display scale.
        EXPECT_DOUBLE_EQ(pageEvents[i].surfaceWidth, 1224) << i;
        EXPECT_FALSE(pageEvents[i].printing) << i;
        EXPECT_DOUBLE_EQ(pageEvents[i].printScale, 1.0) << i;
    }
    // The marks went into the page pictures, never straight onto the display.
    EXPECT_FALSE(display.calls().contains(kPreMark));
    EXPECT_FALSE(display.calls().contains(kPostMark));
}

TEST_F(DrawingEventsTest, PrintingRaisesTheEventsWithThePrinterScaleAndShowsNoScreenMarks)
{
    setUpPage();
    control.ShowMarginGuides = true;
    control.ShowPilcrows = true;
    control.showInvisibles = true;
    paragraph(QStringLiteral("abc"));
    paragraph(QStringLiteral("def"));
    document->compose();
    listenToPageEvents();
    listenToDrawLine();
    platform::RecordingGraphics printer(360, 1584);
    // The printer's 360 by 1584 are twice the page's 180 by 792, in keeping with the print scale
    // of 2 that the handlers are expected to hear.
    PrinterSetup setup{144, 360, 1584, 360, 1584, 0, 0};
    document->print(printer, setup, 0, 0, {});

    ASSERT_EQ(pageEvents.size(), 2u);
    for (const PageEventHeard &heard : pageEvents) {
        EXPECT_EQ(heard.g, &printer);
        EXPECT_TRUE(heard.printing);
        EXPECT_DOUBLE_EQ(heard.printScale, 2.0);
    }
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].printing);
    EXPECT_DOUBLE_EQ(lines[0].printScale, 2.0);
    // One call comes before the PrePageDraw mark, as when the page is drawn on screen.
    EXPECT_EQ(printer.calls()[1], kPreMark);
    EXPECT_EQ(printer.calls().last(), kPostMark);
    // Guides, pilcrows and invisibles were all switched on above, so these empty lists show that
    // printing leaves them out whatever the settings say.
    EXPECT_TRUE(callsStarting(printer, QStringLiteral("rect ")).isEmpty());
    EXPECT_TRUE(callsContaining(printer, kPilcrow).isEmpty());
}

TEST_F(DrawingEventsTest, PilcrowsShowOnlyWithTheSettingAndMarkSelectedParagraphEnds)
{
    // The table comes down to two rules. The mark shows when ShowPilcrows is on and either the
    // invisibles are shown or the paragraph's end is selected. The band depends on the selection
    // alone, and focus chooses its colour.
    struct Case {
        bool showPilcrows;
        bool showInvisibles;
        bool selected;
        bool focus;
        bool mark;
        QString band;   // the fill of the highlight band; empty: none
    };
    const QString grey = QStringLiteral("#dadada");
    const QString highlight = control.highlightColor().name();
    const Case cases[] = {
        {false, false, false, false, false, QString()},
        {false, true, false, false, false, QString()},
        {true, false, false, false, false, QString()},
        {true, true, false, false, true, QString()},
        {false, false, true, false, false, grey},
        {true, false, true, false, true, grey},
        {true, false, true, true, true, highlight},
    };
    setUpPage();
    FTParagraph *p = paragraph(QStringLiteral("abc"));
    FTParagraph *last = paragraph(QStringLiteral("def"));
    document->compose();
    for (const Case &c : cases) {
        const QString name = QStringLiteral("pilcrows %1 invisibles %2 selected %3 focus %4")
                                 .arg(c.showPilcrows).arg(c.showInvisibles).arg(c.selected).arg(c.focus);
        control.ShowPilcrows = c.showPilcrows;
        control.showInvisibles = c.showInvisibles;
        control.focusState = c.focus;
        // Both paragraphs get the same state, so that the last one would show a second mark if it
        // were treated like the first.
        p->selectPilcrow = c.selected;
        last->selectPilcrow = c.selected;
        platform::RecordingGraphics g(180, 792);
        document->drawPage(g, 0, 1.0, false);
        // "abc" is three characters of 6 points from 18, so the mark stands at x 36. Comparing the
        // full list also proves that there is no second mark.
        const QStringList marks = callsContaining(g, kPilcrow);
        // Right after "abc", on the first line's baseline, in the invisibles colour; never on
        // the document's last paragraph.
        const QString expected = QStringLiteral("text 36 %1 \"%2\" Arial 10 #526aff").arg(p->getLine(0)->getYPos()).arg(kPilcrow);
        EXPECT_EQ(marks, c.mark ? QStringList{expected} : QStringList()) << name.toStdString();
        // The first 36 is the x just after "abc", the second the top of the first line. Fills at
        // other places, such as the page background, do not match.
        const QStringList bands = callsStarting(g, QStringLiteral("fillrect 36 36 "));
        if (c.band.isEmpty()) {
            EXPECT_TRUE(bands.isEmpty()) << name.toStdString();
        } else {
            ASSERT_EQ(bands.size(), 1) << name.toStdString();
            EXPECT_TRUE(bands.first().endsWith(c.band)) << bands.first().toStdString();
        }
    }
}

TEST_F(DrawingEventsTest, TheCaretIsDrawnInTheCaretColourWhenItMayShow)
{
    setUpPage();
    FTParagraph *p = paragraph(QStringLiteral("abc"));
    paragraph(QStringLiteral("def"));
    document->compose();
    FTInsertionPoint *ip = document->getInsertionPoint();
    ip->setInsertionPoint(p, 1, true, false);
    ip->findProxy();
    // Switches the caret on before each drawing, so that what comes back depends only on focus,
    // colour, read-only state and selection, and not on what an earlier drawing left.
    const auto caretLines = [&] {
        ip->setCaretState(true);
        platform::RecordingGraphics g(180, 792);
        document->drawPage(g, 0, 1.0, false);
        return callsStarting(g, QStringLiteral("line "));
    };

    EXPECT_TRUE(caretLines().isEmpty());   // no focus
    control.focusState = true;
    const QStringList black = caretLines();
    ASSERT_EQ(black.size(), 1);
    // One character (6 points) into the line that starts at 18.
    EXPECT_TRUE(black.first().startsWith(QStringLiteral("line 24 "))) << black.first().toStdString();
    // With no caret colour set, the recorded line ends at its width. Setting one only adds the
    // colour at the end, as the next comparison shows.
    EXPECT_TRUE(black.first().endsWith(QStringLiteral(" w1"))) << black.first().toStdString();

    control.CaretColor = QColor(0xCC, 0x00, 0x33);
    const QStringList coloured = caretLines();
    ASSERT_EQ(coloured.size(), 1);
    EXPECT_EQ(coloured.first(), black.first() + QStringLiteral(" #cc0033"));

    control.readOnly = true;
    EXPECT_TRUE(caretLines().isEmpty());
    // Taken back so that only the selection can hide the caret in the last check.
    control.readOnly = false;
    document->selectSegment(0, 0, 0, 2);
    EXPECT_TRUE(caretLines().isEmpty());
}

TEST_F(DrawingEventsTest, NewPageGivesTheFirstPageAndPaginationAddsPlainOnes)
{
    int asked = 0;
    // Counts how often the host is asked. The distinct HostPage type lets dynamic_cast tell the
    // host's page from a plain one later.
    control.NewPage = [&]() -> std::unique_ptr<FTPage> {
        ++asked;
        return std::make_unique<HostPage>(&control);
    };
    document->deleteAll();
    // deleteAll() asks for the page at once, without waiting for a compose(), and leaves the
    // document with one page and one empty-handed start for new text: a single paragraph.
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(document->getNumberOfPages(), 1);
    FTPage *first = document->getPage(0);
    EXPECT_NE(dynamic_cast<HostPage *>(first), nullptr);
    EXPECT_EQ(first->getAbsolutePage(), 0);
    EXPECT_EQ(first->doc, document.get());
    EXPECT_EQ(first->parentControl, &control);
    EXPECT_EQ(first->getParagraphCount(), 1);

    for (int i = 0; i < 150; ++i)
        paragraph(QStringLiteral("Absatz %1").arg(i));
    document->compose();
    ASSERT_GE(document->getNumberOfPages(), 2);
    // Composing added pages without asking the host again, and page 0 is still the same object, so
    // a host may keep its own page through a new layout.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(document->getPage(0), first);
    for (int i = 1; i < document->getNumberOfPages(); ++i)
        EXPECT_EQ(dynamic_cast<HostPage *>(document->getPage(i)), nullptr) << i;

    // A host that answers no page gets a plain one.
    control.NewPage = [&]() -> std::unique_ptr<FTPage> {
        ++asked;
        return nullptr;
    };
    document->deleteAll();
    EXPECT_EQ(asked, 2);
    ASSERT_EQ(document->getNumberOfPages(), 1);
    EXPECT_EQ(dynamic_cast<HostPage *>(document->getPage(0)), nullptr);
    EXPECT_EQ(document->getPage(0)->getAbsolutePage(), 0);
}

TEST_F(DrawingEventsTest, NormalViewRaisesTheEventsAndFramesTheLongPage)
{
    struct Case {
        int paragraphs;
        int y;        // scroll offset
        // -1: the top margin in points less 2. The scrolled case gives its own number instead.
        int frameTop;
        int frameHeight;   // -1: the content's length + 4
    };
    // A short document shows its whole frame; a long one scrolled past the top margin keeps
    // the frame's hidden ends just outside the 600-point display.
    const Case cases[] = {{3, 0, -1, -1}, {150, -500, -3, 606}};
    // In the scrolled case the frame runs from -3 to -3 + 606 = 603. Both its ends lie outside the
    // 600 points of the surface, and only its sides can be seen.
    for (const Case &c : cases) {
        // Each case gets a document and control of its own, apart from the fixture's, so no scroll
        // offset or setting carries over.
        NormalViewDocument normal;
        normal.control.ShowMarginGuides = true;
        normal.addParagraphs(c.paragraphs, QStringLiteral("Absatz %1"));
        FTDocument &doc = normal.doc;
        std::vector<QString> heard;
        normal.control.PrePageDraw = [&](platform::Graphics &, FTPage &page, bool printing, double scale) {
            heard.push_back(QStringLiteral("pre %1 %2 %3").arg(page.getAbsolutePage()).arg(printing).arg(scale));
        };
        normal.control.PostPageDraw = [&](platform::Graphics &, FTPage &page, bool printing, double scale) {
            heard.push_back(QStringLiteral("post %1 %2 %3").arg(page.getAbsolutePage()).arg(printing).arg(scale));
        };
        platform::RecordingGraphics g(612, 600);
        doc.getPage(0)->drawNormalViewMode(g, c.y, nullptr);
        // One page holds all the text in this view, so even 150 paragraphs give a single pair of
        // events, both for page 0.
        EXPECT_EQ(heard, (std::vector<QString>{QStringLiteral("pre 0 0 1"), QStringLiteral("post 0 0 1")}));
        const int left = int(doc.getLeftMargin() * 72);
        const int top = c.frameTop != -1 ? c.frameTop : int(doc.getTopMargin() * 72) - 2;
        const int height = c.frameHeight != -1 ? c.frameHeight : doc.getPageHeightLength() + 4;
        EXPECT_EQ(callsStarting(g, QStringLiteral("rect ")),
                  QStringList{QStringLiteral("rect %1 %2 %3 %4 w1 #cacaca")
                                  .arg(left - 2)
                                  .arg(top)
                                  .arg(int(doc.getMarginWidth() * 72) + 4)
                                  .arg(height)})
            << c.paragraphs;

        // Drawn on the display, through the clipping page, the events come once.
        heard.clear();
        // Cleared just above, so the count is that of this drawing alone. It would be higher if
        // drawing through the clipping page raised the events again.
        platform::RecordingGraphics display(612, 600);
        doc.draw(display, 0, c.y, 612, 600);
        EXPECT_EQ(heard.size(), 2u);
        normal.control.ShowMarginGuides = false;
        platform::RecordingGraphics without(612, 600);
        doc.getPage(0)->drawNormalViewMode(without, c.y, nullptr);
        EXPECT_TRUE(callsStarting(without, QStringLiteral("rect ")).isEmpty());
    }
}

// Pages drawn with each setting, to look at: set VELORIN_LAYOUT_SCREENSHOTS to a folder.
TEST_F(DrawingEventsTest, ScreenshotsOfEachSetting)
{
    // Read first, so that without a folder the test ends before it lays out or draws anything.
    const QString folder = qEnvironmentVariable("VELORIN_LAYOUT_SCREENSHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "VELORIN_LAYOUT_SCREENSHOTS not set";
    control.setDefaultFont(QStringLiteral("Arial"));
    document->clearParagraphs();
    sample::fill(*document, control, 1);
    document->compose();
    FTInsertionPoint *ip = document->getInsertionPoint();
    ip->setInsertionPoint(document->getParagraph(1), 4, true, false);
    ip->findProxy();
    control.PostPageDraw = [](platform::Graphics &g, FTPage &page, bool, double) {
        g.setTextFont(QStringLiteral("Arial"));
        g.setTextSize(9);
        g.setForeColor(QColor(90, 90, 90));
        g.drawString(QStringLiteral("Seite %1").arg(page.getAbsolutePage() + 1), 280, 770);
    };
    const auto shoot = [&](const QString &name) {
        ip->setCaretState(true);
        const double scale = 1.5;
        QImage image(int(document->getPageWidthLength() * scale), int(document->getPageHeightLength() * scale),
                     QImage::Format_ARGB32);
        // 2835 dots per metre are 72 per inch, so a font size in points comes out as the same
        // number of units, which the painter's scale then enlarges.
        image.setDotsPerMeterX(2835);
        image.setDotsPerMeterY(2835);
        QPainter painter(&image);
        platform::PainterGraphics g(&painter, document->getPageWidthLength(), document->getPageHeightLength(), scale);
        // The scale here stays 1.0 because g already enlarges by 1.5; giving it in both places
        // would enlarge the page twice.
        document->drawPage(g, 0, 1.0, false);
        // Ends the painting before the image is saved, so that the file holds everything drawn.
        painter.end();
        image.save(QDir(folder).filePath(name));
    };
    shoot(QStringLiteral("settings-plain.png"));
    control.ShowPilcrows = true;
    control.showInvisibles = true;
    shoot(QStringLiteral("settings-pilcrows.png"));
    // Each setting is taken back before the next picture, so that every file shows one setting by
    // itself.
    control.ShowPilcrows = false;
    control.showInvisibles = false;
    control.ShowMarginGuides = true;
    shoot(QStringLiteral("settings-margin-guides.png"));
    control.ShowMarginGuides = false;
    control.focusState = true;
    control.CaretColor = QColor(230, 0, 0);
    shoot(QStringLiteral("settings-caret.png"));
}

} // namespace
