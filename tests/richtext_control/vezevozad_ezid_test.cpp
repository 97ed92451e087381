/*
 * Drives the editing control inside a real Qt window and reads the results back from the document,
 * the two scroll bars and the raised events. ControlHost supplies the window, the bars and a
 * textChanged counter, and fill() gives it text long enough to scroll or break into pages. Opening
 * the control in page view already raises textChanged once, so tests that count later changes
 * first set the counter to 0. Tests on replaced texts go through setTextAside(), which hands the
 * old text to the caller, who then passes it to letGoOnceDrawn() or putBack(). Tests that need
 * real painting first wait until the window is exposed.
 */
#include "control_host.h"

#include "richtext/model/ft_document.h"
#include "richtext/model/ft_insertion_point.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_paragraph_proxy.h"
#include "platform/freed_memory.h"

#include <QApplication>
#include <QDir>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <QKeyEvent>
#include <QTest>
#include <tuple>
#include <vector>

namespace {

// Screenshots go to this folder when it is set (to look at them).
QString screenshotFolder() { return qEnvironmentVariable("VELORIN_CONTROL_SCREENSHOTS"); }

// Samples one pixel in three in both directions, so a mark narrower than three pixels can be
// missed. Both edges of the rectangle are included, and it must lie inside the image. Alpha plays
// no part, as rgb() compares opaque values, and an empty area gives false.
bool hasColourOtherThan(const QImage &image, const QRect &area, const QColor &colour)
{
    for (int y = area.top(); y <= area.bottom(); y += 3) {
        for (int x = area.left(); x <= area.right(); x += 3) {
            if (image.pixelColor(x, y).rgb() != colour.rgb())
                return true;
        }
    }
    return false;
}

// sendEvent() delivers at once instead of queueing, so the events may live on the stack and the
// effects of the key can be checked as soon as this returns.
void pressKey(QWidget *widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
              const QString &text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(widget, &release);
}

// Every proxy of the document as (paragraph, page, first line, last line, compose position),
// and the line count of every paragraph, once every page is cut.
std::vector<std::tuple<int, int, int, int, double>> finishedLayout(FTDocument &document)
{
    document.finishPagination();
    std::vector<std::tuple<int, int, int, int, double>> records;
    for (int i = 0; i < document.getParagraphCount(); ++i) {
        const FTParagraph *p = document.getParagraph(i);
        // The paragraph's own record is told from those of its proxies by page -1; its line count
        // sits in the field that holds the first line for a proxy.
        records.emplace_back(i, -1, p->getLineCount(), -1, 0.0);
        for (int j = 0; j < p->getProxyItemCount(); ++j) {
            const FTParagraphProxy *proxy = p->getProxyItem(j);
            records.emplace_back(i, proxy->getPage(), proxy->getLineStart(), proxy->getLineEnd(),
                                 proxy->getComposePosition());
        }
    }
    return records;
}

} // namespace

// A text read into the control is laid out as a complete recomposition of it lays it out.
TEST(VezevozadEzid, ReadTextIsLaidOutAsACompleteRecompositionLaysItOut)
{
    ControlHost source;
    source.fill(6);
    const QByteArray rtf = source.control->getDoc()->getRTF();
    ControlHost host;
    host.control->setRTF(rtf);
    FTDocument &document = *host.control->getDoc();
    // Guards against a pass on a trivial text: with few paragraphs the comparison below would say
    // little.
    ASSERT_GT(document.getParagraphCount(), 20);
    const auto read = finishedLayout(document);
    // Paragraphs and pages are both marked, so compose() cannot reuse what reading left behind.
    // The layout after reading has to be recorded before this point.
    document.markAllParagraphsDirty();
    document.markAllPagesDirty();
    document.compose();
    // Compose positions are compared as exact doubles, without a tolerance: both routes must
    // arrive at the same bits.
    EXPECT_EQ(read, finishedLayout(document));
    EXPECT_GT(document.getNumberOfPages(), 1);
}

