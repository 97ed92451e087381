/*
 * Tests the backup copy of the database file: its name, the choice of its folder, what is reported
 * on failure, and the question asked at shutdown. The code under test takes its paths from
 * globals, which the fixture points into a test folder and single tests then change. Dialogs are
 * scripted: an answer is queued before the call that will ask for it, and the messages and
 * questions shown are collected for comparison. Copies get a fixed time, so that their names are
 * known beforehand.
 */
#include "settings_fixture.h"

#include "core/globals.h"
#include "platform/database.h"
#include "settings/backup.h"
#include "support/file_size_limit.h"

#include <QDir>
#include <QFile>

using namespace DateiverwaltungUa;
namespace g = globalsModule;

namespace {

const QString kSaved = QStringLiteral("Eine Sicherungskopie von Velorin.rbd wurde gespeichert.");
const QString kPathError = QStringLiteral(
    "Fehler beim Versuch, eine Sicherungskopie anzulegen. Prüfen Sie den Pfad zum Ordner Sicherungskopien in den Schuldaten.");
const QString kBackupQuestion = QStringLiteral("Soll eine Sicherungskopie der Datenbank gespeichert werden?");
const QDateTime kChristmas(QDate(2016, 12, 24), QTime(14, 5));

} // namespace

// The constructor runs anew for each test, so the globals changed by one test are set again for
// the next. The database is a plain file with a short text, which is enough wherever the file is
// only copied; the shutdown test creates a real one.
class BackupTest : public SettingsTest {
protected:
    BackupTest()
    {
        g::DBPfad = programPath(QStringLiteral("Velorin.rbd"));
        QFile database(g::DBPfad);
        if (database.open(QIODevice::WriteOnly))
            database.write("Inhalt der Datenbank");
        g::SicherungsPfad = rootPath(QStringLiteral("Sicherungskopien"));
        QDir().mkpath(g::SicherungsPfad);
    }

    // Sorted by name, so that comparisons with a fixed list do not depend on the order in which
    // the file system returns the entries.
    QStringList backups() const { return QDir(g::SicherungsPfad).entryList(QDir::Files, QDir::Name); }
};

TEST(BackupName, IsBuiltFromDayMonthHourAndMinute)
{
    EXPECT_EQ(backupCopyName(QStringLiteral("Velorin"), kChristmas), "Velorin(24.12. 14.05).rbd");
    EXPECT_EQ(backupCopyName(QStringLiteral("Velorin"), QDateTime(QDate(2017, 2, 1), QTime(9, 7))),
              "Velorin(01.02. 09.07).rbd");
    EXPECT_EQ(backupCopyName(QStringLiteral("Schule"), kChristmas), "Schule(24.12. 14.05).rbd");
}

TEST_F(BackupTest, CopiesInTheSameMinuteGetNumberedNames)
{
    makeBackupCopy(kChristmas);
    makeBackupCopy(kChristmas);
    makeBackupCopy(kChristmas);

    // The numbered names sort first because a blank comes before a full stop: "14.05) 2.rbd"
    // precedes "14.05).rbd". Numbering starts at 2, as the first copy carries no number.
    EXPECT_EQ(backups(), (QStringList{"Velorin(24.12. 14.05) 2.rbd", "Velorin(24.12. 14.05) 3.rbd",
                                      "Velorin(24.12. 14.05).rbd"}));
    for (const QString &name : backups()) {
        QFile copy(QDir(g::SicherungsPfad).filePath(name));
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        EXPECT_EQ(copy.readAll(), "Inhalt der Datenbank");
    }
    EXPECT_EQ(dialogs.messages(), (QStringList{kSaved, kSaved, kSaved}));
    EXPECT_TRUE(QFile::exists(g::DBPfad));
}

