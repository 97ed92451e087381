/*
 * Tests the print preview at three levels: the pure layout arithmetic, the global page list with
 * its rendering, and the dialog itself driven by synthetic clicks and keys. The dialog tests share
 * global state, so SetUp resets it and records three pages, and TearDown deletes whatever window
 * is left and drops the print handler. A test that runs the dialog modally queues its action on a
 * zero timer first, because ShowModal() returns only after the dialog has closed.
 */
#include "sample_printout.h"

#include "core/globals.h"
#include "widgets/auto_button.h"
#include "widgets/preview_pages.h"
#include "widgets/print_preview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(PreviewLayout, OpensAsWideAsThePageWhereTheScreenAllows)
{
    struct Case {
        int pageWidth;
        QSize screen;
        QSize window;
    };
    // The expected height is the screen height less 180 in each row (900 gives 720). The width is
    // page plus 15 when that is less than the screen width less 10: 1190 + 15 = 1205 fits 1440.
    // Otherwise the rows give the screen width less 60 (1024 gives 964), except on the 1600 wide
    // screen, where it is 1200.
    const Case table[] = {
        {1190, {1440, 900}, {1205, 720}},
        {1190, {1024, 768}, {964, 588}},
        {1190, {1280, 900}, {1205, 720}},
        {1190, {1214, 800}, {1154, 620}},   // 1205 is not less than 1214 - 10
        {1190, {2560, 1440}, {1205, 1260}},
        {600, {800, 600}, {615, 420}},
        {1800, {2560, 1440}, {1815, 1260}},
        {1800, {1600, 1000}, {1200, 820}},
    };
    for (const Case &row : table)
        EXPECT_EQ(preview::openingSize(row.pageWidth, 15, row.screen), row.window)
            << row.pageWidth << " on " << row.screen.width() << "x" << row.screen.height();
}

TEST(PreviewLayout, ScrollsFromMinusToPlusThePartBeyondHalfTheCanvas)
{
    struct Case {
        int picture;
        int canvas;
        preview::ScrollRange range;
    };
    // The limit is the picture less half the canvas, mirrored around zero: 1190 - 595 = 595. The
    // rows 594, 595 and 596 against a canvas of 1190 pin down the boundary, where one pixel more
    // than half opens a range of one.
    const Case table[] = {
        {1190, 1190, {-595, 595}},
        {1684, 651, {-1358, 1358}},   // 1684 - 325.5, the fraction cut off
        {595, 1190, {0, 0}},          // at most half the canvas: nothing to scroll
        {594, 1190, {0, 0}},
        {596, 1190, {-1, 1}},
        {0, 500, {0, 0}},
    };
    for (const Case &row : table)
        EXPECT_EQ(preview::scrollRange(row.picture, row.canvas), row.range) << row.picture << " in " << row.canvas;
}

TEST(PreviewPages, TheFirstEmptySlotEndsThePageList)
{
    // Three pages make four slots, so index 3 exists but is empty, while 4 lies behind the end of
    // the list and -1 before its start. All three must be refused.
    sampleprintout::fillPageList(3, 5);
    EXPECT_EQ(preview::pageCount(globalsModule::p), 3);
    EXPECT_FALSE(preview::hasPage(globalsModule::p, 3));
    EXPECT_FALSE(preview::hasPage(globalsModule::p, 4));
    EXPECT_FALSE(preview::hasPage(globalsModule::p, -1));
    EXPECT_EQ(preview::pageSize(globalsModule::p[0]), QSize(1190, 1684));

    // Slot 2 still holds a recorded page, yet the count drops to 1, because counting stops at the
    // first gap instead of adding up the filled slots.
    globalsModule::p[1] = QPicture();
    EXPECT_EQ(preview::pageCount(globalsModule::p), 1);
    globalsModule::resetToDefaults();
    EXPECT_EQ(preview::pageCount(globalsModule::p), 0);
}

TEST(PreviewPages, RenderTheRecordedTextWhereItWasDrawn)
{
    const QPicture page = sampleprintout::page(1, 3);
    for (const double zoom : {0.5, 1.0, 2.0}) {
        const QImage image = preview::renderPage(page, zoom);
        // The raster size is cut to whole pixels, and the probes below scale their bounds the same
        // way.
        ASSERT_EQ(image.size(), QSize(int(1190 * zoom), int(1684 * zoom)));
        // The heading (14 points at scale 2) stands on the baseline y = 140 from x = 112:
        // dark pixels in the band above the baseline, none far above it.
        auto darkIn = [&](int top, int bottom) {
            // The bounds follow the zoom: at 0.5 the band from 118 to 140 becomes rows 59 to 69
            // and the columns run from 56 to 199. Only greys below 100 count, which leaves out the
            // faint pixels of smoothed glyph edges.
            int dark = 0;
            for (int y = int(top * zoom); y < int(bottom * zoom); ++y)
                for (int x = int(112 * zoom); x < int(400 * zoom); ++x)
                    dark += qGray(image.pixel(x, y)) < 100;
            return dark;
        };
        EXPECT_GT(darkIn(118, 140), 0) << zoom;
        EXPECT_EQ(darkIn(60, 108), 0) << zoom;
        EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::white));
    }
}

class PrintPreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset comes first, since fillPageList sets only the page list, its page count and
        // the current index and leaves the other globals as they are.
        globalsModule::resetToDefaults();
        sampleprintout::fillPageList(3, 20);
    }
    void TearDown() override
    {
        // The QPointer turns null when a closed dialog has already been deleted, so this cannot
        // delete it twice.
        if (window)
            delete window.data();
        // A handler may capture locals of the finished test by reference, so it must not outlive
        // that test.
        PrintPreview::setPrintHandler(nullptr);
        globalsModule::resetToDefaults();
    }

    // Fetches the dialog without showing it; tests that need real sizes or painting call show()
    // themselves. The tracked pointer lets TearDown clean up even when an assertion ends the test
    // early.
    PrintPreview *open()
    {
        window = PrintPreview::instance();
        return window;
    }

    // Calls the button's mouse handlers directly, so it also works while the dialog is hidden. The
    // press and the release share one point, which makes them a complete click.
    static void press(AutoButton *button)
    {
        button->Event_MouseDown(QPoint(5, 5));
        button->Event_MouseUp(QPoint(5, 5));
    }

    // A key pressed and released; answers whether the press was consumed.
    static bool key(QWidget *target, int key)
    {
        const bool consumed = hold(target, key);
        release(target, key);
        return consumed;
    }

    static bool hold(QWidget *target, int key)
    {
        // A QKeyEvent starts out accepted, so the result is false only if the receiver ignored the
        // event. sendEvent delivers at once, and the effect can be checked on the next line.
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
        return event.isAccepted();
    }

    static void release(QWidget *target, int key)
    {
        QKeyEvent event(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }

    QPointer<PrintPreview> window;
};

TEST_F(PrintPreviewTest, OpensOnPageOneAndPagesWithinThePrintout)
{
    PrintPreview *preview = open();
    EXPECT_EQ(preview->windowTitle(), "Voransicht");
    // fillPageList left the index at 2, so 0 here shows that opening goes back to the first page.
    EXPECT_EQ(globalsModule::bild, 0);
    EXPECT_EQ(preview->bildz()->text(), "1");

    // Going back on page 1 has no effect, just as going on from page 3 has none further down.
    press(preview->AutoButton2());
    EXPECT_EQ(preview->bildz()->text(), "1");
    press(preview->AutoButton1());
    press(preview->AutoButton1());
    EXPECT_EQ(preview->bildz()->text(), "3");
    EXPECT_EQ(globalsModule::bild, 2);
    press(preview->AutoButton1());
    EXPECT_EQ(preview->bildz()->text(), "3");

    key(preview, Qt::Key_Left);
    EXPECT_EQ(preview->bildz()->text(), "2");
    key(preview, Qt::Key_Right);
    EXPECT_EQ(preview->bildz()->text(), "3");
    key(preview, Qt::Key_A);
    EXPECT_EQ(preview->bildz()->text(), "3");
}

TEST_F(PrintPreviewTest, AnyKeyTurnsThePageWhileAnArrowKeyIsHeld)
{
    PrintPreview *preview = open();
    hold(preview, Qt::Key_Right);
    EXPECT_EQ(preview->bildz()->text(), "2");
    key(preview, Qt::Key_A);   // the right arrow is still down
    EXPECT_EQ(preview->bildz()->text(), "3");
    release(preview, Qt::Key_Right);
    // The held left arrow goes from 3 to 2, and the shift key pressed meanwhile goes on to 1.
    hold(preview, Qt::Key_Left);
    key(preview, Qt::Key_Shift);
    EXPECT_EQ(preview->bildz()->text(), "1");
    // The back step is stopped at page 1 and the forward step then reaches 2. The opposite order
    // would end on page 1.
    hold(preview, Qt::Key_Right);   // both held: back, then on again
    EXPECT_EQ(preview->bildz()->text(), "2");
    release(preview, Qt::Key_Left);
    release(preview, Qt::Key_Right);
    // With both arrows released an unrelated key must leave the page alone, which shows that the
    // releases cleared the held state.
    key(preview, Qt::Key_A);
    EXPECT_EQ(preview->bildz()->text(), "2");
}

