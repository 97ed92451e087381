#include "platform/database_lock.h"

#include "support/other_program.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <list>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using Outcome = platform::DatabaseLock::Outcome;

const QString kHeldHere = QStringLiteral("HeldHere -");
const QString kTaken = QStringLiteral("Taken hält");

class DatabaseLockTest : public testing::Test {
protected:
    void SetUp() override
    {
        QFile file(database);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("SQLite format 3");
    }

    bool writeLockFile(const QByteArray &content) const
    {
        QFile file(lock);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
    }

    // The lock is refused as holding no readable lock, naming it, and "Trotzdem öffnen" takes it over.
    void expectNoReadableLockTakenOver(platform::DatabaseLock &taking) const
    {
        ASSERT_EQ(taking.acquire(), Outcome::CannotBeTaken);
        const QString explanation = taking.refusalExplanation(Outcome::CannotBeTaken);
        EXPECT_TRUE(explanation.startsWith("Die Sperrdatei „" + lock + "“ (seit ")) << explanation.toStdString();
        EXPECT_TRUE(explanation.contains(QStringLiteral(") enthält keine lesbare Sperre."))) << explanation.toStdString();
        EXPECT_TRUE(taking.takeOver());
    }

    QTemporaryDir folder;
    const QString database = QDir(folder.path()).absoluteFilePath(QStringLiteral("Velorin.rbd"));
    const QString lock = database + QStringLiteral(".lock");
};

// A program on this computer that works on the file is found whatever path led to the file and
// whatever its lock file says; the lock is never taken beside it.
TEST_F(DatabaseLockTest, ARunningProgramHereIsFoundWhateverItsLockFileSays)
{
    QTemporaryDir otherFolder;
    const QString hardLink = QDir(otherFolder.path()).absoluteFilePath(QStringLiteral("Velorin.rbd"));
    ASSERT_EQ(::link(QFile::encodeName(database).constData(), QFile::encodeName(hardLink).constData()), 0);

    const struct {
        const char *name;
        QString path;                                           // the path this program takes
        std::function<bool(const OtherProgram &)> prepare;      // the lock file, once the other holds
        QString explanationStart;
    } cases[] = {
        {"a hard link in another folder", hardLink, [](const OtherProgram &) { return true; },
         "Ein anderes Programm hält die Datenbankdatei selbst gesperrt; eine Sperrdatei „" + hardLink + ".lock“ gibt es nicht"},
        {"a lock file being written", database, [this](const OtherProgram &) { return writeLockFile(QByteArray()); },
         "Die Sperrdatei „" + lock + "“ (seit "},
        {"a lock file naming another computer", database,
         [this](const OtherProgram &other) {
             return writeLockFile(QByteArray::number(other.processId()) + "\nvelorin\nanderer-name\n");
         },
         "Gesperrt vom Computer „anderer-name“, Prozess "},
        {"a folder for a lock file", database,
         [this](const OtherProgram &) { return QFile::remove(lock) && QDir().mkdir(lock); },
         "Die Sperrdatei „" + lock + "“ (seit "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(lock);
        QDir().rmdir(lock);
        OtherProgram other(database);
        ASSERT_EQ(other.outcome(), kTaken);
        ASSERT_TRUE(c.prepare(other));

        platform::DatabaseLock second(c.path);
        EXPECT_EQ(second.acquire(), Outcome::HeldHere);
        EXPECT_TRUE(second.refusalExplanation(Outcome::HeldHere).startsWith(c.explanationStart))
            << second.refusalExplanation(Outcome::HeldHere).toStdString();
        EXPECT_FALSE(second.takeOver());
    }
    QDir().rmdir(lock);
}

// After a crash: programs started at the same moment on a left lock file; one holds the database,
// the other is refused as held by a running program, never offered to open it anyway.
TEST_F(DatabaseLockTest, ProgramsStartedTogetherAfterACrashGiveOneHolder)
{
    for (int pair = 0; pair < 10; ++pair) {
        SCOPED_TRACE(pair);
        // A process number far above any the system hands out.
        ASSERT_TRUE(writeLockFile("2147483600\nvelorin\n" + QSysInfo::machineHostName().toUtf8() + "\n"));
        std::list<OtherProgram> programs;
        programs.emplace_back(database);
        programs.emplace_back(database);
        QStringList outcomes{programs.front().outcome(), programs.back().outcome()};
        outcomes.sort();
        EXPECT_EQ(outcomes, (QStringList{kHeldHere, kTaken}));
    }
}

// A lock file that tells nothing is named for what it is.
TEST_F(DatabaseLockTest, AnUnusableLockFileIsNamedForWhatItIs)
{
    const struct {
        const char *name;
        std::function<bool()> make;
        QString what;
    } cases[] = {
        {"empty", [this] { return writeLockFile(QByteArray()); }, "ist leer."},
        {"a folder", [this] { return QDir().mkdir(lock); }, "ist ein Ordner."},
        {"no lock", [this] { return writeLockFile("Einkaufsliste\n"); }, "enthält keine lesbare Sperre."},
        {"unreadable",
         [this] {
             return writeLockFile("4711\nvelorin\nschulserver-7\n")
                    && QFile::setPermissions(lock, QFileDevice::WriteOwner) && !QFile(lock).open(QIODevice::ReadOnly);
         },
         "lässt sich nicht lesen: Sie gehört einem anderen Benutzer oder ist gegen Lesen geschützt."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(lock);
        QDir().rmdir(lock);
        if (!c.make())
            continue;   // the superuser reads every file
        platform::DatabaseLock taking(database);
        ASSERT_EQ(taking.acquire(), Outcome::CannotBeTaken);
        const QString explanation = taking.refusalExplanation(Outcome::CannotBeTaken);
        EXPECT_TRUE(explanation.startsWith("Die Sperrdatei „" + lock + "“ (seit ")) << explanation.toStdString();
        EXPECT_TRUE(explanation.contains(") " + c.what)) << explanation.toStdString();
        EXPECT_FALSE(explanation.contains(QStringLiteral("Ordner oder"))) << explanation.toStdString();
    }
    QFile::remove(lock);
    QDir().rmdir(lock);
}

// A lock file that is a symbolic link to nothing is named so, with the way out the other unreadable
// locks have, and "Trotzdem öffnen" puts a lock file in the link's place (the target is not made).
TEST_F(DatabaseLockTest, ALockFileLinkedToNothingIsNamedSoAndReplacedWhenOpenedAnyway)
{
    const QString nowhere = QDir(folder.path()).absoluteFilePath(QStringLiteral("nirgends"));
    ASSERT_TRUE(QFile::link(nowhere, lock));
    platform::DatabaseLock taking(database);
    ASSERT_EQ(taking.acquire(), Outcome::CannotBeTaken);
    const QString explanation = taking.refusalExplanation(Outcome::CannotBeTaken);
    EXPECT_TRUE(explanation.startsWith("Die Sperrdatei „" + lock + "“ (seit ")) << explanation.toStdString();
    EXPECT_FALSE(explanation.contains(QStringLiteral("(seit unbekannt)"))) << explanation.toStdString();
    EXPECT_TRUE(explanation.contains(") ist eine Verknüpfung, die ins Leere führt: Ihr Ziel „" + nowhere + "“ gibt es nicht."))
        << explanation.toStdString();
    EXPECT_FALSE(explanation.contains(QStringLiteral("anderes Programm"))) << explanation.toStdString();
    EXPECT_TRUE(explanation.contains(QStringLiteral("Nur „Trotzdem öffnen“ wählen"))) << explanation.toStdString();
    EXPECT_TRUE(taking.takeOver());
    const QFileInfo taken(lock);
    EXPECT_TRUE(taken.isFile() && !taken.isSymLink());
    EXPECT_FALSE(QFileInfo::exists(nowhere));
}

// The bytes this process has read from files so far.
qint64 bytesRead()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : io.readAll().split('\n')) {
        if (line.startsWith("rchar: "))
            return line.mid(7).toLongLong();
    }
    return -1;
}