TEST_F(BackupTest, AnExistingFileOfTheNameIsKept)
{
    // The name holds day, month, hour and minute but no year, so a copy made at the same minute a
    // year earlier has the same name. It must keep its content, and the new copy takes the number
    // 2.
    QFile older(QDir(g::SicherungsPfad).filePath(QStringLiteral("Velorin(24.12. 14.05).rbd")));
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    older.write("vom Vorjahr");
    older.close();

    makeBackupCopy(kChristmas);
    ASSERT_TRUE(older.open(QIODevice::ReadOnly));
    EXPECT_EQ(older.readAll(), "vom Vorjahr");
    EXPECT_TRUE(backups().contains("Velorin(24.12. 14.05) 2.rbd"));
}

// A copy that fails says why, as the database's errors do, and leaves no part of a copy behind.
TEST_F(BackupTest, AFailedCopyNamesTheFullDisk)
{
    QFile database(g::DBPfad);
    ASSERT_TRUE(database.open(QIODevice::WriteOnly));
    // 65536 bytes against a limit of 4096 below, so the copy has to break off part of the way
    // through.
    database.write(QByteArray(64 * 1024, 'd'));
    database.close();
    {
        // The limit applies to this block only; the checks after it run without it.
        FileSizeLimit limit(4096);
        makeBackupCopy(kChristmas);
    }
    EXPECT_EQ(dialogs.messages(), QStringList{"Fehler bei der Sicherungskopie. | Der Datenträger ist voll. Bitte Platz auf "
                                              "dem Datenträger schaffen und es erneut versuchen."});
    // Hidden files are listed as well, so that a partial copy under a hidden temporary name would
    // be noticed.
    EXPECT_TRUE(QDir(g::SicherungsPfad).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(BackupTest, MissingDatabaseOrFolderIsReported)
{
    struct Case {
        const char *name;
        QString database;
        QString folder;
    };
    // Kept in locals because the loop overwrites both globals, and the check after the loop needs
    // the original folder.
    const QString database = g::DBPfad;
    const QString folder = g::SicherungsPfad;
    const std::vector<Case> cases{
        {"database file missing", programPath(QStringLiteral("fehlt.rbd")), folder},
        {"no database path", QString(), folder},
        {"backup folder missing", database, rootPath(QStringLiteral("fehlt"))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        g::DBPfad = c.database;
        g::SicherungsPfad = c.folder;
        makeBackupCopy(kChristmas);
    }
    EXPECT_EQ(dialogs.messages(), (QStringList{kPathError, kPathError, kPathError}));
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
}

// The default folder beside the program folder is made by the first backup, not before; a
// chosen folder that has gone is reported, not made again.
TEST_F(BackupTest, TheFirstBackupMakesTheDefaultFolder)
{
    // The fixture has already made the folder, so it is removed to start from the state before a
    // first backup.
    ASSERT_TRUE(QDir(g::SicherungsPfad).removeRecursively());
    makeBackupCopy(kChristmas);
    EXPECT_EQ(backups(), QStringList{"Velorin(24.12. 14.05).rbd"});
    EXPECT_EQ(dialogs.messages(), QStringList{kSaved});
}

TEST_F(BackupTest, WithoutAFolderTheUserIsAskedForOne)
{
    g::SicherungsPfad.clear();
    // An empty answer stands for the cancelled dialog. The path then stays empty, and the backup
    // ends with the path error instead of a copy.
    dialogs.answer(QString());   // the folder dialog is cancelled
    makeBackupCopy(kChristmas);
    EXPECT_EQ(dialogs.messages(), QStringList{kPathError});

    dialogs.answer(root.path());
    makeBackupCopy(kChristmas);
    // The folder chosen was the root, but its child "Sicherungskopien" is what gets stored and
    // used.
    EXPECT_EQ(g::SicherungsPfad, rootPath(QStringLiteral("Sicherungskopien")));
    EXPECT_EQ(backups(), QStringList{"Velorin(24.12. 14.05).rbd"});
    EXPECT_EQ(dialogs.messages().last(), kSaved);
}

TEST_F(BackupTest, ChoosingTheBackupFolder)
{
    const QString ownName = rootPath(QStringLiteral("Daten/SICHERUNGSKOPIEN"));
    QDir().mkpath(ownName);
    g::SicherungsPfad.clear();

    // A folder named "Sicherungskopien" in any letter case is taken itself.
    dialogs.answer(ownName);
    EXPECT_EQ(OrdnerSicherungskopien(), ownName);
    // The choice is also written to the preferences, as a line made of "#Sichern " and the path.
    EXPECT_TRUE(prefsLines().contains("#Sichern " + ownName));

    // Any other folder gets its child "Sicherungskopien", created when missing.
    const QString child = rootPath(QStringLiteral("Anderswo/Sicherungskopien"));
    QDir().mkpath(rootPath(QStringLiteral("Anderswo")));
    dialogs.answer(rootPath(QStringLiteral("Anderswo")));
    EXPECT_EQ(OrdnerSicherungskopien(), child);
    EXPECT_TRUE(QDir(child).exists());
    EXPECT_TRUE(prefsLines().contains("#Sichern " + child));

    // Cancelled: nothing changes.
    dialogs.answer(QString());
    EXPECT_EQ(OrdnerSicherungskopien(), child);
}

TEST_F(BackupTest, AFolderWithALineBreakInItsNameIsRefused)
{
    const QString before = g::SicherungsPfad;
    // Preferences are kept one to a line, so a path with a line break would be read back as two
    // entries, the second being "#DB /anderswo". The folder is therefore refused, the old path
    // stays, and the message shows the break as a visible sign.
    const QString hostile = rootPath(QStringLiteral("Sicher\n#DB /anderswo"));
    QDir().mkpath(hostile);
    dialogs.answer(hostile);
    EXPECT_EQ(OrdnerSicherungskopien(), before);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().contains("Sicher⏎#DB /anderswo")) << dialogs.messages().first().toStdString();
    EXPECT_TRUE(prefsLines().filter("anderswo").isEmpty());
}

TEST_F(BackupTest, ShutdownAsksOnceAndOnlyWhenItShould)
{
    struct Case {
        const char *name;
        bool abbruchende;
        bool okEnde;
        QString answer;   // empty: no question expected
        bool closesDatabase;
        int copies;
    };
    // The third case shows that ok_ende, when already set, suppresses the question but not the
    // closing of the database. In the failed start abbruchende is set as well, and the database is
    // left open.
    const std::vector<Case> cases{
        {"normal quit, copy wanted", false, false, "Speichern", true, 1},
        {"normal quit, no copy", false, false, "Ende", true, 0},
        {"start window's Ende", false, true, "", true, 0},
        {"failed start", true, true, "", false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Copies from the previous case would otherwise be counted in this one.
        QDir(g::SicherungsPfad).removeRecursively();
        QDir().mkpath(g::SicherungsPfad);
        g::DBPfad = programPath(QStringLiteral("Schule.rbd"));
        QFile::remove(g::DBPfad);
        platform::Database db;
        ASSERT_TRUE(db.create(g::DBPfad));
        g::KurseDB = &db;
        g::abbruchende = c.abbruchende;
        g::ok_ende = c.okEnde;
        if (!c.answer.isEmpty())
            dialogs.answer(c.answer);
        // The list of questions grows over all cases, so only the difference tells what this case
        // asked.
        const qsizetype questionsBefore = dialogs.questions().size();

        // The quit item, then the application's cancel-close and close events.
        ProgrEnde();
        ProgrEnde();
        ProgrEnde();

        // Three calls were made, yet one question at most may appear, and the number of copies
        // below must not grow with the calls either.
        EXPECT_EQ(dialogs.questions().size() - questionsBefore, c.answer.isEmpty() ? 0 : 1);
        if (!c.answer.isEmpty()) {
            EXPECT_EQ(dialogs.questions().last(), kBackupQuestion);
        }
        EXPECT_EQ(db.isOpen(), !c.closesDatabase);
        EXPECT_EQ(backups().size(), c.copies);
        EXPECT_TRUE(g::ok_ende);
        // db belongs to this pass of the loop, so the global must not go on pointing to it once
        // the pass ends.
        g::KurseDB = nullptr;
    }
}