// The count of 1 in page view comes from opening alone, as nothing has been typed or loaded;
// normal view opens with a count of 0.
TEST(VezevozadEzid, OpensWithOneEmptyParagraphAndRaisesTextChangedOnceInPageView)
{
    ControlHost page(VezevozadEzid::PageView);
    ASSERT_TRUE(page.control->isInitialized());
    EXPECT_EQ(page.control->getDoc()->getParagraphCount(), 1);
    EXPECT_EQ(page.textChanged, 1);
    ControlHost normal(VezevozadEzid::NormalView);
    EXPECT_EQ(normal.textChanged, 0);
}

// The control is never shown here, so it has no document and the setters must work without one. A
// size of -3 reads back as 12, a tab stop of -1 as 0.5, and "smallsystem" as Arial in spite of the
// blanks around it.
TEST(VezevozadEzid, PropertiesAreCheckedWhenAssigned)
{
    VezevozadEzid control;
    control.setDefaultFontSize(-3);
    EXPECT_EQ(control.getDefaultFontSize(), 12);
    control.setDefaultFont(QStringLiteral("  smallsystem "));
    EXPECT_EQ(control.getDefaultFont(), QStringLiteral("Arial"));
    control.setDefaultTabStop(-1);
    EXPECT_DOUBLE_EQ(control.getDefaultTabStop(), 0.5);
    EXPECT_EQ(control.getDoc(), nullptr);
    control.close();   // never opened: nothing happens
}

TEST(VezevozadEzid, ADocumentFromTheHostIsEmptiedAtOpen)
{
    QWidget window;
    auto *control = new VezevozadEzid(&window);
    // The hook has to be set before window.show(), because the document is made when the control
    // opens. It returns two paragraphs, and one empty paragraph is what remains. The window owns
    // the control as its child and deletes it.
    control->NewDocument = [](VezevozadEzid &c) {
        auto document = std::make_unique<FTDocument>(&c, c.BackgroundColor);
        document->addNewParagraph(nullptr);
        document->addNewParagraph(nullptr);
        return document;
    };
    window.show();
    EXPECT_EQ(control->getDoc()->getParagraphCount(), 1);
}

// A text that leaves the control, closed or replaced by one read, gives the memory it freed
// back to the system once the control is done with it, instead of the process keeping it for
// the rest of the session.
TEST(VezevozadEzid, ATextClosedOrReplacedGivesItsFreedMemoryBack)
{
    // Four ways for a text to leave the control. The XML way reads the control's own XML back, so
    // the same text is replaced by a fresh reading of itself; the RTF way does likewise with the
    // RTF saved beforehand.
    const struct {
        const char *way;
        std::function<void(VezevozadEzid &, const QByteArray &rtf)> leave;
    } ways[] = {
        {"closed", [](VezevozadEzid &c, const QByteArray &) { c.close(); }},
        {"replaced by RTF", [](VezevozadEzid &c, const QByteArray &rtf) { c.setRTF(rtf); }},
        {"replaced by XML", [](VezevozadEzid &c, const QByteArray &) { c.setXML(c.getXML()); }},
        {"replaced by plain text", [](VezevozadEzid &c, const QByteArray &) { c.setText(QStringLiteral("Neu")); }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.way);
        ControlHost host;
        host.fill(2);
        const QByteArray rtf = host.control->getDoc()->getRTF();
        // Taken after filling and after writing the RTF, so that only the step under test is
        // counted. The count must rise by exactly one: a second return for the same text would
        // fail too.
        const int before = platform::freedMemoryReturns();
        way.leave(*host.control, rtf);
        EXPECT_EQ(platform::freedMemoryReturns(), before + 1);
    }
}

