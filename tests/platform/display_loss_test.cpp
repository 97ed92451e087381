// A display that goes away: Qt's display plugins say so in a warning and end the process right
// after; the warning is when the program still does what must not be lost.

#include "platform/display_loss.h"

#include <QtGlobal>

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace {

TEST(DisplayLossTest, RunsOnceOnTheWarningThatTheDisplayBrokeInItsOwnThread)
{
    struct Case {
        const char *name;
        std::function<void()> warn;
        int runs;
    };
    const Case cases[] = {
        {"the X11 plugin's own check", [] { qWarning("The X11 connection broke (error 1). Did the X11 server die?"); }, 1},
        {"Xlib's I/O error", [] { qWarning("The X11 connection broke: I/O error (code 1)"); }, 1},
        {"the Wayland plugin", [] { qWarning("The Wayland connection broke. Did the Wayland compositor die?"); }, 1},
        {"said twice",
         [] {
             qWarning("The X11 connection broke (error 1). Did the X11 server die?");
             qWarning("The X11 connection broke (error 1). Did the X11 server die?");
         },
         1},
        {"another warning", [] { qWarning("QXcbConnection: XCB error: 3 (BadWindow)"); }, 0},
        {"a debug message with the words", [] { qDebug("The X11 connection broke (error 1)."); }, 0},
        {"in another thread", [] { std::thread([] { qWarning("The X11 connection broke: I/O error (code 1)"); }).join(); }, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        int runs = 0;
        {
            platform::DisplayLoss loss([&runs] { ++runs; });
            c.warn();
        }
        EXPECT_EQ(runs, c.runs);
    }
    // After the object's end nothing runs.
    int late = 0;
    { platform::DisplayLoss loss([&late] { ++late; }); }
    qWarning("The X11 connection broke (error 1). Did the X11 server die?");
    EXPECT_EQ(late, 0);
}

} // namespace
