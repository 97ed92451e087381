/*
 * Sends key events to a plain object and asks after them whether the up and down arrows count as
 * held. The held state belongs to the watcher, not to the fixture, and so outlasts a test; each
 * test therefore starts by releasing both keys. Events are delivered at once, so a check can
 * follow directly.
 */
#include "platform/arrow_keys.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QObject>

#include <gtest/gtest.h>

namespace {

// Key events reach the watcher whichever object they are sent to.
class ArrowKeysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must come before the releases, which only a running watcher hears.
        platform::arrowkeys::watch();
        release(Qt::Key_Up);
        release(Qt::Key_Down);
    }

    void send(QEvent::Type type, int key, bool autoRepeat = false)
    {
        QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
        QCoreApplication::sendEvent(&target, &event);
    }
    void press(int key) { send(QEvent::KeyPress, key); }
    void release(int key) { send(QEvent::KeyRelease, key); }

    QObject target;
};

TEST_F(ArrowKeysTest, AKeyCountsAsHeldFromItsPressToItsRelease)
{
    press(Qt::Key_Up);
    EXPECT_TRUE(platform::arrowkeys::upIsDown());
    EXPECT_FALSE(platform::arrowkeys::downIsDown());
    press(Qt::Key_Down);
    EXPECT_TRUE(platform::arrowkeys::downIsDown());
    release(Qt::Key_Up);
    EXPECT_FALSE(platform::arrowkeys::upIsDown());
    EXPECT_TRUE(platform::arrowkeys::downIsDown());
    press(Qt::Key_Left);   // other keys change nothing
    EXPECT_TRUE(platform::arrowkeys::downIsDown());
}

TEST_F(ArrowKeysTest, AnAutoRepeatedReleaseKeepsTheKeyHeld)
{
    press(Qt::Key_Down);
    // A key held down can repeat as pairs of release and press; only a release without the repeat
    // mark ends the hold.
    send(QEvent::KeyRelease, Qt::Key_Down, true);
    EXPECT_TRUE(platform::arrowkeys::downIsDown());
    send(QEvent::KeyPress, Qt::Key_Down, true);
    release(Qt::Key_Down);
    EXPECT_FALSE(platform::arrowkeys::downIsDown());
}

TEST_F(ArrowKeysTest, LeavingTheProgramForgetsHeldKeys)
{
    press(Qt::Key_Up);
    press(Qt::Key_Down);
    QEvent deactivate(QEvent::ApplicationDeactivate);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &deactivate);
    EXPECT_FALSE(platform::arrowkeys::upIsDown());
    EXPECT_FALSE(platform::arrowkeys::downIsDown());
}

} // namespace
