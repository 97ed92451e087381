/*
 * Tests the message window and the text viewer, both reached through an instance() that makes a
 * new window once the old one has been closed. The windows outlive a single test unless they are
 * removed, so the fixtures discard them after each test. Expected positions follow from the window
 * size, and text heights are measured with the window's own font, which keeps the tests
 * independent of the fonts installed.
 */
#include "core/globals.h"
#include "core/window_helpers.h"
#include "widgets/auto_button.h"
#include "widgets/show_msg.h"
#include "widgets/text_viewer.h"
#include "widgets/utility_windows.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

// Calls the button's handlers directly, so the viewer need not be visible.
void press(AutoButton *button)
{
    button->Event_MouseDown(QPoint(5, 5));
    button->Event_MouseUp(QPoint(5, 5));
}

class MessageWindowTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // instance() makes a window if none is open; deleting the result leaves none behind in
        // either case.
        if (QPointer<ShowMSG> open = ShowMSG::instance())
            delete open.data();
    }
};

TEST_F(MessageWindowTest, SizesItselfToTheTextAndStays662Wide)
{
    ShowMSG *window = ShowMSG::instance();
    const QString text = QStringLiteral("Eine kurze Zeile.");
    window->showText(text);
    // Measured with the label's own font. The window adds 53 to it: 16 above the text, 6 between
    // text and button, 20 for the button and 11 below.
    const int textHeight = globalsModule::messageTextHeight(window->message()->font(), text);
    EXPECT_EQ(window->size(), QSize(662, textHeight + 53));
    // The margins of 20 on both sides leave 662 - 40 = 622 for the text. The button is centred:
    // (662 - 44) / 2 = 309.
    EXPECT_EQ(window->message()->geometry(), QRect(20, 16, 622, textHeight));
    // The button stands 6 pixels under the text and 11 above the window's lower edge.
    EXPECT_EQ(window->PushClose()->geometry(), QRect(309, textHeight + 22, 44, 20));
    EXPECT_TRUE(window->isVisible());
}

TEST_F(MessageWindowTest, GrowsWithEachLineAndWrappedLine)
{
    ShowMSG *window = ShowMSG::instance();
    window->showText(QStringLiteral("eins"));
    const int oneLine = window->height();
    window->showText(QStringLiteral("eins\nzwei\ndrei"));
    const int threeLines = window->height();
    EXPECT_GT(threeLines, oneLine);
    // A thousand characters without a line break, so only wrapping can make the window higher.
    window->showText(QString(QStringLiteral("Wort ")).repeated(200));
    EXPECT_GT(window->height(), oneLine);
    EXPECT_EQ(window->width(), 662);
    EXPECT_EQ(window->message()->text(), QString(QStringLiteral("Wort ")).repeated(200));
}

TEST_F(MessageWindowTest, TheShowMessageHelperUsesOneWindow)
{
    installUtilityWindows();
    globalsModule::ShowMessage(QStringLiteral("erste"));
    ShowMSG *first = ShowMSG::instance();
    globalsModule::ShowMessage(QStringLiteral("zweite\nZeile"));
    EXPECT_EQ(ShowMSG::instance(), first);
    EXPECT_EQ(first->message()->text(), "zweite\nZeile");
    // The presenter is global and would otherwise stay installed for later tests.
    globalsModule::setMessagePresenter(nullptr);
}

TEST_F(MessageWindowTest, OkAndEscapeCloseTheWindow)
{
    QPointer<ShowMSG> window = ShowMSG::instance();
    window->showText(QStringLiteral("Text"));
    window->PushClose()->click();
    EXPECT_FALSE(window->isVisible());
    // The closed window still exists here, since its deletion is deferred, but instance() must
    // already hand out another one.
    EXPECT_NE(ShowMSG::instance(), window.data());

    window = ShowMSG::instance();
    window->showText(QStringLiteral("Text"));
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Sent to the button instead of the window, so this covers a key that the focused child
    // ignores and passes up to its parent.
    QApplication::sendEvent(window->PushClose(), &escape);
    EXPECT_FALSE(window->isVisible());
}