TEST_F(PrintPreviewTest, NoKeyIsConsumedAndEscapeLeavesThePreviewOpen)
{
    // Starts as true so that a cleared flag would show up after the Escape and the close.
    globalsModule::gPrintOkay = true;
    QPointer<PrintPreview> preview = open();
    press(preview->plus1());
    int finished = 0;
    // QDialog by default rejects itself on Escape, which would emit finished and raise this count
    // to 2 or end the modal run too soon.
    QObject::connect(preview, &QDialog::finished, [&finished] { ++finished; });
    bool escapeConsumed = true;
    bool stillOpen = false;
    QTimer::singleShot(0, preview, [&] {
        escapeConsumed = key(preview, Qt::Key_Escape);
        // Lets a close set off by Escape take effect before visibility is read. The dialog may be
        // gone by then, hence the null checks that follow.
        QApplication::processEvents();
        stillOpen = preview && preview->isVisible();
        if (preview)
            preview->close();
    });
    PrintPreview::ShowModal();
    EXPECT_TRUE(stillOpen);
    EXPECT_FALSE(escapeConsumed);
    EXPECT_EQ(finished, 1);   // only the close that followed
    EXPECT_TRUE(globalsModule::gPrintOkay);

    // The arrow keys turn pages and other keys change nothing; each key is passed on.
    preview = open();
    // One step leads to 1.25, so the loop would notice a key that resets the zoom as well as one
    // that changes it.
    press(preview->plus1());
    for (const int other : {Qt::Key_A, Qt::Key_Return, Qt::Key_Escape, Qt::Key_Space}) {
        EXPECT_FALSE(key(preview, other)) << other;
        EXPECT_EQ(preview->bildz()->text(), "1");
        EXPECT_DOUBLE_EQ(preview->pager().zoom(), 1.25);
    }
    EXPECT_FALSE(key(preview, Qt::Key_Right));
    EXPECT_EQ(preview->bildz()->text(), "2");
    EXPECT_FALSE(key(preview, Qt::Key_Left));
    EXPECT_EQ(preview->bildz()->text(), "1");
}

TEST_F(PrintPreviewTest, ZoomsInQuarterStepsBetweenAQuarterAndTwoAndAHalf)
{
    PrintPreview *preview = open();
    // Six steps lead from 1.0 to 2.5, and the seventh press stays at that limit.
    const double expectedIn[] = {1.25, 1.5, 1.75, 2.0, 2.25, 2.5, 2.5};
    for (const double zoom : expectedIn) {
        press(preview->plus1());
        EXPECT_DOUBLE_EQ(preview->pager().zoom(), zoom);
    }
    EXPECT_EQ(preview->pager().rasterSize(), QSize(2975, 4210));   // never beyond 2.5 times the page

    // Nine steps of 0.25 lead from 2.5 down to exactly 0.25, so the press after the loop tests the
    // lower limit.
    for (int step = 0; step < 9; ++step)
        press(preview->minus1());
    EXPECT_DOUBLE_EQ(preview->pager().zoom(), 0.25);
    press(preview->minus1());
    EXPECT_DOUBLE_EQ(preview->pager().zoom(), 0.25);
    // 1190 * 0.25 is 297.5, cut to 297, and 1684 * 0.25 is 421.
    EXPECT_EQ(preview->pager().rasterSize(), QSize(297, 421));
}

TEST_F(PrintPreviewTest, EachPageKeepsItsZoomAndZoomStepsGoFromTheZoomOnShow)
{
    PrintPreview *preview = open();
    press(preview->plus1());
    press(preview->plus1());                     // page 1 at 1.5
    preview->HorzScrollBar()->setValue(3);       // scrolling does not change the zoom
    press(preview->plus1());
    EXPECT_DOUBLE_EQ(preview->pager().zoom(), 1.75);

    press(preview->AutoButton1());
    EXPECT_DOUBLE_EQ(preview->pager().zoom(), 1.0);   // page 2 as drawn
    press(preview->AutoButton2());
    EXPECT_DOUBLE_EQ(preview->pager().zoom(), 1.75);
    // The step starts from the 1.75 kept for page 1. Starting from the zoom of page 2, viewed in
    // between, would give 1.25.
    press(preview->plus1());
    EXPECT_DOUBLE_EQ(preview->pager().zoom(), 2.0);
    // The page list itself is never changed by zooming.
    EXPECT_EQ(preview::pageSize(globalsModule::p[0]), QSize(1190, 1684));
}

