// A photo pasted from another program on a real X display: the paste shows a placeholder at
// once, the photo comes in its place when its bytes have arrived, and the whole is one paste;
// whatever acts on the text meanwhile waits for the photo, and a photo that does not come
// leaves the text as before with the message a paste gives. The test starts its own X server
// (Xvfb) and runs this test program again on that display; the clipboard is held by another
// process. It is skipped where no X server can be started.
#include "control_host.h"
#include "input_events.h"
#include "support/hostile_files.h"
#include "support/keys_on_display.h"
#include "support/outside_clipboard.h"
#include "support/own_x_server.h"
#include "support/first_picture.h"

#include "platform/dialogs.h"
#include "platform/input_limits.h"
#include "platform/picture.h"
#include "platform/text_size.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_picture.h"
#include "richtext/undo/ruz_undo_manager.h"

#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace input_events;

namespace {

const char *const kOnDisplayVariable = "VELORIN_OUTSIDE_PASTE_ON_DISPLAY";
constexpr int kPasteLimitMs = 60000;   // only against hangs

// The host with "ab" typed, once its control knows what the other program announced it holds.
struct HostWithTypedText : EditHost {
    HostWithTypedText()
    {
        window.activateWindow();   // its control has the focus to lose
        ready = QTest::qWaitForWindowActive(&window, kPasteLimitMs) && QTest::qWaitFor([this] { return control->hasFocus(); }, kPasteLimitMs)
                && QTest::qWaitFor([this] { return control->isPasteActionAvailable(); }, kPasteLimitMs);
        type(control, QStringLiteral("ab"));
    }
    bool ready = false;
    bool settles() { return QTest::qWaitFor([this] { return !control->isPastePending(); }, kPasteLimitMs); }
};

QString pastedPictureNotWhole()
{
    return QStringLiteral("Das Bild aus der Zwischenablage ist unvollständig oder beschädigt und wurde nicht eingefügt. | "
                          "Kopieren Sie es im anderen Programm noch einmal.");
}

QString pastedPictureOutOfTime()
{
    return QStringLiteral("Das Bild aus der Zwischenablage kam nicht innerhalb von 10 Sekunden und wurde nicht eingefügt. | "
                          "Das Programm, dem die Zwischenablage gehört, antwortet zu langsam oder gar nicht.");
}

QString pastedPictureTooLarge()
{
    return QStringLiteral("Das Bild ist zu groß: Eingefügt werden Bilder bis 64 MB mit bis zu 67 Millionen "
                          "Bildpunkten. | Mit einem größeren Bild könnte der gesicherte Text nicht wieder geöffnet werden.");
}

} // namespace

class ControlOutsidePasteOnDisplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!qEnvironmentVariableIsSet(kOnDisplayVariable))
            GTEST_SKIP() << "only on the X display of the test below";
    }
};

TEST_F(ControlOutsidePasteOnDisplay, ThePasteShowsAPlaceholderAtOnceThenThePhotoAsOneStep)
{
    const QByteArray png = grainPng();
    OutsidePhoto photo(QStringLiteral("image/png"), png);
    ASSERT_TRUE(photo.isKnown());
    HostWithTypedText host;
    ASSERT_TRUE(host.ready);
    host.control->editPasteAction();
    EXPECT_EQ(text(host.control), QStringLiteral("ab#"));
    ASSERT_NE(firstPicture(*host.control->getDoc()), nullptr);
    EXPECT_FALSE(firstPicture(*host.control->getDoc())->isReadFromFile());   // the placeholder, not the photo yet
    EXPECT_EQ(host.control->getUndoManager()->getUndoName(), QStringLiteral("Paste"));

    ASSERT_TRUE(host.settles());
    EXPECT_EQ(text(host.control), QStringLiteral("ab#"));
    ASSERT_NE(firstPicture(*host.control->getDoc()), nullptr);
    EXPECT_EQ(firstPicture(*host.control->getDoc())->encoding().bytes, png);
    host.control->editUndoAction();
    EXPECT_EQ(text(host.control), QStringLiteral("ab"));
    host.control->editRedoAction();
    ASSERT_NE(firstPicture(*host.control->getDoc()), nullptr);
    EXPECT_EQ(firstPicture(*host.control->getDoc())->encoding().bytes, png);
}

