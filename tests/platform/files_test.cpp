/*
 * Exercises the file helpers on real files and processes. The fixture gives each test its own
 * temporary folder, and its helpers turn bare names into paths there, so tests share no files.
 * Contents are written and read back through the text file functions, which lets a test tell an
 * untouched file from a replaced one. The remaining tests cover the program folder, refused
 * addresses and starting programs.
 */
#include "platform/files.h"
#include "platform/text_files.h"

#include "support/program_folder.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(Files, ProgramFolderFollowsTheTestSetter)
{
    const QString real = QCoreApplication::applicationDirPath();
    EXPECT_EQ(platform::programFolder(), real);
    {
        // The replacement lasts as long as this object; after the block the real folder must be
        // back.
        TemporaryProgramFolder folder;
        EXPECT_EQ(platform::programFolder(), folder.path());
        EXPECT_EQ(platform::childPath(platform::programFolder(), QStringLiteral("Velorin.pref")),
                  folder.file(QStringLiteral("Velorin.pref")));
    }
    EXPECT_EQ(platform::programFolder(), real);
}

class FileOperations : public testing::Test {
protected:
    QString path(const QString &name) const { return platform::childPath(dir_.path(), name); }
    void write(const QString &name, const QString &text) const
    {
        // A failed assertion only leaves this helper; the calling test goes on.
        ASSERT_TRUE(platform::writeTextFile(path(name), text));
    }
    // An empty optional equals no text, so a file that can't be read fails the comparison.
    std::optional<QString> read(const QString &name) const { return platform::readTextFile(path(name)); }

    QTemporaryDir dir_;
};

TEST_F(FileOperations, ExistsAndCreateFolder)
{
    write(QStringLiteral("a.txt"), QStringLiteral("A"));
    EXPECT_TRUE(platform::fileExists(path(QStringLiteral("a.txt"))));
    // The two checks exclude each other: a file is no folder, and a folder is no file.
    EXPECT_FALSE(platform::folderExists(path(QStringLiteral("a.txt"))));
    EXPECT_FALSE(platform::fileExists(dir_.path()));
    EXPECT_TRUE(platform::folderExists(dir_.path()));
    EXPECT_FALSE(platform::fileExists(path(QStringLiteral("fehlt.txt"))));
    EXPECT_FALSE(platform::isWritable(path(QStringLiteral("fehlt.txt"))));
    EXPECT_TRUE(platform::isWritable(dir_.path()));

    // None of the three levels exists yet, so one call has to create them all.
    const QString nested = path(QStringLiteral("Sicherung/2016/Februar"));
    EXPECT_TRUE(platform::createFolder(nested));
    EXPECT_TRUE(platform::folderExists(nested));
    EXPECT_TRUE(platform::createFolder(nested));   // already there
    EXPECT_FALSE(platform::createFolder(path(QStringLiteral("a.txt/unter"))));   // below a file
}

TEST_F(FileOperations, CopyAndRenameNeverOverwrite)
{
    write(QStringLiteral("a.txt"), QStringLiteral("A"));
    write(QStringLiteral("b.txt"), QStringLiteral("B"));

    // The target exists, so both calls must refuse; the reads below prove that neither file
    // changed.
    EXPECT_FALSE(platform::copyFile(path(QStringLiteral("a.txt")), path(QStringLiteral("b.txt"))));
    EXPECT_FALSE(platform::renameFile(path(QStringLiteral("a.txt")), path(QStringLiteral("b.txt"))));
    EXPECT_EQ(read(QStringLiteral("a.txt")), QStringLiteral("A"));
    EXPECT_EQ(read(QStringLiteral("b.txt")), QStringLiteral("B"));

    EXPECT_TRUE(platform::copyFile(path(QStringLiteral("a.txt")), path(QStringLiteral("c.txt"))));
    EXPECT_EQ(read(QStringLiteral("c.txt")), QStringLiteral("A"));
    EXPECT_EQ(read(QStringLiteral("a.txt")), QStringLiteral("A"));
    // A missing source is reported as a failure too.
    EXPECT_FALSE(platform::copyFile(path(QStringLiteral("fehlt.txt")), path(QStringLiteral("d.txt"))));

    EXPECT_TRUE(platform::renameFile(path(QStringLiteral("c.txt")), path(QStringLiteral("d.txt"))));
    EXPECT_FALSE(platform::fileExists(path(QStringLiteral("c.txt"))));
    EXPECT_EQ(read(QStringLiteral("d.txt")), QStringLiteral("A"));

    // Renaming works for folders as well as files.
    ASSERT_TRUE(platform::createFolder(path(QStringLiteral("alt"))));
    EXPECT_TRUE(platform::renameFile(path(QStringLiteral("alt")), path(QStringLiteral("neu"))));
    EXPECT_TRUE(platform::folderExists(path(QStringLiteral("neu"))));

    EXPECT_TRUE(platform::deleteFile(path(QStringLiteral("d.txt"))));
    EXPECT_FALSE(platform::fileExists(path(QStringLiteral("d.txt"))));
    // The file is already gone, and deleting a missing file counts as failure.
    EXPECT_FALSE(platform::deleteFile(path(QStringLiteral("d.txt"))));
}

TEST(Files, OpenUrlRefusesOtherSchemes)
{
    // Includes a bare path without a scheme and an empty address. Only refusals are tested, so no
    // browser opens during the run.
    for (const char *address : {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.org/x", "smb://server/share",
                                "/usr/bin/xterm", ""})
        EXPECT_FALSE(platform::openUrl(QUrl(QString::fromUtf8(address)))) << address;
}

TEST(Files, LaunchProgram)
{
    QTemporaryDir dir;
    // This program ignores its argument and exits at once, so the result tells only that it
    // started.
    EXPECT_TRUE(platform::launchProgram(QStringLiteral("/bin/true"), {QStringLiteral("Argument")}));
    // Nothing was created under this name in the fresh folder, so the start must fail.
    EXPECT_FALSE(platform::launchProgram(platform::childPath(dir.path(), QStringLiteral("fehlt"))));
    EXPECT_FALSE(platform::launchProgram(dir.path()));   // a folder is no program here
}

} // namespace