TEST_F(PrintPreviewTest, TheScrollRangesFollowTheZoomedPageAndTheCanvas)
{
    PrintPreview *preview = open();
    preview->show();
    // Read after show(), when the layout has given the canvas its size. The expected ranges are
    // worked out from it, not from fixed numbers.
    const QSize canvas = preview->Preview()->size();
    EXPECT_EQ(preview->HorzScrollBar()->minimum(), preview::scrollRange(1190, canvas.width()).minimum);
    EXPECT_EQ(preview->vertScrollBar()->maximum(), preview::scrollRange(1684, canvas.height()).maximum);

    // Three steps lead from 1.0 to 0.25.
    for (int step = 0; step < 3; ++step)
        press(preview->minus1());
    // At 0.25 the page is 297 wide, at most half the canvas: nothing to scroll.
    ASSERT_LE(297, canvas.width() / 2);
    EXPECT_EQ(preview->HorzScrollBar()->minimum(), 0);
    EXPECT_EQ(preview->HorzScrollBar()->maximum(), 0);

    preview->resize(preview->width() + 100, preview->height() + 50);
    QApplication::processEvents();
    // The canvas takes up the whole growth of the window, so the vertical range must be worked out
    // again, with the zoomed page height of 421.
    EXPECT_EQ(preview->Preview()->size(), canvas + QSize(100, 50));
    EXPECT_EQ(preview->vertScrollBar()->maximum(), preview::scrollRange(421, canvas.height() + 50).maximum);
}

TEST_F(PrintPreviewTest, ShowsThePageOnGreyAtTheScrollOffset)
{
    PrintPreview *preview = open();
    preview->show();
    QImage shown = preview->Preview()->grab().toImage();
    EXPECT_EQ(shown.pixelColor(3, 3), QColor(Qt::white));   // the page's top-left corner

    // A negative value moves the page right and down, leaving grey to its left and above.
    ASSERT_LE(preview->HorzScrollBar()->minimum(), -100);
    // A scroll bar clamps setValue to its range, so without the check above a small range could
    // silently give a shorter offset.
    preview->HorzScrollBar()->setValue(-100);
    preview->vertScrollBar()->setValue(-10);
    shown = preview->Preview()->grab().toImage();
    const int pageLeft = 100;
    // The offset leaves 100 grey columns and 10 grey rows. The probes (97, 20) and (103, 7) fall
    // just outside the page, on its left and above it, and (103, 13) falls just inside.
    EXPECT_EQ(shown.pixelColor(pageLeft - 3, 20), QColor(0xCCCCCC));
    EXPECT_EQ(shown.pixelColor(pageLeft + 3, 7), QColor(0xCCCCCC));
    EXPECT_EQ(shown.pixelColor(pageLeft + 3, 13), QColor(Qt::white));
}

TEST_F(PrintPreviewTest, ThePrintButtonSetsPrintOkayAndRunsThePrintHandler)
{
    int handled = 0;
    // The check inside the handler fixes the order: the flag must already be set when printing
    // starts.
    PrintPreview::setPrintHandler([&handled] {
        EXPECT_TRUE(globalsModule::gPrintOkay);
        ++handled;
    });
    QPointer<PrintPreview> preview = open();
    QTimer::singleShot(0, preview, [preview] { press(preview->PrintButton()); });
    PrintPreview::ShowModal();
    EXPECT_TRUE(globalsModule::gPrintOkay);
    EXPECT_EQ(handled, 1);
    // Deferred deletes wait for an event loop, and none is running once ShowModal() has returned,
    // so they are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(preview.isNull());   // a closed preview is gone
}

TEST_F(PrintPreviewTest, TheExitButtonClearsPrintOkayAndTheCloseButtonLeavesIt)
{
    globalsModule::gPrintOkay = true;
    PrintPreview *preview = open();
    QTimer::singleShot(0, preview, [preview] { press(preview->Ausgang11()); });
    PrintPreview::ShowModal();
    EXPECT_FALSE(globalsModule::gPrintOkay);

    // Both starting values are needed, since a single one could not tell a flag left alone from
    // one set to that same value.
    for (const bool before : {false, true}) {
        globalsModule::gPrintOkay = before;
        preview = open();
        QTimer::singleShot(0, preview, [preview] { preview->close(); });
        PrintPreview::ShowModal();
        EXPECT_EQ(globalsModule::gPrintOkay, before);
    }
}

TEST_F(PrintPreviewTest, LeavesTheIndexOfTheLastPageShown)
{
    PrintPreview *preview = open();
    press(preview->AutoButton1());
    preview->close();
    EXPECT_EQ(globalsModule::bild, 1);
}

TEST_F(PrintPreviewTest, KeepsOnlyThePageOnShowAsABitmap)
{
    PrintPreview *preview = open();
    preview->show();
    // Grabbing paints the canvas, so the page has been drawn before the memory is measured.
    preview->Preview()->grab();
    const qint64 held = preview->pager().bytesHeld();
    // One page at four bytes a pixel takes 1190 * 1684 * 4 = 8015840 bytes. The bound is one and a
    // half pages, so a second page kept at full size would exceed it.
    EXPECT_LT(held, 3 * 1190 * 1684 * 4 / 2);
    EXPECT_GE(held, qint64(1190) * 1684 * 4);
}

} // namespace