// Typing, undo, another paste, the window closing or the focus leaving (for a button or a
// menu) while the bytes come wait for the photo:
// they act on the text with the photo in it, and one undo more takes the paste back.
TEST_F(ControlOutsidePasteOnDisplay, WhatActsOnTheTextMeanwhileWaitsForThePhoto)
{
    const QByteArray png = grainPng();
    OutsidePhoto photo(QStringLiteral("image/png"), png);
    ASSERT_TRUE(photo.isKnown());
    struct Case {
        const char *name;
        std::function<void(HostWithTypedText &)> act;
        QString text;    // afterwards
        QString undone;  // after one undo more
    };
    const Case cases[] = {
        {"a key", [](HostWithTypedText &h) { type(h.control, QStringLiteral("x")); }, QStringLiteral("ab#x"), QStringLiteral("ab#")},
        {"undo", [](HostWithTypedText &h) { h.control->editUndoAction(); }, QStringLiteral("ab"), QStringLiteral("")},
        {"another paste", [](HostWithTypedText &h) { h.control->editPasteAction(); }, QStringLiteral("ab##"), QStringLiteral("ab#")},
        {"the window closing", [](HostWithTypedText &h) { h.window.close(); }, QStringLiteral("ab#"), QStringLiteral("ab")},
        {"the focus going to a button", [](HostWithTypedText &h) { h.control->clearFocus(); }, QStringLiteral("ab#"),
         QStringLiteral("ab")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HostWithTypedText host;
        ASSERT_TRUE(host.ready);
        host.control->editPasteAction();
        ASSERT_TRUE(host.control->isPastePending());
        c.act(host);
        // Settled before it acted (another paste of the photo is under way again then).
        EXPECT_EQ(host.control->isPastePending(), QString::fromLatin1(c.name) == QLatin1String("another paste"));
        ASSERT_TRUE(host.settles());
        EXPECT_EQ(text(host.control), c.text);
        if (c.text.contains(QLatin1Char('#'))) {
            ASSERT_NE(firstPicture(*host.control->getDoc()), nullptr);
            EXPECT_EQ(firstPicture(*host.control->getDoc())->encoding().bytes, png);
        }
        host.control->editUndoAction();
        EXPECT_EQ(text(host.control), c.undone);
    }
}

// While a key waits for the photo, the program goes on serving all but input (a signal's
// notice, a display that goes away, repaints, timers): the end of a session can take the paste
// back then, and the key that waited for it is passed over; a key after acts as ever.
TEST_F(ControlOutsidePasteOnDisplay, WhileAKeyWaitsForThePhotoTheEventLoopGoesOn)
{
    OutsidePhoto photo(QStringLiteral("image/png"), grainPng(), {QStringLiteral("silent"), QStringLiteral("300")});
    ASSERT_TRUE(photo.isKnown());
    HostWithTypedText host;
    ASSERT_TRUE(host.ready);
    platform::ScriptedDialogService dialogs;
    host.control->editPasteAction();
    ASSERT_TRUE(host.control->isPastePending());
    bool servedWhilePending = false;
    QTimer::singleShot(0, host.control, [&host, &servedWhilePending] {
        servedWhilePending = host.control->isPastePending();
        host.control->cancelPendingPaste();   // as the end of a session does
    });
    type(host.control, QStringLiteral("x"));
    EXPECT_TRUE(servedWhilePending);
    EXPECT_FALSE(host.control->isPastePending());
    EXPECT_EQ(text(host.control), QStringLiteral("ab"));
    EXPECT_EQ(firstPicture(*host.control->getDoc()), nullptr);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    QCoreApplication::processEvents();
    type(host.control, QStringLiteral("y"));
    EXPECT_EQ(text(host.control), QStringLiteral("aby"));
}

// A photo that does not come, or comes cut short, takes its placeholder away, with the one
// message the paste gives, and leaves nothing to undo or redo.
TEST_F(ControlOutsidePasteOnDisplay, APhotoThatDoesNotComeLeavesTheTextAsBefore)
{
    struct Case {
        const char *name;
        const char *type;
        QByteArray bytes;
        QStringList messages;
        QStringList how;   // how the other program serves it
    };
    const QByteArray jpeg = platform::pictureToBytes(platform::pictureFromBytes(grainPng()), "JPEG");
    const QStringList endedEarly = {QStringLiteral("increments"), QString::number(2 * jpeg.size()),
                                    QStringLiteral("100000"), QStringLiteral("0")};
    const Case cases[] = {
        {"undecodable", "image/png", QByteArray(5000, 'x'), {pastedPictureNotWhole()}, {}},
        {"cut short", "image/jpeg", jpeg.left(jpeg.size() / 2), {pastedPictureNotWhole()}, {}},
        {"ended early by its owner", "image/jpeg", jpeg, {pastedPictureNotWhole()}, endedEarly},
        {"kept waiting by its owner", "image/png", grainPng(), {pastedPictureOutOfTime()}, {QStringLiteral("silent"), QStringLiteral("300")}},
        {"beyond the pixels", "image/jpeg", hostile::jpegClaiming(QSize(9000, 9000)), {pastedPictureTooLarge()}, {}},
        {"beyond the bytes", "image/png", QByteArray(platform::limits::PictureBytes + 1, 'x'), {pastedPictureTooLarge()}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        OutsidePhoto photo(QLatin1String(c.type), c.bytes, c.how);
        ASSERT_TRUE(photo.isKnown());
        HostWithTypedText host;
        ASSERT_TRUE(host.ready);
        platform::ScriptedDialogService dialogs;
        host.control->editPasteAction();
        ASSERT_TRUE(host.settles());
        EXPECT_EQ(text(host.control), QStringLiteral("ab"));
        EXPECT_EQ(dialogs.messages(), c.messages);
        EXPECT_NE(host.control->getUndoManager()->getUndoName(), QStringLiteral("Paste"));
        EXPECT_FALSE(host.control->isRedoActionAvailable());
    }
}

// Text another program holds comes through the same transfer, in the flavour it announced:
// pasted as one step when it has arrived.
TEST_F(ControlOutsidePasteOnDisplay, AnotherProgramsTextComesThroughTheTransfer)
{
    struct Case {
        const char *type;
        QByteArray bytes;
        QString text;   // afterwards
    };
    const Case cases[] = {
        {"text/plain", QStringLiteral("Grüße").toUtf8(), QStringLiteral("abGrüße")},
        {"text/rtf", QByteArrayLiteral("{\\rtf1\\ansi {\\b fett}}"), QStringLiteral("abfett")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        OutsidePhoto held(QLatin1String(c.type), c.bytes);
        ASSERT_TRUE(held.isKnown());
        HostWithTypedText host;
        ASSERT_TRUE(host.ready);
        host.control->editPasteAction();
        ASSERT_TRUE(host.settles());
        EXPECT_EQ(text(host.control), c.text);
        host.control->editUndoAction();
        EXPECT_EQ(text(host.control), QStringLiteral("ab"));
    }
}

// Ctrl+V, then keys typed while another program's text comes that is beyond the text's room:
// the keys land in the text, in their order, before the message says why nothing was pasted
// (a message's window would take them).
TEST_F(ControlOutsidePasteOnDisplay, KeysTypedWhileATextBeyondTheRoomComesLandInTheText)
{
    OutsidePhoto held(QStringLiteral("text/plain"), QByteArray(100, 'x'));
    ASSERT_TRUE(held.isKnown());
    HostWithTypedText host;
    ASSERT_TRUE(host.ready);
    platform::TextSize limits = platform::TextLimits;
    limits.characters = 20;
    host.control->setTextLimits(limits);
    MessagesReadOnTheDisplay messages;
    held.owner->hang();   // the text comes once the first key waits for it
    const OnFirstKey goOn(host.control, QStringLiteral("c"), [&held] { held.owner->goOn(); });
    ASSERT_TRUE(pressKeys({QStringLiteral("ctrl+v"), QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("e"),
                           QStringLiteral("f"), QStringLiteral("g"), QStringLiteral("h")}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return text(host.control) == QStringLiteral("abcdefgh") && !messages.messages().isEmpty(); },
                                kPasteLimitMs))
        << text(host.control).toStdString();
    ASSERT_EQ(messages.messages().size(), 1);
    EXPECT_TRUE(messages.messages().first().startsWith(QStringLiteral("Der Text wird nicht eingefügt")))
        << messages.messages().first().toStdString();
    EXPECT_TRUE(messages.allRead());
}

// The control going while the bytes come ends the transfer; nothing is written anywhere.
TEST_F(ControlOutsidePasteOnDisplay, TheControlGoingEndsThePaste)
{
    OutsidePhoto photo(QStringLiteral("image/png"), grainPng());
    ASSERT_TRUE(photo.isKnown());
    auto host = std::make_unique<HostWithTypedText>();
    ASSERT_TRUE(host->ready);
    host->control->editPasteAction();
    ASSERT_TRUE(host->control->isPastePending());
    host.reset();
    QCoreApplication::processEvents();   // the transfer's end, if it was posted, finds nobody
}

TEST(ControlOutsidePictureUnderX, PastesFromAnotherProgramOnARealDisplay)
{
    expectAllPassOnOwnDisplay(QStringLiteral("ControlOutsidePasteOnDisplay.*"), kOnDisplayVariable, 7);
}
