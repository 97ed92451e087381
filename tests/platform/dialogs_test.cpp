/*
 * Tests the two dialog services behind platform::dialogs(): a scripted one that answers from a
 * prepared list and records what it was asked, and the Qt one that opens real dialogs. A scripted
 * service installs itself when built and gives way to its predecessor when destroyed. For the Qt
 * service, a watcher is set up before the blocking call, reads the dialog from inside its event
 * loop and closes it; the checks run once the call has returned. Notices don't block, so their
 * test looks for the box among the open windows and types past it.
 */
#include "platform/dialogs.h"
#include "platform/notice_box.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using platform::FileRequest;
using platform::Question;
using platform::ScriptedDialogService;

namespace {

constexpr int kHangLimitMs = 60000;   // only against hangs

// The caller supplies the spaces around the name: " die Kurse" gives "Soll die Kurse wirklich",
// while " die Klasse " leaves two spaces before "wirklich". No alternate caption is set, so the
// question has two buttons unless a test changes it.
Question deleteQuestion(const QString &what)
{
    Question question;
    question.message = "Soll" + what + " wirklich gelöscht werden?";
    question.explanation = "Dieser Vorgang kann nicht rückgängig gemacht werden.";
    question.actionCaption = "Löschen";
    question.cancelCaption = "Abbruch";
    return question;
}

FileRequest titled(const QString &title)
{
    FileRequest request;
    request.title = title;
    return request;
}

} // namespace

TEST(ScriptedDialogServiceTest, AnswersInOrderAndRecordsWhatWasShown)
{
    ScriptedDialogService script;
    // Building the script is enough to install it; code that asks through platform::dialogs()
    // reaches it from here on.
    EXPECT_EQ(&platform::dialogs(), &script);

    // The four answers go in order to confirm, ask, openFile and saveFile. The two message calls
    // in between use up none, which is why no answer is left at the end.
    script.answer("Abbruch");
    script.answer("löschen");             // captions match without regard to case
    script.answer("/tmp/Kurse.rbd");
    script.answer("");                    // the user cancels the save dialog

    EXPECT_FALSE(platform::dialogs().confirm(deleteQuestion(" die Kurse")));
    // The answer comes back in the spelling of the question's caption, "Löschen", not as the
    // script typed it.
    EXPECT_EQ(platform::dialogs().ask(deleteQuestion(" der Lehrer")), "Löschen");
    platform::dialogs().message("Datenbankfehler: disk full");
    platform::dialogs().message("Es fehlen notwendige Eingaben", "Eine Eingabe ist erforderlich bei: ");
    EXPECT_EQ(platform::dialogs().openFile(titled("Datenbank öffnen")), "/tmp/Kurse.rbd");
    EXPECT_EQ(platform::dialogs().saveFile(titled("Sichern")), "");

    EXPECT_EQ(script.questions(), QStringList({"Soll die Kurse wirklich gelöscht werden?",
                                               "Soll der Lehrer wirklich gelöscht werden?"}));
    // value(1) gives an empty string if fewer explanations were recorded, so a short list fails
    // the check instead of stopping the program.
    EXPECT_EQ(script.explanations().value(1), "Dieser Vorgang kann nicht rückgängig gemacht werden.");
    // A message with an explanation is recorded as one entry, joined by " | ".
    EXPECT_EQ(script.messages(), QStringList({"Datenbankfehler: disk full",
                                              "Es fehlen notwendige Eingaben | Eine Eingabe ist erforderlich bei: "}));
    EXPECT_EQ(script.fileDialogs(), QStringList({"Datenbank öffnen", "Sichern"}));
    EXPECT_EQ(script.answersLeft(), 0);
    // The empty answer was scripted, so the cancelled save dialog doesn't count as unexpected.
    EXPECT_TRUE(script.unexpected().isEmpty());
}

TEST(ScriptedDialogServiceTest, FlagsWhatTheScriptDidNotExpectAndAnswersCancel)
{
    ScriptedDialogService script;
    Question importQuestion = deleteQuestion(" Fächer");
    // The buttons are now "Import" and "Abbruch", so the answer "Löschen" given below fits
    // neither.
    importQuestion.actionCaption = "Import";

    EXPECT_EQ(platform::dialogs().ask(importQuestion), "Abbruch") << "no answer left";
    script.answer("Löschen");
    EXPECT_FALSE(platform::dialogs().confirm(importQuestion)) << "answer fits no button";
    // An empty path, not "Löschen", shows that the unfitting answer was used up and isn't handed
    // to the next dialog.
    EXPECT_EQ(platform::dialogs().selectFolder(titled("")), "");

    Question onlyOk;
    onlyOk.message = "Es fehlen notwendige Eingaben";
    EXPECT_EQ(platform::dialogs().ask(onlyOk), "") << "no cancel button: the empty answer";

    // Entries stand in the order of the calls. One without an answer names just the dialog; one
    // with an unfitting answer quotes that answer too. The folder entry ends after the colon
    // because its title is empty.
    EXPECT_EQ(script.unexpected(),
              QStringList({"question: Soll Fächer wirklich gelöscht werden?",
                           "answer \"Löschen\" to question: Soll Fächer wirklich gelöscht werden?",
                           "select folder: ", "question: Es fehlen notwendige Eingaben"}));
}