// A lock file far larger than any lock (2 GB, without a disk block of its own) is no readable
// lock at once: nothing of it is read, and "Trotzdem öffnen" replaces it.
TEST_F(DatabaseLockTest, AnOversizeLockFileIsNoReadableLockWithoutBeingRead)
{
    if (bytesRead() < 0)
        GTEST_SKIP() << "the system tells no bytes read";
    constexpr qint64 kTwoGigabytes = qint64(2) << 30;
    {
        QFile file(lock);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(::ftruncate(file.handle(), kTwoGigabytes), 0);
    }
    const qint64 before = bytesRead();
    platform::DatabaseLock taking(database);
    expectNoReadableLockTakenOver(taking);
    EXPECT_LT(bytesRead() - before, 1 << 20);
    EXPECT_LT(QFileInfo(lock).size(), 4096);
}

// A lock file that is no file (a pipe, a link to a device) is no readable lock, found without
// opening it: opening a pipe waits for a writer, and a device may give bytes without end. A
// program on this computer meets it without hanging, and "Trotzdem öffnen" replaces it.
TEST_F(DatabaseLockTest, ALockFileThatIsNoFileIsNoReadableLockWithoutBeingOpened)
{
    const struct {
        const char *name;
        std::function<bool()> make;
    } cases[] = {
        {"a pipe", [this] { return ::mkfifo(QFile::encodeName(lock).constData(), 0600) == 0; }},
        {"a link to /dev/zero", [this] { return QFile::link(QStringLiteral("/dev/zero"), lock); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.make());
        {
            // In a program of its own first: a lock that hangs fails the test instead of holding it.
            OtherProgram other(database);
            ASSERT_EQ(other.outcome(), QStringLiteral("CannotBeTaken hält"));
        }
        QFile::remove(lock);   // gone with the program that took it over
        ASSERT_TRUE(c.make());
        platform::DatabaseLock taking(database);
        expectNoReadableLockTakenOver(taking);
        const QFileInfo taken(lock);
        EXPECT_TRUE(taken.isFile() && !taken.isSymLink());
        EXPECT_TRUE(QFileInfo(QStringLiteral("/dev/zero")).exists());
    }
}

} // namespace
