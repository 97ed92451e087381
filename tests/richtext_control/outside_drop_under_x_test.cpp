// A drop from another program on a real X display: its data comes through a transfer on a
// thread of its own before the drop is answered, the event loop going on meanwhile for all but
// input, which acts after the drop in its order; a source that does not hand the data over ends
// the drop within the transfer's bound with one message, told once the keys typed meanwhile are
// in the text, and the end of a session stops the
// wait at once. The test starts its own X server (Xvfb) and runs this test program again on
// that display; the drag comes from another process that speaks X's drop protocol itself. It
// is skipped where no X server can be started or xdotool is missing.
#include "control_host.h"
#include "input_events.h"
#include "support/first_picture.h"
#include "support/hung_server.h"
#include "support/keys_on_display.h"
#include "support/outside_clipboard.h"
#include "support/outside_drag.h"
#include "support/own_x_server.h"

#include "platform/dialogs.h"
#include "platform/picture.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

using namespace input_events;

namespace {

const char *const kDropOnDisplayVariable = "VELORIN_OUTSIDE_DROP_ON_DISPLAY";
constexpr int kDropLimitMs = 60000;   // only against hangs

// An editor's window on the display with "ab" typed into its control, which has the keyboard.
struct HostForADrop : EditHost {
    HostForADrop()
    {
        window.move(0, 0);
        window.activateWindow();
        ready = QTest::qWaitForWindowActive(&window, kDropLimitMs) && QTest::qWaitFor([this] { return control->hasFocus(); }, kDropLimitMs);
        type(control, QStringLiteral("ab"));
    }

    // A point behind the end of the first line, in the window's coordinates: a drop there goes in
    // after "ab".
    QPoint behindTheText() const
    {
        return control->mapTo(&window, QPoint(control->width() - 40, control->caretRectangle().center().y()));
    }

    bool ready = false;
};

// Messages read on the display, each with the control's text as it was shown.
class MessagesAfterTheKeys : public MessagesReadOnTheDisplay {
public:
    explicit MessagesAfterTheKeys(VezevozadEzid *control) : control_(control) {}
    void message(const QString &said, const QString &explanation) override
    {
        textsShown << text(control_);
        MessagesReadOnTheDisplay::message(said, explanation);
    }
    QStringList textsShown;

private:
    VezevozadEzid *control_;
};

const QString kTyped = QStringLiteral("abcdef");

QString dropOutOfTime()
{
    return QStringLiteral("Das Abgelegte kam nicht innerhalb von 10 Sekunden und wurde nicht eingefügt. | "
                          "Das Programm, aus dem es gezogen wurde, antwortet zu langsam oder gar nicht.");
}

QString pasteOutOfTime()
{
    return QStringLiteral("Der Inhalt der Zwischenablage kam nicht innerhalb von 10 Sekunden und wurde nicht eingefügt. | "
                          "Das Programm, dem die Zwischenablage gehört, antwortet zu langsam oder gar nicht.");
}

} // namespace

class ControlOutsideDropOnDisplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!qEnvironmentVariableIsSet(kDropOnDisplayVariable))
            GTEST_SKIP() << "only on the X display of the test below";
    }
};

