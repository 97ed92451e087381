// The flavours another program announces on the clipboard of a real X display, asked on every
// change of its owner: the thread that wants them goes on meanwhile, however many flavours the
// owner announces and however often it takes the clipboard again, and never waits for the X
// server. The test starts its own X server (Xvfb) and runs this test program again on that
// display; the clipboard is held by another process. It is skipped where no X server can be
// started.

#include "platform/announced_flavours.h"
#include "support/hung_server.h"
#include "support/outside_clipboard.h"
#include "support/own_x_server.h"

#include <QClipboard>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

const char *const kOnDisplayVariable = "VELORIN_ANNOUNCED_FLAVOURS_ON_DISPLAY";
constexpr int kLimitMs = 60000;   // only against hangs

// A file of a photo's size in the folder: its path.
QString photoFile(const QTemporaryDir &folder)
{
    const QString path = folder.filePath(QStringLiteral("foto"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(QByteArray(4000, 'x'));
    return path;
}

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
// time before the previous question has been answered: every change is heard, the question
// before it given up.
TEST_F(AnnouncedFlavoursOnDisplay, AnOwnerThatKeepsTakingTheClipboardIsHeardAtEveryChange)
{
    constexpr int kChanges = 12;
    QTemporaryDir folder;
    OutsideClipboard owner(QStringLiteral("image/png"), photoFile(folder), QString(),
                           {QStringLiteral("flavours"), QStringLiteral("16000"), QStringLiteral("300")});
    ASSERT_TRUE(owner.isServing());
    platform::AnnouncedFlavours flavours;

    QEventLoop loop;
    int changes = 0;
    QObject::connect(QGuiApplication::clipboard(), &QClipboard::changed, &loop, [&loop, &changes](QClipboard::Mode mode) {
        if (mode == QClipboard::Clipboard && ++changes == kChanges)
            loop.quit();
    });
    QTimer::singleShot(kLimitMs, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(changes, kChanges);
}

// The thread that wants the flavours neither asks nor gives a question up through a word with
// the X server: with the server stopped (so that a thread that waited for it, or for the
// question's own thread talking to it, would wait until the server went on), the flavours are
// asked of an owner of 16,000 and the question given up. Asked before the server stopped, or
// while it is stopped.
TEST_F(AnnouncedFlavoursOnDisplay, AQuestionIsAskedAndGivenUpWithoutAWaitForTheServer)
{
    const pid_t server = HungServer::ofThisDisplay();
    ASSERT_GT(server, 0);
    QTemporaryDir folder;
    OutsideClipboard owner(QStringLiteral("image/png"), photoFile(folder), QString(),
                           {QStringLiteral("flavours"), QStringLiteral("16000"), QStringLiteral("0")});
    ASSERT_TRUE(owner.isServing());
    ASSERT_TRUE(platform::AnnouncedFlavours::heldByAnotherProgram());
    for (const bool askedBefore : {true, false}) {
        SCOPED_TRACE(askedBefore ? "asked before the server stopped" : "asked while it is stopped");
        std::unique_ptr<platform::AnnouncedFlavours> flavours;
        if (askedBefore)
            flavours = std::make_unique<platform::AnnouncedFlavours>();
        bool waitedForTheServer = false;
        {
            const HungServer stopped(server);
            if (!flavours)
                flavours = std::make_unique<platform::AnnouncedFlavours>();
            flavours.reset();
            waitedForTheServer = stopped.wentOnByItself();
        }
        EXPECT_FALSE(waitedForTheServer);
    }
}

TEST(AnnouncedFlavoursUnderX, AreAskedWithoutHoldingUpTheThread)
{
    expectAllPassOnOwnDisplay(QStringLiteral("AnnouncedFlavoursOnDisplay.*"), kOnDisplayVariable, 2);
}
