/*
 * Drives the caret, redraw and document timers by calling their event method directly, so no test
 * waits for an interval to pass. A control that records its calls shows what the timers ask for
 * and in which order.
 */
#include "richtext/model/ft_timers.h"
#include "richtext/model/rich_text_control.h"

#include <gtest/gtest.h>

namespace {

// The overrides only write down the call and do not reach the base class, so nothing is drawn and
// no request is carried out.
class RecordingControl : public RichTextControl {
public:
    QStringList calls;
    void blinkCaret(bool on) override { calls << (on ? QStringLiteral("blink 1") : QStringLiteral("blink 0")); }
    void update(bool compose, bool redraw) override
    {
        calls << QStringLiteral("update %1 %2").arg(compose).arg(redraw);
    }
    void updateDraw() override { calls << QStringLiteral("updateDraw"); }
};

} // namespace

TEST(CaretTimers, BlinkSequence)
{
    RecordingControl control;
    FTInsertionPointTimer caret(&control);
    EXPECT_EQ(caret.interval(), 333);
    EXPECT_FALSE(caret.isActive());
    caret.start();
    EXPECT_TRUE(caret.isActive());
    caret.Event_Action();
    caret.Event_Action();
    caret.Event_Action();
    caret.stop();
    caret.start();
    caret.Event_Action();
    // In order: start shows the caret, three events give on, off, on, and stop hides it. The
    // second start shows it again, and the event after it gives on once more, so the alternation
    // begins afresh with each start.
    EXPECT_EQ(control.calls, QStringList({"blink 1", "blink 1", "blink 0", "blink 1", "blink 0",
                                          "blink 1", "blink 1"}));
    EXPECT_TRUE(caret.isActive());
}

TEST(CaretTimers, DeferredRedraw)
{
    RecordingControl control;
    FTUpdateTimer redraw(&control);
    EXPECT_EQ(redraw.interval(), 55);
    redraw.start();
    redraw.Event_Action();
    redraw.stop();
    EXPECT_EQ(control.calls, QStringList({"update 1 1", "updateDraw", "update 1 1"}));
    EXPECT_FALSE(redraw.isActive());
}

TEST(CaretTimers, TwoRequestsMakeOneRedraw)
{
    int redraws = 0;
    class CountingControl : public RichTextControl {
    public:
        int *count = nullptr;
        // Clearing the flag is part of the contract: without it the second updateDraw would find
        // the request still pending and count again. The using declaration below brings back the
        // overload without arguments, which this override hides.
        void update(bool, bool) override { ++*count; updateFlag = false; }
        using RichTextControl::update;
    } control;
    control.count = &redraws;
    control.update();
    control.update();
    control.updateDraw();
    control.updateDraw();
    EXPECT_EQ(redraws, 1);
}

TEST(DocumentTimer, NewTimerIsOffAndKillDropsTheDocument)
{
    FTUpdateDataTimer timer(nullptr, 25);
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(timer.interval(), 25);
    timer.restart();
    EXPECT_TRUE(timer.isActive());
    timer.Event_Action();   // no document: no paragraph, the pass ends
    EXPECT_FALSE(timer.isActive());
    timer.restart();
    timer.kill();
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(timer.document(), nullptr);
}
