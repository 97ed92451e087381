#include "app_fixture.h"

#include "app/open_windows.h"
#include "app/program.h"
#include "support/school_database.h"
#include "windows/start/startfenster.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <ostream>

// The backup question at the program's end has the keyboard whichever way the user ends, with
// the real dialogs as the program shows them: it stands over the start window (the window the
// user ended from, which a window manager hands the keyboard on from), it is the active window,
// and Return, which goes where the keyboard is, answers "Speichern".

namespace backup_question_keyboard {

constexpr int kHangLimitMs = 60000;   // only against hangs

const QString kBackupQuestion = QStringLiteral("Soll eine Sicherungskopie der Datenbank gespeichert werden?");

struct Ending {
    const char *name;
    std::function<void(Startfenster &)> run;
};

void PrintTo(const Ending &ending, std::ostream *out)
{
    *out << ending.name;
}

// The first question shown as its user met it, and what Return answered.
struct Seen {
    QString text;
    QString over;            // the title of the window it stands over
    bool active = false;
    QString returnAnswered;  // empty: Return reached no button of the question
};

// Watches every message box the program shows: the first is looked at and answered with
// Return where the keyboard is; every box still open afterwards is closed, so nothing waits.
class QuestionWatcher : public QObject {
public:
    QuestionWatcher() { qApp->installEventFilter(this); }
    ~QuestionWatcher() override { qApp->removeEventFilter(this); }

    QStringList shown;
    Seen first;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *box = qobject_cast<QMessageBox *>(watched);
        if (box && event->type() == QEvent::Show) {
            shown << box->text();
            QMetaObject::invokeMethod(this, [this, box = QPointer<QMessageBox>(box), isFirst = shown.size() == 1] {
                if (box && isFirst)
                    pressReturn(*box);
                if (box && box->isVisible())
                    box->reject();
            }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void pressReturn(QMessageBox &box)
    {
        first.text = box.text();
        first.over = box.parentWidget() ? box.parentWidget()->window()->windowTitle() : QString();
        // The window system reports the activation a little later; the limit only guards against a hang.
        first.active = QTest::qWaitFor([&box] { return QApplication::activeWindow() == &box; }, kHangLimitMs);
        if (QWidget *keyboard = QApplication::focusWidget())
            QTest::keyClick(keyboard, Qt::Key_Return);
        if (!box.isVisible() && box.clickedButton())
            first.returnAnswered = box.clickedButton()->text();
    }
};

class BackupQuestionKeyboardTest : public AppTest, public ::testing::WithParamInterface<Ending> {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        globalsModule::KurseDB = &school.db();
        globalsModule::DBPfad = school.path();
        globalsModule::SicherungsPfad = copies.path();
        globalsModule::schuleOk = true;
        app.addMenuHandlers();
        app.platformHooks().quit = [] { QCoreApplication::quit(); };
        scripted = platform::installDialogService(nullptr);   // the dialogs the user sees
        start = Startfenster::instance();
        start->show();
        start->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(start, kHangLimitMs));
    }

    void TearDown() override
    {
        platform::installDialogService(scripted);
        delete start.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AppTest::TearDown();
    }

    // Ends the program as its user does, wired as the program's main wires it.
    void endTheProgram()
    {
        OpenWindows openWindows([] { QCoreApplication::quit(); });
        const QMetaObject::Connection atQuit = QObject::connect(qApp, &QCoreApplication::aboutToQuit, [this, &openWindows] {
            openWindows.stop();
            program::end(app);
        });
        QTimer hang;   // only against a program that does not end
        hang.setSingleShot(true);
        QObject::connect(&hang, &QTimer::timeout, [] {
            ADD_FAILURE() << "the program did not end";
            QCoreApplication::exit(1);
        });
        hang.start(60000);
        QTimer::singleShot(0, [this] { GetParam().run(*start); });
        QApplication::exec();
        QObject::disconnect(atQuit);
    }

    SchoolDatabase school;
    QTemporaryDir copies;
    platform::DialogService *scripted = nullptr;
    QPointer<Startfenster> start;
};

TEST_P(BackupQuestionKeyboardTest, TheQuestionHasTheKeyboardAndReturnSavesACopy)
{
    QuestionWatcher watcher;
    endTheProgram();
    ASSERT_FALSE(watcher.shown.isEmpty());
    EXPECT_EQ(watcher.first.text, kBackupQuestion);
    EXPECT_EQ(watcher.first.over, QStringLiteral("Was ist wo?"));
    EXPECT_TRUE(watcher.first.active);
    EXPECT_EQ(watcher.first.returnAnswered, QStringLiteral("Speichern"));
    EXPECT_EQ(QDir(copies.path()).entryList(QDir::Files).size(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    EveryEndThatAsks, BackupQuestionKeyboardTest,
    ::testing::Values(Ending{"StrgQ", [](Startfenster &start) { QTest::keyClick(&start, Qt::Key_Q, Qt::ControlModifier); }},
                      Ending{"SicherungskopieUndEnde",
                             [](Startfenster &start) { QTest::mouseClick(start.ende11(), Qt::LeftButton); }}),
    [](const ::testing::TestParamInfo<Ending> &info) { return std::string(info.param.name); });

} // namespace backup_question_keyboard
