// A drop from another program on a real X display: its data comes through a transfer on a
// thread of its own before the drop is answered, the event loop going on meanwhile for all but
// input, which acts after the drop in its order; a source that does not hand the data over ends
// the drop within the transfer's bound with one message, and the end of a session stops the
// wait at once. The test starts its own X server (Xvfb) and runs this test program again on
// that display; the drag comes from another process that speaks X's drop protocol itself. It
// is skipped where no X server can be started or xdotool is missing.
#include "control_host.h"
#include "input_events.h"
#include "support/first_picture.h"
#include "support/hung_server.h"
#include "support/outside_clipboard.h"
#include "support/outside_drag.h"
#include "support/own_x_server.h"

#include "platform/dialogs.h"
#include "platform/picture.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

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

// Runs `act` in the event loop once the drag's source has been asked for its data (while the
// drop waits for it).
void onceAsked(OutsideDrag &drag, const std::function<void()> &act)
{
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, &drag, act] {
        if (!drag.said().contains("asked"))
            return;
        poll->stop();
        poll->deleteLater();
        act();
    });
    poll->start(10);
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
    onceAsked(drag, [&] {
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
    onceAsked(drag, [&] {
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

TEST(ControlOutsideDropUnderX, DropsFromAnotherProgramOnARealDisplay)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "xdotool is missing";
    expectAllPassOnOwnDisplay(QStringLiteral("ControlOutsideDropOnDisplay.*"), kDropOnDisplayVariable, 4);
}