// Text and a photo from a source that hands them over go in where they were dropped, and the
// source hears the drop was taken.
TEST_F(ControlOutsideDropOnDisplay, AProperSourcesDropGoesIn)
{
    const QByteArray png = grainPng();
    struct Case {
        const char *type;
        QByteArray bytes;
        QString text;   // afterwards
    };
    const Case cases[] = {
        {"text/plain", QStringLiteral("Grüße").toUtf8(), QStringLiteral("abGrüße")},
        {"image/png", png, QStringLiteral("ab#")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        HostForADrop host;
        ASSERT_TRUE(host.ready);
        platform::ScriptedDialogService dialogs;
        OutsideDrag drag(host.window.winId(), host.behindTheText(), QLatin1String(c.type), c.bytes);
        ASSERT_TRUE(drag.waitFor("finished")) << drag.said().constData();
        EXPECT_TRUE(drag.said().contains("finished 1"));
        EXPECT_EQ(text(host.control), c.text);
        if (c.text.endsWith(QLatin1Char('#'))) {
            ASSERT_NE(firstPicture(*host.control->getDoc()), nullptr);
            EXPECT_EQ(firstPicture(*host.control->getDoc())->encoding().bytes, png);
        }
        EXPECT_TRUE(dialogs.messages().isEmpty());
    }
}

// Keys typed on the keyboard while the drop waits for its data wait too: they come after the
// dropped text, in their order. The source hands the data over only when the keys have been
// typed, which the event loop served meanwhile sees to.
TEST_F(ControlOutsideDropOnDisplay, KeysTypedWhileTheDropWaitsComeAfterItInTheirOrder)
{
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    ASSERT_FALSE(xdotool.isEmpty());
    HostForADrop host;
    ASSERT_TRUE(host.ready);
    OutsideDrag drag(host.window.winId(), host.behindTheText(), QStringLiteral("text/plain"), "XY",
                     {QStringLiteral("held")});
    QString textWhileWaiting;
    onceSaid(drag, "asked", [&] {
        EXPECT_EQ(QProcess::execute(xdotool, {QStringLiteral("type"), QStringLiteral("cde")}), 0);
        textWhileWaiting = text(host.control);
        drag.release();
    });
    ASSERT_TRUE(drag.waitFor("finished")) << drag.said().constData();
    EXPECT_TRUE(drag.said().contains("finished 1"));
    EXPECT_EQ(textWhileWaiting, QStringLiteral("ab"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return text(host.control).size() >= 7; }, kDropLimitMs));
    EXPECT_EQ(text(host.control), QStringLiteral("abXYcde"));
}