// Text sizes are the layouts' sizes at 72 dpi, one unit a pixel, as in every other window.
TEST(UtilityWindowTextSizes, AreTheLayoutSizesInPixels)
{
    ShowMSG *message = ShowMSG::instance();
    EXPECT_EQ(message->message()->font().pixelSize(), 14);
    delete message;

    Preview1 *viewer = Preview1::instance();
    EXPECT_EQ(viewer->TextArea1()->font().pixelSize(), 14);
    QLabel *label = viewer->StaticText1();
    EXPECT_GE(label->font().pixelSize(), 1);
    EXPECT_LE(label->font().pixelSize(), 11);
    // Each word of "Schrift größe" fits the narrow label whole.
    const QFontMetrics metrics(label->font());
    // Word wrap breaks only between words, so a single word wider than the label would be cut off.
    for (const QString &word : label->text().split(u' '))
        EXPECT_LE(metrics.horizontalAdvance(word), label->width()) << word.toStdString();
    Preview1::closeWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class TextViewerTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        Preview1::closeWindow();
        // closeWindow() only schedules the deletion. Delivering it here keeps the next test from
        // meeting the old viewer.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(TextViewerTest, OpensAtTextSize14AndNeverGoesBelow1)
{
    Preview1 *viewer = Preview1::instance();
    EXPECT_EQ(viewer->windowTitle(), "Textfeld");
    EXPECT_EQ(viewer->textSize(), 14);
    // Steps of 2 from 14 down to 2; the next would give 0 and stops at 1, where the last press
    // stays.
    const int expected[] = {12, 10, 8, 6, 4, 2, 1, 1};
    for (const int size : expected) {
        press(viewer->AutoButton2());
        EXPECT_EQ(viewer->textSize(), size);
    }
    for (int step = 0; step < 20; ++step)
        press(viewer->AutoButton1());
    // Counting up again starts from 1, so the sizes are odd now: 1 + 20 * 2 = 41.
    EXPECT_EQ(viewer->textSize(), 41);
}

TEST_F(TextViewerTest, TheFillSetsTextTitleAndSizeAndKeepsTheCorner)
{
    Preview1 *viewer = Preview1::instance();
    const QPoint corner = viewer->pos();
    // Raises the size from 14 to 16, so that a fill resetting it would be noticed.
    press(viewer->AutoButton1());
    Preview1::textfenster(QStringLiteral("Info Bilder"), QStringLiteral("Bilder werden eingefügt."), 500, 300);
    EXPECT_EQ(Preview1::instance(), viewer);
    EXPECT_EQ(viewer->windowTitle(), "Info Bilder");
    EXPECT_EQ(viewer->TextArea1()->toPlainText(), QString::fromUtf8("Bilder werden eingefügt."));
    EXPECT_EQ(viewer->size(), QSize(500, 300));
    EXPECT_EQ(viewer->pos(), corner);
    EXPECT_EQ(viewer->textSize(), 16);   // the size the user chose stays

    // The text area keeps 20 free on the left and 37 below: 500 - 20 = 480 and 300 - 37 = 263. The
    // label and the buttons hang on the lower edge, 33 and 31 above it.
    EXPECT_EQ(viewer->TextArea1()->geometry(), QRect(20, 0, 480, 263));
    EXPECT_EQ(viewer->StaticText1()->y(), 267);
    EXPECT_EQ(viewer->AutoButton1()->y(), 269);
    EXPECT_EQ(viewer->AutoButton2()->y(), 269);
}

TEST_F(TextViewerTest, ACentredViewerStandsInTheMiddleOfTheScreen)
{
    Preview1 *viewer = Preview1::instance();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // 672 x 546 is the viewer's opening size. The screen's corner is added because its geometry
    // need not start at zero.
    EXPECT_EQ(viewer->pos(), QPoint(screen.left() + (screen.width() - 672) / 2, screen.top() + (screen.height() - 546) / 2));
}

TEST_F(TextViewerTest, ClosingDiscardsTheViewer)
{
    QPointer<Preview1> viewer = Preview1::instance();
    press(viewer->AutoButton1());
    Preview1::closeWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(viewer.isNull());
    // The size had been raised to 16, so 14 shows that a new viewer takes over nothing from the
    // old one.
    EXPECT_EQ(Preview1::instance()->textSize(), 14);
}

} // namespace