TEST(ScriptedDialogServiceTest, DestroyingReinstallsThePreviousService)
{
    // Services nest like a stack: the inner one must go before the outer one, which the two blocks
    // ensure.
    platform::DialogService *before = &platform::dialogs();
    {
        ScriptedDialogService outer;
        {
            ScriptedDialogService inner;
            EXPECT_EQ(&platform::dialogs(), &inner);
        }
        EXPECT_EQ(&platform::dialogs(), &outer);
    }
    EXPECT_EQ(&platform::dialogs(), before);
    // Outside any script the installed service is the one that shows real dialogs.
    EXPECT_NE(dynamic_cast<platform::QtDialogService *>(before), nullptr);
}

namespace {

// Qt marks a button's keyboard shortcut with "&" in its text, so captions are compared without it.
// The text is taken by value because remove() changes it in place.
QString withoutAccelerator(QString text)
{
    return text.remove(QLatin1Char('&'));
}

// While it lives, watches for the next modal dialog of type T: once the dialog is shown, `act`
// runs in the dialog's own event loop and must close it. No clock decides: a dialog that never
// opens leaves the call under test to return without it, and the checks of what it showed fail.
template <typename T>
class WhenDialogOpens : public QObject {
public:
    // A filter on the application sees the events of its widgets, so the dialog needn't exist yet.
    // The watcher must be built before the call that opens the dialog, because that call doesn't
    // return until the dialog closes.
    explicit WhenDialogOpens(std::function<void(T *)> act) : act_(std::move(act)) { qApp->installEventFilter(this); }
    // Harmless if the filter already removed itself, since Qt ignores a request to remove one that
    // isn't installed.
    ~WhenDialogOpens() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *dialog = event->type() == QEvent::Show ? qobject_cast<T *>(watched) : nullptr;
        if (dialog && dialog->isModal()) {
            // One watcher serves one dialog: a later Show event, of this dialog or another, no
            // longer reaches it.
            qApp->removeEventFilter(this);
            // The filter runs before the dialog has handled its own Show event, too early to close
            // it. Queuing the call delays `act` until the event loop runs. If the dialog is gone
            // by then, the QPointer is null and nothing happens; if the watcher is gone, Qt drops
            // the call.
            QMetaObject::invokeMethod(
                this, [this, opened = QPointer<T>(dialog)] { if (opened) act_(opened); }, Qt::QueuedConnection);
        }
        // The event must go on to the dialog, which still has to show itself.
        return false;
    }

private:
    std::function<void(T *)> act_;
};

using WhenMessageBoxOpens = WhenDialogOpens<QMessageBox>;

} // namespace

TEST(QtDialogServiceTest, QuestionShowsTheCaptionsAndAnswersThePressedOne)
{
    struct Case {
        QString cancel;
        QString alternate;
        QString press;      // empty: close the box without pressing a button
        QString expected;
    };
    // The third row presses nothing: closing the box counts as the cancel button, so "Abbruch" is
    // expected. The last row has no cancel caption and so a single button.
    const Case cases[] = {
        {"Abbruch", "", "Löschen", "Löschen"},
        {"Abbruch", "", "Abbruch", "Abbruch"},
        {"Abbruch", "", "", "Abbruch"},
        {"Abbrechen", "Nicht sichern", "Nicht sichern", "Nicht sichern"},
        {"", "", "Löschen", "Löschen"},
    };
    platform::QtDialogService service;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.press.toStdString());
        Question question = deleteQuestion(" die Klasse ");
        question.cancelCaption = c.cancel;
        question.alternateCaption = c.alternate;

        // The watcher fills these by reference while ask() blocks, so they are declared before it
        // and read after ask() returns.
        QStringList shown;
        QString text;
        QString informative;
        QString defaultCaption;
        QString escapeCaption;
        WhenMessageBoxOpens watch([&](QMessageBox *box) {
            text = box->text();
            informative = box->informativeText();
            defaultCaption = withoutAccelerator(box->defaultButton()->text());
            // A question without a cancel caption may have no escape button; escapeCaption then
            // stays empty and isn't checked below.
            if (box->escapeButton())
                escapeCaption = withoutAccelerator(box->escapeButton()->text());
            QAbstractButton *target = nullptr;
            for (QAbstractButton *button : box->buttons()) {
                shown << withoutAccelerator(button->text());
                if (withoutAccelerator(button->text()) == c.press)
                    target = button;
            }
            if (target) {
                target->click();
            } else {
                box->close();
                if (box->isVisible())   // a box without an escape button refuses to close
                    box->done(QDialog::Rejected);
            }
        });
        EXPECT_EQ(service.ask(question), c.expected);

        EXPECT_EQ(text, "Soll die Klasse  wirklich gelöscht werden?");
        EXPECT_EQ(informative, "Dieser Vorgang kann nicht rückgängig gemacht werden.");
        EXPECT_EQ(defaultCaption, "Löschen");
        if (!c.cancel.isEmpty()) {
            EXPECT_EQ(escapeCaption, c.cancel);
        }
        QStringList expectedButtons{"Löschen"};
        for (const QString &caption : {c.cancel, c.alternate})
            if (!caption.isEmpty())
                expectedButtons << caption;
        // The order of the buttons depends on the platform's style, so both lists are sorted
        // before comparing.
        shown.sort();
        expectedButtons.sort();
        EXPECT_EQ(shown, expectedButtons);
    }
}

