// The control's own drag of a selection on a real X display, with the real mouse and keys: Qt's
// drag loop takes the mouse button's release, and once the drag has ended, however it ended, the
// control takes the keys typed and the input method's text at once. The test starts its own X
// server (Xvfb) and runs this test program again on that display; the mouse and the keys come
// through the X test extension (xdotool). It is skipped where no X server can be started or
// xdotool is missing.
#include "control_host.h"
#include "input_events.h"
#include "support/keys_on_display.h"
#include "support/own_x_server.h"

#include <QInputMethodEvent>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <utility>
#include <vector>

using namespace input_events;

namespace {

const char *const kOwnDragOnDisplayVariable = "VELORIN_OWN_DRAG_ON_DISPLAY";
constexpr int kOwnDragLimitMs = 60000;   // only against hangs
const QString kLine = QStringLiteral("eins zwei drei");

QString screenPoint(QPoint point)
{
    return QString::number(point.x()) + QLatin1Char(' ') + QString::number(point.y());
}

bool useMouse(const QString &arguments)
{
    return xdotool(arguments.split(QLatin1Char(' ')));
}

} // namespace

// A control that runs `whileDragging` once Qt's drag loop has begun, and counts the drags that
// have ended.
class ControlDraggingOnDisplay : public VezevozadEzid {
public:
    using VezevozadEzid::VezevozadEzid;
    std::function<void()> whileDragging;
    int dragsEnded = 0;

protected:
    Qt::DropAction execDrag(QDrag &drag, Qt::DropActions actions) override
    {
        QTimer::singleShot(0, this, [this] { whileDragging(); });
        const Qt::DropAction action = VezevozadEzid::execDrag(drag, actions);
        ++dragsEnded;
        return action;
    }
};

// An editor's window at the display's top left corner with "eins zwei drei" typed into its
// control, which has the keyboard, "zwei" selected; the control's clock runs on by a second at
// every look, so that no two presses make a double click and a press on the selection drags it.
struct HostForADrag : EditHost {
    HostForADrag() : EditHost([](QWidget *parent) { return new ControlDraggingOnDisplay(parent); })
    {
        control->currentTicks = [this] { return ticks += 60; };
        window.move(0, 0);
        window.activateWindow();
        ready = QTest::qWaitForWindowActive(&window) && QTest::qWaitFor([this] { return control->hasFocus(); }, kOwnDragLimitMs);
        type(control, kLine);
        FTDocument &doc = *control->getDoc();
        doc.setInsertionPoint(0, 7, true);
        control->update(true, true);
        inTheWord = control->mapToGlobal(control->caretRectangle().center());
        behindTheText = control->mapToGlobal(QPoint(control->width() - 40, control->caretRectangle().center().y()));
        control->selectSegment(FTInsertionOffset(&doc, 0, 5, false), FTInsertionOffset(&doc, 0, 9, false));
    }

    ControlDraggingOnDisplay &dragging() { return static_cast<ControlDraggingOnDisplay &>(*control); }

    // Presses the mouse on the selected word and moves it away, which starts the drag; `whileDragging`
    // runs in its loop. True once the drag has ended.
    bool drag(const std::function<void()> &whileDragging)
    {
        dragging().whileDragging = whileDragging;
        const QPoint away = inTheWord + QPoint(QApplication::startDragDistance() + 10, 0);
        return useMouse(QStringLiteral("mousemove ") + screenPoint(inTheWord)) && useMouse(QStringLiteral("mousedown 1"))
               && useMouse(QStringLiteral("mousemove ") + screenPoint(away))
               && QTest::qWaitFor([this] { return dragging().dragsEnded == 1; }, kOwnDragLimitMs);
    }

    // Types `keys` on the keyboard; true once the last has come to the control.
    bool typeKeys(const QStringList &keys, const QString &last)
    {
        bool came = false;
        const OnFirstKey lastKey(control, last, [&came] { came = true; });
        return pressKeys(keys) && QTest::qWaitFor([&came] { return came; }, kOwnDragLimitMs);
    }

    int ticks = 0;
    QPoint inTheWord;       // on the screen
    QPoint behindTheText;   // on the screen: a drop there goes in at the end of the line
    bool ready = false;
};