// A text read where there was none (an empty control, or one whose text was set aside to be let
// go once the new one is drawn) frees only what reading used: that stays for the next read.
TEST(VezevozadEzid, ATextReadInPlaceOfNoneKeepsWhatReadingFreedForTheNextRead)
{
    ControlHost host;
    host.fill(2);
    const QByteArray rtf = host.control->getDoc()->getRTF();
    // From here the control holds no text of its own, and the old one lives in the local variable.
    // The counter is read after this step, so that setRTF() alone is measured.
    SetAsideText old = host.control->setTextAside();
    const int before = platform::freedMemoryReturns();
    host.control->setRTF(rtf);
    EXPECT_EQ(platform::freedMemoryReturns(), before);
    host.control->letGoOnceDrawn(std::move(old));
}

// Longer than any wait for the control's own events, never reached when they come.
constexpr int kLongestWaitMs = 60000;

// Calls `seen` when a key reaches the object watched.
class KeyWatch : public QObject {
public:
    explicit KeyWatch(std::function<void()> seen) : seen_(std::move(seen)) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // An event filter runs before the watched object handles the event, so the callback sees
        // the state at the moment the key arrives, before the control acts on it.
        if (event->type() == QEvent::KeyPress)
            seen_();
        // False passes the event on, so the control still receives the key as if nobody watched.
        return false;
    }

private:
    std::function<void()> seen_;
};

// A text replaced is let go a part at a time once the text in its place is on the screen: a
// key typed right after that paint reaches the control before the text replaced is let go
// whole, and the text goes whole after it.
TEST(VezevozadEzid, AKeyTypedRightAfterTheNewTextIsDrawnDoesNotWaitForTheOldOnesRelease)
{
    ControlHost host;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host.window, kLongestWaitMs));
    VezevozadEzid &control = *host.control;
    // 20000 short lines make a text large enough that letting it go takes several parts, which
    // gives the key a chance to come in between.
    control.setText(QStringLiteral("Zeile\r").repeated(20000));
    control.updateFull();
    // A weak pointer does not keep the paragraph alive, so it expires once the old text has let
    // the paragraph go. That makes the release visible without delaying it.
    const std::weak_ptr<FTParagraph> first = control.getDoc()->getParagraphPtr(0);
    SetAsideText old = control.setTextAside();
    control.getDoc()->setText(QStringLiteral("Neu"));
    control.letGoOnceDrawn(std::move(old));
    control.update(true, true);
    // repaint() paints at once, without waiting for the event loop, so the new text has been drawn
    // before the key is posted below.
    control.repaint();

    // Empty means that no key has come yet, which a plain bool could not tell from "the paragraph
    // was still there".
    std::optional<bool> goneAtTheKey;
    KeyWatch watch([&] { goneAtTheKey = first.expired(); });
    control.installEventFilter(&watch);
    // Posted, not sent: the key has to queue with the control's own events for the order to mean
    // anything. The event queue takes ownership, hence the heap allocation.
    QCoreApplication::postEvent(&control, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return goneAtTheKey.has_value(); }, kLongestWaitMs));
    EXPECT_FALSE(*goneAtTheKey);
    EXPECT_TRUE(QTest::qWaitFor([&] { return first.expired(); }, kLongestWaitMs));
    control.removeEventFilter(&watch);
}

