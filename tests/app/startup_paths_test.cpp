// Start-up with a database the program could not save into, and paths that cannot be kept.

#include "app_fixture.h"
#include "support/read_only_folder.h"

#include "app/program.h"
#include "platform/database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// A file that cannot be opened gives an empty string, so a check that some text is absent also
// passes when nothing was stored.
QString prefsText(const TemporaryProgramFolder &folder)
{
    QFile file(folder.file(QStringLiteral("Velorin.pref")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class StartupPathsTest : public AppTest {
protected:
    // The connection is local and gone on return, so the start under test meets a file that no one
    // here holds open. EXPECT is used because a fatal ASSERT needs a function returning void; the
    // path comes back even if creating failed.
    QString makeDatabase(const QString &folderPath)
    {
        const QString path = QDir(folderPath).absoluteFilePath(QStringLiteral("Velorin.rbd"));
        platform::Database db;
        EXPECT_TRUE(db.create(path));
        return path;
    }

    QTemporaryDir dataFolder;
};

TEST_F(StartupPathsTest, ADatabaseInAFolderThatCannotBeWrittenIsReportedByTheFolder)
{
    // The file has to be made before the folder is write-protected; makeDatabase could not create
    // it afterwards.
    dialogs.answer(makeDatabase(dataFolder.path()));
    ReadOnlyFolder readOnly(dataFolder.path());
    ASSERT_TRUE(readOnly.holds());
    ASSERT_TRUE(program::start(app));
    const QString folderName = QDir::toNativeSeparators(QDir(dataFolder.path()).absolutePath());
    EXPECT_EQ(dialogs.messages().filter("Der Ordner „" + folderName
                                        + "“ mit der Datei Velorin.rbd ist schreibgeschützt. Das Programm kann so "
                                          "nicht arbeiten.")
                  .size(),
              1)
        << dialogs.messages().join(" | ").toStdString();
}

TEST_F(StartupPathsTest, ADatabaseInAWritableFolderStartsWithoutAWord)
{
    dialogs.answer(makeDatabase(dataFolder.path()));
    ASSERT_TRUE(program::start(app));
    for (const QString &message : dialogs.messages())
        EXPECT_FALSE(message.contains("schreibgeschützt")) << message.toStdString();
}

TEST_F(StartupPathsTest, AChosenPathWithALineBreakIsRefusedAndNeverWritten)
{
    // A folder whose name holds a line break and what looks like a directive.
    const QString hostile = dataFolder.path() + QStringLiteral("/Sicher\n#DB /tmp/anderswo");
    // On Unix a line break is a legal character in a folder name, so this folder really exists and
    // the refusal cannot come from a missing path.
    ASSERT_TRUE(QDir().mkpath(hostile));
    makeDatabase(hostile);
    dialogs.answer(QDir(hostile).absoluteFilePath(QStringLiteral("Velorin.rbd")));   // open dialog
    dialogs.answer(QStringLiteral("Einrichten"));                                     // create a new one?
    dialogs.answer(hostile);                                                          // its folder: refused too
    EXPECT_FALSE(program::start(app));
    // One message for the chosen file and one for the chosen folder make two.
    EXPECT_EQ(dialogs.messages().filter(QStringLiteral("Steuerzeichen")).size(), 2);
    // The settings are read line by line, so a stored break would make the rest of the name a
    // "#DB" line of its own.
    EXPECT_FALSE(prefsText(folder).contains(QStringLiteral("anderswo")));
}