// How a drag ends: what the user does while it runs, what follows it, and the text then.
struct DragEnd {
    const char *name;
    std::function<void(HostForADrag &)> whileDragging;
    std::vector<std::pair<QString, QString>> keysAfter;   // each key typed, and the text it leaves
    QString text;
};

void PrintTo(const DragEnd &end, std::ostream *out)
{
    *out << end.name;
}

namespace {

void dropBehindTheText(HostForADrag &host)
{
    EXPECT_TRUE(useMouse(QStringLiteral("mousemove ") + screenPoint(host.behindTheText - QPoint(10, 0))));
    EXPECT_TRUE(useMouse(QStringLiteral("mousemove ") + screenPoint(host.behindTheText)));
    EXPECT_TRUE(useMouse(QStringLiteral("mouseup 1")));
}

void copyBehindTheText(HostForADrag &host)
{
    EXPECT_TRUE(xdotool({QStringLiteral("keydown"), QStringLiteral("ctrl")}));
    dropBehindTheText(host);
    EXPECT_TRUE(xdotool({QStringLiteral("keyup"), QStringLiteral("ctrl")}));
}

void dropOutsideTheWindow(HostForADrag &host)
{
    const QPoint outside = host.window.mapToGlobal(QPoint(host.window.width() + 40, host.window.height() + 40));
    EXPECT_TRUE(useMouse(QStringLiteral("mousemove ") + screenPoint(outside)));
    EXPECT_TRUE(useMouse(QStringLiteral("mouseup 1")));
}

void cancelWithEscape(HostForADrag &)
{
    EXPECT_TRUE(pressKeys({QStringLiteral("Escape")}));
    EXPECT_TRUE(useMouse(QStringLiteral("mouseup 1")));
}

} // namespace

class ControlOwnDragOnDisplay : public ::testing::TestWithParam<DragEnd> {
protected:
    void SetUp() override
    {
        if (!qEnvironmentVariableIsSet(kOwnDragOnDisplayVariable))
            GTEST_SKIP() << "only on the X display of the test below";
    }
};

// After the drag the keys act where the caret is (End, then letters), and so does the input
// method's text.
TEST_P(ControlOwnDragOnDisplay, KeysAndTheInputMethodActAtOnceAfterTheDrag)
{
    const DragEnd &end = GetParam();
    HostForADrag host;
    ASSERT_TRUE(host.ready);
    ASSERT_TRUE(host.drag([&] { end.whileDragging(host); }));
    for (const auto &[key, after] : end.keysAfter) {
        ASSERT_TRUE(pressKeys({key}));
        ASSERT_TRUE(QTest::qWaitFor([&] { return text(host.control) == after; }, kOwnDragLimitMs)) << key.toStdString();
    }
    ASSERT_EQ(text(host.control), end.text);
    ASSERT_TRUE(host.typeKeys({QStringLiteral("End"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")},
                              QStringLiteral("C")));
    EXPECT_EQ(text(host.control), end.text + QStringLiteral("ABC"));
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("ü"));
    QApplication::sendEvent(host.control, &commit);
    EXPECT_EQ(text(host.control), end.text + QStringLiteral("ABCü"));
}

INSTANTIATE_TEST_SUITE_P(
    EveryEnd, ControlOwnDragOnDisplay,
    ::testing::Values(DragEnd{"MovedInside", dropBehindTheText, {}, QStringLiteral("eins  dreizwei")},
                      DragEnd{"CopiedInside", copyBehindTheText, {}, QStringLiteral("eins zwei dreizwei")},
                      DragEnd{"MovedThenUndoneAndRedone", dropBehindTheText,
                              {{QStringLiteral("ctrl+z"), kLine}, {QStringLiteral("ctrl+shift+z"), QStringLiteral("eins  dreizwei")}},
                              QStringLiteral("eins  dreizwei")},
                      DragEnd{"DroppedOutsideTheWindow", dropOutsideTheWindow, {}, kLine},
                      DragEnd{"CancelledWithEscape", cancelWithEscape, {}, kLine}),
    [](const ::testing::TestParamInfo<DragEnd> &info) { return std::string(info.param.name); });

TEST(ControlOwnDragUnderX, KeysAfterTheControlsOwnDragOnARealDisplay)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "xdotool is missing";
    expectAllPassOnOwnDisplay(QStringLiteral("EveryEnd/ControlOwnDragOnDisplay.*"), kOwnDragOnDisplayVariable, 5);
}