// The page surface each page is drawn on before it is copied to the display goes from the text
// replaced to the text read in its place, and back with a text put back: a load does not make a
// page-sized picture afresh (each of its pages a fault once freed memory went back to the system).
TEST(VezevozadEzid, ATextReadInPlaceOfAnotherIsDrawnOnThePageSurfaceItsDisplayHad)
{
    for (const bool putBack : {false, true}) {
        SCOPED_TRACE(putBack ? "put back" : "read in its place");
        ControlHost host;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host.window, kLongestWaitMs));
        VezevozadEzid &control = *host.control;
        host.fill(1);
        // constBits() gives the address of the pixels without detaching the image, so equal
        // addresses mean that the same buffer is in use. bits() could copy a shared image and
        // spoil the comparison.
        const uchar *surface = control.getDoc()->getClippingPage().constBits();
        ASSERT_NE(surface, nullptr);
        SetAsideText old = control.setTextAside();
        control.getDoc()->setText(QStringLiteral("Neu"));
        // The new text must be drawn before the address is compared, since this is the drawing
        // that uses the surface taken over from the old text.
        control.updateFull();
        EXPECT_EQ(control.getDoc()->getClippingPage().constBits(), surface);
        if (!putBack) {
            control.letGoOnceDrawn(std::move(old));
            continue;
        }
        control.putBack(std::move(old));
        control.updateFull();
        EXPECT_EQ(control.getDoc()->getClippingPage().constBits(), surface);
    }
}

TEST(VezevozadEzid, ZoomIsIgnoredWhenNotPositiveAndInEditView)
{
    ControlHost host;
    host.textChanged = 0;
    // With true as second argument the change raises textChanged; the call with false further down
    // leaves the count at 1. A zoom of 0.5 leaves the display scale at 1.0, while a zoom of 2
    // raises it to 2.0.
    host.control->setScale(0.5, true);
    EXPECT_DOUBLE_EQ(host.control->getScale(), 0.5);
    EXPECT_DOUBLE_EQ(host.control->getDisplayScale(), 1.0);
    EXPECT_EQ(host.textChanged, 1);
    host.control->setScale(2, false);
    EXPECT_DOUBLE_EQ(host.control->getDisplayScale(), 2.0);
    EXPECT_EQ(host.textChanged, 1);
    // NaN is in the list because it compares false with everything, so a test for "zero or less"
    // alone would let it through.
    for (double bad : {0.0, -1.0, std::nan("")})
        host.control->setScale(bad, true);
    EXPECT_DOUBLE_EQ(host.control->getScale(), 2.0);
    EXPECT_EQ(host.textChanged, 1);
    host.control->setScale(1.5, true);
    // Entering edit view puts the zoom of 1.5 back to 1.0 and ignores the 2 that follows. Only
    // after the return to page view does a zoom of 2 take effect.
    host.control->setEditViewMode(0.06);
    EXPECT_DOUBLE_EQ(host.control->getScale(), 1.0);
    host.control->setScale(2, true);
    EXPECT_DOUBLE_EQ(host.control->getScale(), 1.0);
    host.control->setPageViewMode();
    host.control->setScale(2, true);
    EXPECT_DOUBLE_EQ(host.control->getScale(), 2.0);
}

TEST(VezevozadEzid, EditViewWrapsAtTheDisplayWidthAndHidesTheHorizontalBar)
{
    ControlHost host;
    host.control->setEditViewMode(0.06);
    EXPECT_FALSE(host.hBar->isVisibleTo(host.control));
    EXPECT_TRUE(host.vBar->isVisibleTo(host.control));
    // The page width is in inches and the display width in pixels, at 72 to the inch: a display of
    // 720 pixels would give a page 10 inches wide.
    EXPECT_DOUBLE_EQ(host.control->getDoc()->getPageWidth(), host.control->getDisplayWidth() / 72.0);
}

TEST(VezevozadEzid, MarginsAndPageSizeChangeOnlyWhenDifferent)
{
    ControlHost host;
    FTDocument *doc = host.control->getDoc();
    host.textChanged = 0;
    host.control->setMargins(doc->getLeftMargin(), doc->getRightMargin(), doc->getTopMargin(), doc->getBottomMargin());
    // 8.5 by 11 is the size the document already has, so neither this call nor the one with its
    // own margins may raise textChanged.
    host.control->setPageSize(8.5, 11);
    EXPECT_EQ(host.textChanged, 0);
    host.control->setPageSize(8.27, 11.69);
    EXPECT_EQ(host.textChanged, 1);
    EXPECT_DOUBLE_EQ(doc->getPageWidth(), 8.27);
    // The new size goes to the document alone; the control's own PageWidth stays at 8.5.
    EXPECT_DOUBLE_EQ(host.control->PageWidth, 8.5);
}