TEST(QtDialogServiceTest, MessageShowsTextAndExplanationWithOneButton)
{
    QString text;
    QString informative;
    int buttons = 0;
    WhenMessageBoxOpens watch([&](QMessageBox *box) {
        text = box->text();
        informative = box->informativeText();
        buttons = int(box->buttons().size());
        // Clicking the button ends the modal loop, so message() returns. The values are read
        // before that, while the box still exists.
        box->buttons().constFirst()->click();
    });
    platform::QtDialogService().message("ZeroDivisionException in Hauptprogramm", "Zeile 3");
    EXPECT_EQ(text, "ZeroDivisionException in Hauptprogramm");
    EXPECT_EQ(informative, "Zeile 3");
    EXPECT_EQ(buttons, 1);
}

TEST(QtDialogServiceTest, SaveDialogAnswersTheAbsolutePathOfTheSuggestedName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    FileRequest request;
    // The title stays unset; the prompt is what appears as the window title.
    request.prompt = "Kurse sichern unter";
    request.filter = "Datenbank (*.rbd)";
    request.folder = dir.path();
    request.suggestedName = "Kurse.rbd";
    request.acceptCaption = "Sichern";

    QString title;
    QString acceptLabel;
    {
        // The block ends this watcher before the next one starts, so each dialog meets its own.
        WhenDialogOpens<QFileDialog> watch([&](QFileDialog *dialog) {
            title = dialog->windowTitle();
            acceptLabel = dialog->labelText(QFileDialog::Accept);
            static_cast<QDialog *>(dialog)->accept();   // public in QDialog, protected in QFileDialog
        });
        EXPECT_EQ(platform::QtDialogService().saveFile(request), QDir(dir.path()).filePath("Kurse.rbd"));
    }
    EXPECT_EQ(title, "Kurse sichern unter");
    EXPECT_EQ(acceptLabel, "Sichern");

    // A rejected dialog answers with an empty path, as the script does for a cancelled one.
    WhenDialogOpens<QFileDialog> watch([](QFileDialog *dialog) { dialog->reject(); });
    EXPECT_EQ(platform::QtDialogService().openFile(request), "");
}

// A notice comes while the user types: it shows its text at once and leaves the keyboard with
// the window that had it, so that keys typed while it is on screen, also Space and Return
// (which would press its button), reach that window; its button closes it.
TEST(QtDialogServiceTest, ANoticeShowsItsTextAndTheTypingGoesOnInTheWindowThatHadTheKeys)
{
    QWidget window;
    auto *typing = new QLineEdit(&window);
    window.show();
    window.activateWindow();
    typing->setFocus();
    // Without an active window the field can't hold the focus and the typing below would prove
    // nothing, so the test stops here.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, kHangLimitMs));
    ASSERT_TRUE(typing->hasFocus());

    // Unlike message(), this returns while the box is still open, so no watcher is needed. The box
    // also outlives the temporary service that opened it.
    platform::QtDialogService().notice("Der Text wird woanders aufbewahrt.", "Er wird beim nächsten Start angeboten.");
    QPointer<platform::NoticeBox> notice;
    // notice() hands back no pointer, so the box is found by its type among the visible top-level
    // windows.
    for (QWidget *shown : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<platform::NoticeBox *>(shown); box && box->isVisible())
            notice = box;
    }
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->text(), "Der Text wird woanders aufbewahrt.");
    EXPECT_EQ(notice->explanation(), "Er wird beim nächsten Start angeboten.");
    EXPECT_FALSE(notice->isModal());
    QCoreApplication::processEvents();   // whatever showing it brings about has happened

    // The user's keys go to the window with the focus, as the keyboard's do.
    for (const char key : QByteArray("weiter im Text\r und mehr")) {
        // The focus window is asked for anew with each key, so a notice that took the focus at any
        // point would get the next key.
        ASSERT_TRUE(QGuiApplication::focusWindow());
        if (key == '\r')
            QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Return);
        else
            QTest::keyClick(QGuiApplication::focusWindow(), key);
    }
    // Return adds no character to a line edit, so the text runs on without a break where it was
    // pressed.
    EXPECT_EQ(typing->text(), "weiter im Text und mehr");
    ASSERT_TRUE(notice);
    EXPECT_TRUE(notice->isVisible());
    notice->button()->click();
    // Deletion of the closed box is only posted; sending the posted deletions now carries it out,
    // and the QPointer turns null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(notice);
}
