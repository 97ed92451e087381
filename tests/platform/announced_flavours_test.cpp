// The flavours another program announces on the clipboard of a real X display, asked on every
// change of its owner: the thread that wants them goes on meanwhile, however many flavours the
// owner announces and however often it takes the clipboard again. The test starts its own X
// server (Xvfb) and runs this test program again on that display; the clipboard is held by
// another process. It is skipped where no X server can be started.

#include "platform/announced_flavours.h"
#include "support/outside_clipboard.h"
#include "support/own_x_server.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const char *const kOnDisplayVariable = "VELORIN_ANNOUNCED_FLAVOURS_ON_DISPLAY";
constexpr int kLimitMs = 60000;   // only against hangs

} // namespace

class AnnouncedFlavoursOnDisplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!qEnvironmentVariableIsSet(kOnDisplayVariable))
            GTEST_SKIP() << "only on the X display of the test below";
    }
};

// An owner that announces 16,000 flavours and takes the clipboard again every 300 ms, each
// time before the previous question has been answered: the thread's timers (as its keys) are
// served on time all the while, the most a tick comes late a matter of the machine's load alone.
// A question given up is not waited for.
TEST_F(AnnouncedFlavoursOnDisplay, AnOwnerThatKeepsTakingTheClipboardNeverHoldsUpTheThread)
{
    constexpr int kTickMs = 5;
    // Served without a wait, a tick comes a few ms late, up to 50 on a machine under heavy load; a
    // wait for a question given up holds the thread for hundreds.
    constexpr qint64 kLateMostMs = 150;
    constexpr int kChanges = 12;
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("foto")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(QByteArray(4000, 'x')) == 4000);
    file.close();
    OutsideClipboard owner(QStringLiteral("image/png"), file.fileName(), QString(),
                           {QStringLiteral("flavours"), QStringLiteral("16000"), QStringLiteral("300")});
    ASSERT_TRUE(owner.isServing());
    platform::AnnouncedFlavours flavours;

    QEventLoop loop;
    int changes = 0;
    QObject::connect(QGuiApplication::clipboard(), &QClipboard::changed, &loop, [&loop, &changes](QClipboard::Mode mode) {
        if (mode == QClipboard::Clipboard && ++changes == kChanges)
            loop.quit();
    });
    QElapsedTimer clock;
    qint64 lastTick = -1;
    qint64 lateMost = 0;
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticks, &QTimer::timeout, &loop, [&] {
        const qint64 now = clock.elapsed();
        if (lastTick >= 0)
            lateMost = std::max(lateMost, now - lastTick - kTickMs);
        lastTick = now;
    });
    QTimer::singleShot(kLimitMs, &loop, &QEventLoop::quit);
    clock.start();
    ticks.start(kTickMs);
    loop.exec();
    ASSERT_EQ(changes, kChanges);
    EXPECT_LT(lateMost, kLateMostMs);
}

TEST(AnnouncedFlavoursUnderX, AreAskedWithoutHoldingUpTheThread)
{
    expectAllPassOnOwnDisplay(QStringLiteral("AnnouncedFlavoursOnDisplay.*"), kOnDisplayVariable, 1);
}
