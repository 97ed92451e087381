// The user's guide: what it quotes exists in the program, its pictures are made, and the Help
// menu opens it where the installation puts it, beside the program and the school's data.

#include "app_fixture.h"
#include "manual_text.h"

#include "program_captions.h"
#include "program_session.h"

#include "platform/files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QMainWindow>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using manual_text::fileContents;

// The captions the guide sets in bold, a menu path ("Hilfe ▸ Bedienungsanleitung") split into
// its items, line breaks read as spaces.
QStringList boldCaptions(const QString &text)
{
    static const QRegularExpression bold(QStringLiteral("\\*\\*(.+?)\\*\\*"), QRegularExpression::DotMatchesEverythingOption);
    QStringList captions;
    for (const QRegularExpressionMatch &match : bold.globalMatch(text))
        for (const QString &item : match.captured(1).simplified().split(QStringLiteral(" ▸ ")))
            captions << item;
    return captions;
}

// The program's texts the guide quotes („…“, quotes inside quotes kept), each cut at "…" (a
// part that changes from case to case) into the pieces the program writes as they stand.
QStringList quotedPieces(const QString &text)
{
    QStringList pieces;
    int depth = 0;
    QString quote;
    for (const QChar c : text) {
        if (c == u'„' && depth++ == 0) {
            quote.clear();
            continue;
        }
        if (c == u'“' && depth > 0 && --depth == 0) {
            for (const QString &piece : quote.simplified().split(u'…'))
                if (!piece.trimmed().isEmpty())
                    pieces << piece.trimmed();
            continue;
        }
        if (depth > 0)
            quote += c;
    }
    return pieces;
}

// Every source of the program as one text, a string literal continued on the next line
// ("abc "
//  "def") joined into one.
QString programSources()
{
    QString all;
    QDirIterator files(QStringLiteral(VELORIN_SOURCE_DIR "/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        all += QString::fromUtf8(fileContents(files.next()));
    static const QRegularExpression continued(QStringLiteral("\"\\s*\\n\\s*\""));
    return all.replace(continued, QString());
}

class ManualTest : public ScriptedDialogsTest {};

TEST_F(ManualTest, EveryCaptionItQuotesIsShownByTheProgram)
{
    const QStringList quoted = boldCaptions(manual_text::source());
    ASSERT_GT(quoted.size(), 100);   // the guide is there and uses its markup
    manual::ProgramSession session;
    ASSERT_TRUE(session.started());
    const QStringList captions = manual::programCaptions(session);
    QStringList missing;
    for (const QString &caption : quoted)
        if (!captions.contains(caption))
            missing << caption;
    missing.removeDuplicates();
    EXPECT_EQ(missing, QStringList());
}

TEST_F(ManualTest, EveryMessageItQuotesIsWrittenByTheProgram)
{
    const QStringList quoted = quotedPieces(manual_text::source());
    ASSERT_GT(quoted.size(), 20);
    const QString sources = programSources();
    QStringList missing;
    for (const QString &piece : quoted)
        if (!sources.contains(piece))
            missing << piece;
    EXPECT_EQ(missing, QStringList());
}

TEST_F(ManualTest, EveryPictureItShowsIsMadeByTheBuild)
{
    static const QRegularExpression picture(QStringLiteral("!\\[[^\\]]*\\]\\(([^)]+)\\)"));
    int pictures = 0;
    for (const QRegularExpressionMatch &match : picture.globalMatch(manual_text::source())) {
        ++pictures;
        const QString path = QStringLiteral(VELORIN_MANUAL_FOLDER "/") + match.captured(1);
        EXPECT_FALSE(QImage(path).isNull()) << path.toStdString();
    }
    EXPECT_GE(pictures, 15);
}

// The editor is pictured as its menu item opens it: with the menubar every window shows.
TEST_F(ManualTest, TheEditorIsPicturedWithItsMenubar)
{
    manual::ProgramSession session;
    ASSERT_TRUE(session.started());
    auto *editor = qobject_cast<QMainWindow *>(session.openEditor());
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor->menuWidget(), nullptr);
    EXPECT_TRUE(editor->menuWidget()->isVisible());
}

// The installation into a program folder that already holds a school's data and an older
// program: the program and the manual are replaced, the data is left as it was.
class InstalledManualTest : public AppTest {
protected:
    static int install(const QString &folder)
    {
        QProcess cmake;
        cmake.start(QStringLiteral(VELORIN_CMAKE), {QStringLiteral("--install"), QStringLiteral(VELORIN_BINARY_DIR),
                                                    QStringLiteral("--prefix"), folder});
        if (!cmake.waitForFinished(120000))
            return -1;
        return cmake.exitCode();
    }

    static bool write(const QString &path, const QByteArray &data)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
    }
};

TEST_F(InstalledManualTest, UpdatingReplacesProgramAndManualKeepsTheDataAndHelpOpensTheManual)
{
    QTemporaryDir home;
    const QDir installed(home.filePath(QStringLiteral("Velorin")));
    ASSERT_TRUE(QDir().mkpath(installed.filePath(QStringLiteral("Sicherungskopien"))));
    const QList<QPair<QString, QByteArray>> data = {
        {QStringLiteral("Velorin.rbd"), "die Daten der Schule"},
        {QStringLiteral("Velorin.pref"), "#DB Velorin.rbd\n"},
        {QStringLiteral("Sicherungskopien/Velorin(15.03. 10.00).rbd"), "eine Sicherungskopie"},
    };
    for (const auto &[name, bytes] : data)
        ASSERT_TRUE(write(installed.filePath(name), bytes));
    ASSERT_TRUE(write(installed.filePath(QStringLiteral("velorin")), "ein altes Programm"));
    ASSERT_TRUE(write(installed.filePath(QStringLiteral("Velorin.pdf")), "eine alte Anleitung"));

    ASSERT_EQ(install(installed.path()), 0);

    EXPECT_EQ(fileContents(installed.filePath(QStringLiteral("velorin"))), fileContents(QStringLiteral(VELORIN_PROGRAM)));
    EXPECT_TRUE(fileContents(installed.filePath(QStringLiteral("Velorin.pdf"))).startsWith("%PDF"));
    for (const auto &[name, bytes] : data)
        EXPECT_EQ(fileContents(installed.filePath(name)), bytes) << name.toStdString();

    platform::setProgramFolderForTests(installed.path());
    QStringList opened;
    app.platformHooks().openDocument = [&opened](const QString &path) {
        opened << path;
        return true;
    };
    app.addMenuHandlers();
    menu().choose(QStringLiteral("HilfeAnleitung"));
    EXPECT_EQ(opened, QStringList{installed.filePath(QStringLiteral("Velorin.pdf"))});
    EXPECT_EQ(dialogs.messages(), QStringList());
    platform::setProgramFolderForTests(folder.path());
}

} // namespace