// With a bar shown, the display loses the bar and one pixel more; with the bars hidden it loses
// two pixels, so 300 by 200 becomes 298 by 198.
TEST(VezevozadEzid, TheDisplayLeavesRoomForTheBarsAndTheBorder)
{
    ControlHost host(VezevozadEzid::PageView, QSize(300, 200));
    const int barWidth = host.vBar->width();
    const int barHeight = host.hBar->height();
    EXPECT_EQ(host.control->getDisplayWidth(), 300 - barWidth - 1);
    EXPECT_EQ(host.control->getDisplayHeight(), 200 - barHeight - 1);
    host.control->showHorizontalScrollbar(false);
    host.control->showVerticalScrollbar(false);
    EXPECT_EQ(host.control->getDisplayWidth(), 298);
    EXPECT_EQ(host.control->getDisplayHeight(), 198);
}

TEST(VezevozadEzid, ScrollBarsMoveTheDisplayAndReportIt)
{
    ControlHost host;
    host.fill(6);
    ASSERT_GT(host.vBar->maximum(), 0);
    std::vector<std::pair<int, int>> moves;
    // The handler receives y before x, and display positions are the negative of the bar value:
    // scrolling to 100 reports (-100, 0). Requests that leave the bar where it is, such as -50 at
    // the top or 100 a second time, report nothing.
    host.control->ScrollChanged = [&](int y, int x) { moves.emplace_back(y, x); };
    host.control->vScrollTo(-50);
    EXPECT_TRUE(moves.empty());
    host.control->vScrollTo(100);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves.back(), std::make_pair(-100, 0));
    host.control->vScrollTo(100);
    EXPECT_EQ(moves.size(), 1u);
    host.control->vScrollTo(host.vBar->maximum() + 1000);
    EXPECT_EQ(host.vBar->value(), host.vBar->maximum());
    host.control->setNormalViewMode();
    host.control->setScale(0.5, true);
    // In normal view below zoom 1 the position counts layout pixels, so a bar value of 100 at zoom
    // 0.5 gives -100 / 0.5 = -200.
    host.vBar->setValue(100);
    EXPECT_EQ(host.control->getYDisplayPosition(), -200);
}

TEST(VezevozadEzid, OneWheelNotchMovesTheBarByFourPixels)
{
    ControlHost host;
    host.fill(4);
    int wheel = 0;
    // The handler gets the raw notch count of 1, not the four pixels, and its true does not keep
    // the bar from moving.
    host.control->MouseWheel = [&](int, int, int, int dy) { wheel = dy; return true; };
    EXPECT_TRUE(host.control->callMouseWheel(10, 10, 0, 1));
    EXPECT_EQ(host.vBar->value(), 4);
    EXPECT_EQ(wheel, 1);
}

TEST(VezevozadEzid, PageDownScrollsOneViewAndTheCaretStays)
{
    ControlHost host;
    host.fill(6);
    const FTInsertionOffset before = host.control->getDoc()->getInsertionPoint()->getOffset();
    host.control->setFocus();
    pressKey(host.control, Qt::Key_PageDown);
    // One view is the display height, but a text with less left to scroll stops at the end of the
    // bar, hence the smaller of the two.
    EXPECT_EQ(host.vBar->value(), std::min(host.control->getDisplayHeight(), host.vBar->maximum()));
    EXPECT_EQ(host.control->getDoc()->getInsertionPoint()->getOffset(), before);
    pressKey(host.control, Qt::Key_PageUp);
    EXPECT_EQ(host.vBar->value(), 0);
}

