#include "app_fixture.h"

#include "app/open_windows.h"
#include "editor/editor_installation.h"
#include "editor/test_window.h"
#include "richtext/control/vezevozad_ezid.h"
#include "richtext/model/ft_document.h"
#include "settings/program_folders.h"
#include "settings/update_check.h"
#include "support/school_database.h"
#include "windows/about/about_window.h"
#include "windows/start/startfenster.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <ostream>
#include <memory>

// Every way of ending the program asks first about a changed text in the editor, as the
// editor's own close does: "Abbruch" keeps the program running with the text, "Schließen"
// gives the text up, "Speichern" saves it and then ends.

namespace unsaved_text_at_end {

const QString kEditorQuestion = QStringLiteral("Das Dokument wurde verändert.");
const QString kBackupQuestion = QStringLiteral("Soll eine Sicherungskopie der Datenbank gespeichert werden?");
const QString kLetter = QStringLiteral("Zeugnisbemerkung");

class UnsavedTextAtEndTest;

struct EndCommand {
    const char *name;
    std::function<void(UnsavedTextAtEndTest &)> run;
    bool asksForABackupCopy;   // the command's own shutdown asks at once
};

void PrintTo(const EndCommand &command, std::ostream *out)
{
    *out << command.name;
}

class UnsavedTextAtEndTest : public AppTest, public ::testing::WithParamInterface<EndCommand> {
public:
    void choose(const char *item) { menu().choose(QLatin1String(item)); }
    Startfenster &startWindow() { return *start; }

    // "Lomar-Install" in the about window, with an installer beside the program folder.
    void startTheInstaller()
    {
        QFile installer(DateiverwaltungUa::besideProgramFolder(QStringLiteral("Lomar-InstallMac.App")));
        ASSERT_TRUE(installer.open(QIODevice::WriteOnly));
        installer.write("#!/bin/sh\n");
        installer.close();
        installer.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        AboutWindow::showWindow();
        AboutWindow::instance()->PushButton2()->click();
    }

protected:
    void SetUp() override
    {
        AppTest::SetUp();
        globalsModule::KurseDB = &school.db();
        globalsModule::schuleOk = true;
        installEditor();
        app.addMenuHandlers();
        // The platform's quit, as the program has it: the event loop ends.
        app.platformHooks().quit = [] { QCoreApplication::quit(); };
        start = Startfenster::instance();
        start->show();
        TestWindow::showWindow();
    }

    void TearDown() override
    {
        if (TestWindow *editor = TestWindow::openWindow()) {
            editor->markDirty(false);
            editor->close();
        }
        delete start.data();
        AboutWindow::closeIfOpen();
        cAutoUpdate::setChangeLogViewer({});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AppTest::TearDown();
    }

    void changeTheText()
    {
        TestWindow &editor = *TestWindow::instance();
        editor.TestDisplay()->getDoc()->insertString(kLetter, nullptr);
        editor.markDirty(true);
    }

    // Runs the command in the event loop, as a click does; true when the program ended. The
    // program ends within the command or within what the command posted (a closed window is
    // looked at after its close); a check posted behind all that sees the outcome.
    bool endsTheProgram()
    {
        OpenWindows openWindows([] { QCoreApplication::quit(); });
        bool keptRunning = false;
        QTimer::singleShot(0, [this, &keptRunning] {
            QEventLoop command;   // every end of the program ends it too (QCoreApplication::exit)
            QTimer::singleShot(0, &command, [this, &command, &keptRunning] {
                GetParam().run(*this);
                QMetaObject::invokeMethod(
                    &command,
                    [&command, &keptRunning] {
                        if (command.isRunning()) {
                            keptRunning = true;
                            QCoreApplication::exit(1);
                        }
                    },
                    Qt::QueuedConnection);
            });
            command.exec();
        });
        QApplication::exec();
        return !keptRunning;
    }

    bool editorHoldsTheLetter() const
    {
        const TestWindow *editor = TestWindow::openWindow();
        return editor && editor->isVisible() && editor->isDirty()
               && editor->TestDisplay()->getDoc()->getText() == kLetter;
    }

    QStringList expectedQuestionsOnEnding() const
    {
        QStringList questions{kEditorQuestion};
        if (GetParam().asksForABackupCopy)
            questions << kBackupQuestion;
        return questions;
    }

    SchoolDatabase school;
    QPointer<Startfenster> start;
};

TEST_P(UnsavedTextAtEndTest, AbbruchKeepsTheProgramRunningWithTheText)
{
    changeTheText();
    dialogs.answer(QStringLiteral("Abbruch"));
    EXPECT_FALSE(endsTheProgram());
    EXPECT_TRUE(editorHoldsTheLetter());
    EXPECT_EQ(dialogs.questions(), QStringList{kEditorQuestion});
    // Everything stays as it was: the database open, the backup question still to come.
    EXPECT_TRUE(school.db().isOpen());
    EXPECT_FALSE(globalsModule::ok_ende);
}

TEST_P(UnsavedTextAtEndTest, SchliessenGivesTheTextUpAndEnds)
{
    changeTheText();
    dialogs.answer(QStringLiteral("Schließen"));
    if (GetParam().asksForABackupCopy)
        dialogs.answer(QStringLiteral("Ende"));
    EXPECT_TRUE(endsTheProgram());
    EXPECT_EQ(dialogs.questions(), expectedQuestionsOnEnding());
}

TEST_P(UnsavedTextAtEndTest, SpeichernSavesTheTextThenEnds)
{
    changeTheText();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("brief.rtf"));
    dialogs.answer(QStringLiteral("Speichern"));
    dialogs.answer(path);
    if (GetParam().asksForABackupCopy)
        dialogs.answer(QStringLiteral("Ende"));
    EXPECT_TRUE(endsTheProgram());
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains(kLetter.toUtf8()));
    EXPECT_EQ(dialogs.questions(), expectedQuestionsOnEnding());
}

// When the save dialog is left, nothing is saved and nothing ends.
TEST_P(UnsavedTextAtEndTest, ALeftSaveDialogKeepsTheProgramRunning)
{
    changeTheText();
    dialogs.answer(QStringLiteral("Speichern"));
    dialogs.answer(QString());
    EXPECT_FALSE(endsTheProgram());
    EXPECT_TRUE(editorHoldsTheLetter());
}

TEST_P(UnsavedTextAtEndTest, AnUnchangedTextIsNotAskedAbout)
{
    if (GetParam().asksForABackupCopy)
        dialogs.answer(QStringLiteral("Ende"));
    EXPECT_TRUE(endsTheProgram());
    EXPECT_FALSE(dialogs.questions().contains(kEditorQuestion));
}

INSTANTIATE_TEST_SUITE_P(
    EveryEnd, UnsavedTextAtEndTest,
    ::testing::Values(EndCommand{"DateienEnde", [](UnsavedTextAtEndTest &t) { t.choose("FileQuit"); }, true},
                      EndCommand{"StartWindowEnde", [](UnsavedTextAtEndTest &t) { t.startWindow().ende1()->click(); }, false},
                      EndCommand{"StartWindowSicherungskopieUndEnde", [](UnsavedTextAtEndTest &t) { t.startWindow().ende11()->click(); }, true},
                      EndCommand{"StartWindowClosed", [](UnsavedTextAtEndTest &t) { t.startWindow().close(); }, false},
                      EndCommand{"LomarInstall", [](UnsavedTextAtEndTest &t) { t.startTheInstaller(); }, false}),
    [](const ::testing::TestParamInfo<EndCommand> &info) { return std::string(info.param.name); });

} // namespace unsaved_text_at_end
