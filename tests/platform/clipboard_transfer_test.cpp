// Another program's clipboard fetched on a thread of its own, under an X server of the test's
// own with the clipboard held by another process; skipped where no X server can be started.

#include "platform/clipboard_transfer.h"
#include "support/outside_clipboard.h"
#include "support/own_x_server.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <random>
#include <thread>

namespace {

using TransferOutcome = platform::ClipboardTransfer::Outcome;

constexpr int kTransferLimitMs = 60000;   // only against hangs
// The bound of a transfer whose outcome is not its bound: only against a hang, within the test's
// wait (the program's own bound, a few seconds, is met by an owner of tens of megabytes on an
// idle machine, not under any load).
constexpr int kAgainstHangsSeconds = kTransferLimitMs / 2000;
constexpr qint64 kTransferMegabyte = 1024 * 1024;

QByteArray noiseBytes(qint64 size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    std::minstd_rand random(11);
    for (char &byte : bytes)
        byte = char(random());
    return bytes;
}

QString fileHolding(const QTemporaryDir &folder, const QByteArray &bytes)
{
    const QString path = folder.filePath(QStringLiteral("foto"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

// Starts the transfer and waits for it to say it finished (once).
bool transferFinishes(platform::ClipboardTransfer &transfer)
{
    QSignalSpy finished(&transfer, &platform::ClipboardTransfer::finished);
    transfer.start();
    return (finished.count() == 1 || finished.wait(kTransferLimitMs)) && finished.count() == 1
           && transfer.outcome() != TransferOutcome::Running;
}

TEST(ClipboardTransferTest, FetchesTheFlavourWholeOrRefusesIt)
{
    OwnXServer server;
    if (server.display().isEmpty())
        GTEST_SKIP() << "no X server could be started";
    struct Case {
        const char *name;
        qint64 size;        // what the other program holds under "image/png"
        const char *asked;  // the flavour asked for
        qint64 limit;
        TransferOutcome outcome;
    };
    const Case cases[] = {
        {"small: handed over at once", 4000, "image/png", 64 * kTransferMegabyte, TransferOutcome::Done},
        {"large: read in parts", 3 * kTransferMegabyte + 17, "image/png", 64 * kTransferMegabyte, TransferOutcome::Done},
        {"exactly the limit", 3 * kTransferMegabyte, "image/png", 3 * kTransferMegabyte, TransferOutcome::Done},
        {"at once beyond the limit", 3 * kTransferMegabyte + 1, "image/png", 3 * kTransferMegabyte, TransferOutcome::BeyondLimit},
        // Beyond the largest request of the X server (16 MB): the owner hands it over in increments.
        {"in increments", 40 * kTransferMegabyte + 5, "image/png", 64 * kTransferMegabyte, TransferOutcome::Done},
        {"in increments beyond the limit", 40 * kTransferMegabyte, "image/png", 30 * kTransferMegabyte, TransferOutcome::BeyondLimit},
        {"small beyond the limit", 4000, "image/png", 3999, TransferOutcome::BeyondLimit},
        {"a flavour not offered", 4000, "application/x-nicht-angeboten", 64 * kTransferMegabyte, TransferOutcome::Failed},
    };
    QTemporaryDir folder;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = noiseBytes(c.size);
        OutsideClipboard owner(QStringLiteral("image/png"), fileHolding(folder, bytes), server.display());
        ASSERT_TRUE(owner.isServing());
        platform::ClipboardTransfer transfer(server.display().toLocal8Bit(), c.asked, c.limit, {}, kAgainstHangsSeconds);
        ASSERT_TRUE(transferFinishes(transfer));
        EXPECT_EQ(transfer.outcome(), c.outcome);
        EXPECT_EQ(transfer.bytes(), c.outcome == TransferOutcome::Done ? bytes : QByteArray());
    }
}

// The flavours the owner offers come as their names, in its order: a few, or as many as
// their list's limit holds.
TEST(ClipboardTransferTest, TheFlavoursOfferedComeAsNames)
{
    OwnXServer server;
    if (server.display().isEmpty())
        GTEST_SKIP() << "no X server could be started";
    struct Case {
        const char *name;
        QStringList how;   // how the other program serves
        qsizetype count;   // flavours announced
    };
    const Case cases[] = {
        {"a few", {}, 0},
        {"16,000", {QStringLiteral("flavours"), QStringLiteral("16000"), QStringLiteral("0")}, 16000},
    };
    QTemporaryDir folder;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        OutsideClipboard owner(QStringLiteral("image/png"), fileHolding(folder, noiseBytes(4000)), server.display(), c.how);
        ASSERT_TRUE(owner.isServing());
        platform::ClipboardTransfer transfer(server.display().toLocal8Bit(), "TARGETS", 64 * 1024, {}, kAgainstHangsSeconds);
        ASSERT_TRUE(transferFinishes(transfer));
        ASSERT_EQ(transfer.outcome(), TransferOutcome::Done);
        const QList<QByteArray> names = transfer.bytes().split('\n');
        EXPECT_TRUE(names.contains("image/png"));
        EXPECT_TRUE(names.contains("TARGETS"));
        if (c.count > 0) {
            ASSERT_EQ(names.size(), c.count + 1);   // each name ends its line
            EXPECT_EQ(names[2], "x-velorin-flavour-0");
            EXPECT_EQ(names[c.count - 1], "x-velorin-flavour-" + QByteArray::number(c.count - 3));
        }
    }
}

// An owner that hands over in increments less than it announced has ended early: what came
// is not the flavour.
TEST(ClipboardTransferTest, AnOwnerThatEndsBeforeWhatItAnnouncedFails)
{
    OwnXServer server;
    if (server.display().isEmpty())
        GTEST_SKIP() << "no X server could be started";
    struct Case {
        const char *name;
        qint64 announced;
        TransferOutcome outcome;
    };
    const Case cases[] = {
        {"all it announced", 2'000'000, TransferOutcome::Done},
        {"ended after 2,000,000 of 4,340,900 bytes", 4'340'900, TransferOutcome::Incomplete},
    };
    QTemporaryDir folder;
    const QByteArray bytes = noiseBytes(2'000'000);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        OutsideClipboard owner(QStringLiteral("image/jpeg"), fileHolding(folder, bytes), server.display(),
                               {QStringLiteral("increments"), QString::number(c.announced), QStringLiteral("200000"),
                                QStringLiteral("0")});
        ASSERT_TRUE(owner.isServing());
        platform::ClipboardTransfer transfer(server.display().toLocal8Bit(), "image/jpeg", 64 * kTransferMegabyte, {},
                                             kAgainstHangsSeconds);
        ASSERT_TRUE(transferFinishes(transfer));
        EXPECT_EQ(transfer.outcome(), c.outcome);
        EXPECT_EQ(transfer.bytes(), c.outcome == TransferOutcome::Done ? bytes : QByteArray());
    }
}

TEST(ClipboardTransferTest, NoOwnerOrNoDisplayFails)
{
    OwnXServer server;
    if (server.display().isEmpty())
        GTEST_SKIP() << "no X server could be started";
    for (const QByteArray &display : {server.display().toLocal8Bit(), QByteArray(":9999")}) {
        platform::ClipboardTransfer transfer(display, "image/png", 64 * kTransferMegabyte);
        ASSERT_TRUE(transferFinishes(transfer));
        EXPECT_EQ(transfer.outcome(), TransferOutcome::Failed) << display.constData();
    }
}

// A transfer ends within its bound whatever the owner does: one that hands over a byte at a
// time, or one that never answers but keeps changing another property of the window the
// transfer waits on.
TEST(ClipboardTransferTest, AnOwnerThatKeepsTheTransferWaitingRunsOutOfTime)
{
    OwnXServer server;
    if (server.display().isEmpty())
        GTEST_SKIP() << "no X server could be started";
    const QStringList hows[] = {
        {QStringLiteral("increments"), QStringLiteral("4000"), QStringLiteral("1"), QStringLiteral("300")},
        {QStringLiteral("silent"), QStringLiteral("300")},
    };
    QTemporaryDir folder;
    for (const QStringList &how : hows) {
        SCOPED_TRACE(how.first().toStdString());
        OutsideClipboard owner(QStringLiteral("image/png"), fileHolding(folder, noiseBytes(4000)), server.display(), how);
        ASSERT_TRUE(owner.isServing());
        platform::ClipboardTransfer transfer(server.display().toLocal8Bit(), "image/png", 64 * kTransferMegabyte);
        ASSERT_TRUE(transferFinishes(transfer));
        EXPECT_EQ(transfer.outcome(), TransferOutcome::OutOfTime);
        EXPECT_TRUE(transfer.bytes().isEmpty());
    }
}

// A program that stops answering halfway holds nothing up: the transfer is cancelled at once,
// or ended with its object.
TEST(ClipboardTransferTest, ACancelEndsATransferThatWaits)
{
    OwnXServer server;
    if (server.display().isEmpty())
        GTEST_SKIP() << "no X server could be started";
    QTemporaryDir folder;
    OutsideClipboard owner(QStringLiteral("image/png"), fileHolding(folder, noiseBytes(kTransferMegabyte)), server.display());
    ASSERT_TRUE(owner.isServing());
    owner.hang();
    platform::ClipboardTransfer transfer(server.display().toLocal8Bit(), "image/png", 64 * kTransferMegabyte);
    QSignalSpy finished(&transfer, &platform::ClipboardTransfer::finished);
    transfer.start();
    transfer.cancel();
    ASSERT_TRUE(finished.count() == 1 || finished.wait(kTransferLimitMs));
    EXPECT_EQ(transfer.outcome(), TransferOutcome::Cancelled);
    EXPECT_TRUE(transfer.bytes().isEmpty());

    auto ended = std::make_unique<platform::ClipboardTransfer>(server.display().toLocal8Bit(), "image/png", 64 * kTransferMegabyte);
    ended->start();
    ended.reset();
}

// Nothing waits for a transfer's thread: a transfer whose thread is stuck (its X server does
// not answer) is given up at once, its thread left to end on its own.
TEST(ClipboardTransferTest, GivingUpATransferNeverWaitsForItsThread)
{
    OwnXServer server;
    if (server.display().isEmpty())
        GTEST_SKIP() << "no X server could be started";
    server.hang();
    auto transfer = std::make_unique<platform::ClipboardTransfer>(server.display().toLocal8Bit(), "image/png", 64 * kTransferMegabyte);
    transfer->start();
    // Against a hang of this test only: the server goes on after a while in any case.
    std::promise<void> givenUp;
    std::atomic<bool> serverWentOn{false};
    std::thread failsafe([&server, &serverWentOn, given = givenUp.get_future()] {
        if (given.wait_for(std::chrono::milliseconds(kTransferLimitMs)) == std::future_status::timeout) {
            serverWentOn = true;
            server.goOn();
        }
    });
    transfer.reset();
    const bool waitedForTheServer = serverWentOn;
    givenUp.set_value();
    failsafe.join();
    server.goOn();
    EXPECT_FALSE(waitedForTheServer);
}

// A transfer reports its end however late its receiver comes: it starts only once told to,
// after the receiver has connected, so one that would end at once (no display) cannot end
// unheard.
TEST(ClipboardTransferTest, ATransferReportsItsEndToAReceiverThatConnectedLate)
{
    constexpr int kLateMs = 1000;   // a loaded machine between making a transfer and connecting to it
    platform::ClipboardTransfer transfer(":9999", "image/png", 64 * kTransferMegabyte);
    // (Not started, it does not end.)
    EXPECT_FALSE(QTest::qWaitFor([&transfer] { return transfer.outcome() != TransferOutcome::Running; }, kLateMs));
    EXPECT_TRUE(transferFinishes(transfer));
    EXPECT_EQ(transfer.outcome(), TransferOutcome::Failed);
}

} // namespace