TEST(VezevozadEzid, CommandShortcutsAreLeftToTheMenus)
{
    ControlHost host;
    KeyInput copy;
    copy.key = QStringLiteral("c");
    copy.command = true;
    // False tells the caller that the key was not used. Escape below is reported as used, yet puts
    // no character into the paragraph.
    EXPECT_FALSE(host.control->callKeyDown(copy));
    KeyInput escape;
    escape.key = QString(QChar(27));
    EXPECT_TRUE(host.control->callKeyDown(escape));
    EXPECT_EQ(host.control->getDoc()->getParagraph(0)->getLength(), 0);
}

TEST(VezevozadEzid, TheHostMayTakeAKeyFirst)
{
    ControlHost host;
    QString taken;
    host.control->KeyDown = [&](const QString &key) { taken = key; return true; };
    KeyInput a;
    a.key = QStringLiteral("a");
    EXPECT_TRUE(host.control->callKeyDown(a));
    EXPECT_EQ(taken, QStringLiteral("a"));
    // Both flags are set even though the handler took the key and the control inserted nothing
    // itself.
    EXPECT_TRUE(host.control->updateFlag);
    EXPECT_TRUE(host.control->scrollToCaretFlag);
}

TEST(VezevozadEzid, PageViewShowsCentredPagesOnTheBackground)
{
    ControlHost host;
    host.fill(3);
    const QImage display = host.control->getDisplayImage();
    const int offset = host.control->xDisplayAlignmentOffset;
    EXPECT_GT(offset, 0);
    // The offset is the left edge of the centred page, so half of it lies in the middle of the
    // background strip beside the page.
    EXPECT_EQ(display.pixelColor(offset / 2, 100).rgb(), host.control->BackgroundColor.rgb());
    // The page is white with text on it.
    const QRect text(offset + 72, 72, 300, 150);
    EXPECT_TRUE(hasColourOtherThan(display, text, Qt::white));
}

TEST(VezevozadEzid, InhibitedUpdatesDrawNothing)
{
    ControlHost host;
    // The return value is the previous state: false on the first call, true on the second. The
    // flag is cleared by hand afterwards, so that an update() which was not held back would show
    // by setting it.
    EXPECT_FALSE(host.control->setInhibitUpdates(true));
    EXPECT_TRUE(host.control->setInhibitUpdates(true));
    host.control->updateFlag = false;
    host.control->update();
    EXPECT_FALSE(host.control->updateFlag);
    host.control->setInhibitUpdates(false);
}

TEST(VezevozadEzid, ScreenshotsInEveryViewAtTwoZooms)
{
    const QString folder = screenshotFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "VELORIN_CONTROL_SCREENSHOTS not set";
    QDir().mkpath(folder);
    struct View { const char *name; int mode; double zoom; };
    // Mode 0 stays in the page view the host opens with, 1 is normal view and 2 edit view. Edit
    // view comes with zoom 1.0 only, since it ignores any other.
    for (const View &v : {View{"page_100", 0, 1.0}, View{"page_75", 0, 0.75}, View{"page_150", 0, 1.5},
                          View{"normal_100", 1, 1.0}, View{"normal_50", 1, 0.5}, View{"edit", 2, 1.0}}) {
        ControlHost host(VezevozadEzid::PageView, QSize(900, 700));
        host.fill(4);
        if (v.mode == 1)
            host.control->setNormalViewMode();
        else if (v.mode == 2)
            host.control->setEditViewMode(0.06);
        host.control->setScale(v.zoom, true);
        host.control->setFocus();
        FTDocument *doc = host.control->getDoc();
        host.control->selectSegment(FTInsertionOffset(doc, 2, 4, false), FTInsertionOffset(doc, 2, 40, false));
        host.control->vScrollTo(40);
        // Lets pending paint and scroll events run before the window is grabbed, so that the
        // picture shows the selection and the scrolled position.
        QApplication::processEvents();
        host.window.grab().save(folder + QStringLiteral("/control_%1.png").arg(QLatin1String(v.name)));
    }
}