// The end of a session while the drop waits (the program stops what waits for another program):
// the drop is refused at once, the text as it was, without a message. At once: the wait is
// stopped while the X server itself is stopped, so that a stop that waited for the source, the
// drop's transfer or the server would wait until the server went on.
TEST_F(ControlOutsideDropOnDisplay, TheEndOfASessionStopsTheDropAtOnce)
{
    HostForADrop host;
    ASSERT_TRUE(host.ready);
    ASSERT_GT(HungServer::ofThisDisplay(), 0);
    platform::ScriptedDialogService dialogs;
    OutsideDrag drag(host.window.winId(), host.behindTheText(), QStringLiteral("text/plain"), "XY",
                     {QStringLiteral("silent"), QStringLiteral("300")});
    bool stopped = false;
    bool waitedForTheServer = true;
    onceSaid(drag, "asked", [&] {
        const HungServer hung(HungServer::ofThisDisplay());
        stopped = host.control->cancelPendingPaste();
        waitedForTheServer = hung.wentOnByItself();
    });
    ASSERT_TRUE(drag.waitFor("finished")) << drag.said().constData();
    EXPECT_TRUE(stopped);
    EXPECT_FALSE(waitedForTheServer);
    EXPECT_TRUE(drag.said().contains("finished 0"));
    EXPECT_EQ(text(host.control), QStringLiteral("ab"));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// A source that drips its data a byte every 2 s, or ends before all it announced, leaves the
// text as it was, with one message; the drop is refused.
TEST_F(ControlOutsideDropOnDisplay, ASourceThatDoesNotHandTheDataOverEndsTheDropWithOneMessage)
{
    struct Case {
        const char *name;
        QStringList how;
        QString message;
    };
    const Case cases[] = {
        {"a byte every 2 s",
         {QStringLiteral("increments"), QStringLiteral("1000"), QStringLiteral("1"), QStringLiteral("2000")},
         QStringLiteral("Das Abgelegte kam nicht innerhalb von 10 Sekunden und wurde nicht eingefügt. | "
                        "Das Programm, aus dem es gezogen wurde, antwortet zu langsam oder gar nicht.")},
        {"ended early",
         {QStringLiteral("increments"), QStringLiteral("1000"), QStringLiteral("100"), QStringLiteral("0")},
         QStringLiteral("Das Abgelegte kam unvollständig an und wurde nicht eingefügt. | "
                        "Ziehen Sie es im anderen Programm noch einmal herüber.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HostForADrop host;
        ASSERT_TRUE(host.ready);
        platform::ScriptedDialogService dialogs;
        OutsideDrag drag(host.window.winId(), host.behindTheText(), QStringLiteral("text/plain"),
                         QByteArray(400, 'x'), c.how);
        ASSERT_TRUE(drag.waitFor("finished")) << drag.said().constData();
        EXPECT_TRUE(drag.said().contains("finished 0"));
        EXPECT_EQ(text(host.control), QStringLiteral("ab"));
        EXPECT_EQ(dialogs.messages(), QStringList{c.message});
    }
}

// Six keys typed while a drop waits, for its own data or for a paste from another program under
// way (whose owner never hands its text over), land in the text in their order, after what was
// dropped, before any message of how the drop or the paste ended; the messages are read on the
// display, modal as the program's own are.
TEST_F(ControlOutsideDropOnDisplay, KeysTypedWhileADropWaitsLandBeforeAnyMessageOfItsEnd)
{
    struct Case {
        const char *name;
        QStringList how;          // how the drag's source hands its data over
        QByteArray dropped;
        bool whileAPasteWaits;
        QString text;             // afterwards
        QStringList messages;
    };
    const QStringList silent = {QStringLiteral("silent"), QStringLiteral("300")};
    const Case cases[] = {
        {"a silent source", silent, "XY", false, QStringLiteral("ab") + kTyped, {dropOutOfTime()}},
        {"a byte every 2 s", {QStringLiteral("increments"), QStringLiteral("1000"), QStringLiteral("1"), QStringLiteral("2000")},
         QByteArray(400, 'x'), false, QStringLiteral("ab") + kTyped, {dropOutOfTime()}},
        {"a proper source while a paste waits", {}, "XY", true, QStringLiteral("abXY") + kTyped, {pasteOutOfTime()}},
        {"a silent source while a paste waits", silent, "XY", true, QStringLiteral("ab") + kTyped,
         {pasteOutOfTime(), dropOutOfTime()}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HostForADrop host;
        ASSERT_TRUE(host.ready);
        MessagesAfterTheKeys messages(host.control);
        std::optional<OutsidePhoto> clipboard;
        if (c.whileAPasteWaits) {
            clipboard.emplace(QStringLiteral("UTF8_STRING"), "Zwischen", silent);
            ASSERT_TRUE(clipboard->owner->isServing());
            ASSERT_TRUE(QTest::qWaitFor([&] { return host.control->isPasteActionAvailable(); }, kDropLimitMs));
            host.control->editPasteAction();
            ASSERT_TRUE(host.control->isPastePending());
        }
        OutsideDrag drag(host.window.winId(), host.behindTheText(), QStringLiteral("text/plain"), c.dropped, c.how);
        // The drop waits for its data once the source is asked for it, and for the paste as soon
        // as it is made.
        bool typed = false;
        onceSaid(drag, c.whileAPasteWaits ? "dropped" : "asked", [&typed] { typed = pressEachKey(kTyped); });
        ASSERT_TRUE(drag.waitFor("finished")) << drag.said().constData();
        EXPECT_TRUE(typed);
        EXPECT_TRUE(drag.said().contains(c.how.isEmpty() ? "finished 1" : "finished 0"));
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return text(host.control) == c.text && messages.messages().size() >= c.messages.size();
        }, kDropLimitMs)) << text(host.control).toStdString();
        EXPECT_EQ(messages.messages(), c.messages);
        EXPECT_TRUE(messages.allRead());
        EXPECT_EQ(messages.textsShown, QStringList(c.messages.size(), c.text));
        EXPECT_FALSE(host.control->isPastePending());
    }
}

TEST(ControlOutsideDropUnderX, DropsFromAnotherProgramOnARealDisplay)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "xdotool is missing";
    expectAllPassOnOwnDisplay(QStringLiteral("ControlOutsideDropOnDisplay.*"), kDropOnDisplayVariable, 5);
}
