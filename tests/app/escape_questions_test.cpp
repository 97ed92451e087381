/*
 * Asks real questions through real message boxes and leaves each one by Escape or by its close
 * box, to show that neither picks the action. Because a question blocks until it is answered,
 * `leaveNextBox` is armed first and acts from a timer while the box is open. Each row of the
 * question table pairs the call that asks with a check that nothing was lost, and the editor is
 * closed between rows so that the next one starts fresh. A last test checks the rule itself,
 * `platform::escapeAnswer`, without showing a box.
 */
#include "app/app.h"
#include "core/questions.h"
#include "editor/editor_installation.h"
#include "editor/gu_dialogs.h"
#include "editor/test_window.h"
#include "platform/dialogs.h"
#include "richtext/control/vezevozad_ezid.h"
#include "richtext/model/ft_document.h"
#include "settings/update_check.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

// Escape and the close box of a question: whatever the program asks through the real dialogs,
// leaving the box that way answers the safe button.

namespace {

enum class Leave { Escape, CloseBox };

// Leaves the next message box that opens the way the user does; `left` gets its text.
void leaveNextBox(Leave how, QString &left, int attempts = 200)
{
    // The timer fires inside the event loop that the modal box runs, which is the only time this
    // code can act while the caller is blocked in its question.
    QTimer::singleShot(0, [how, &left, attempts] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            // The box may not be open yet, so the look is repeated. The count bounds this: with
            // 200 attempts and no box the chain ends, `left` stays empty and the test reports that
            // nothing was asked.
            if (attempts > 0)
                leaveNextBox(how, left, attempts - 1);
            return;
        }
        // Read before the box is left, since leaving it ends the question.
        left = box->text();
        if (how == Leave::Escape)
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->close();
    });
}

// An editor whose text is changed and not saved.
TestWindow &changedEditor()
{
    TestWindow::showWindow();
    TestWindow &editor = *TestWindow::instance();
    editor.TestDisplay()->getDoc()->insertString(QStringLiteral("Zeugnisbemerkung"), nullptr);
    // Set explicitly, so the close question does not depend on whether `insertString` marks the
    // window.
    editor.markDirty(true);
    return editor;
}

// Compares with exactly the text that `changedEditor` inserts; the two literals have to stay
// equal.
bool editorStillHoldsItsText()
{
    TestWindow *editor = TestWindow::openWindow();
    return editor && editor->isVisible() && editor->isDirty()
           && editor->TestDisplay()->getDoc()->getText() == QStringLiteral("Zeugnisbemerkung");
}

void closeEditorUnasked()
{
    if (TestWindow *editor = TestWindow::openWindow()) {
        // Without the changed mark the close asks nothing; with it, a box would open that nobody
        // answers.
        editor->markDirty(false);
        editor->close();
    }
    // Delivers the pending deletions now, as no event loop runs between the rows that would do it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// One question of the program: it is asked, and then the check tells whether nothing was
// thrown away or done.
struct AskedQuestion {
    const char *name;
    std::function<void()> ask;
    // True means the question was left without harm: no action confirmed, or the text still there.
    std::function<bool()> nothingLost;
};

class EscapeQuestionsTest : public ::testing::TestWithParam<Leave> {
protected:
    EscapeQuestionsTest() { installEditor(); }
    ~EscapeQuestionsTest() override
    {
        closeEditorUnasked();
        // The viewer is held statically, so it is emptied here and does not outlast the test.
        cAutoUpdate::setChangeLogViewer({});
    }
};

TEST_P(EscapeQuestionsTest, LeavingAQuestionNeverPicksTheAction)
{
    bool confirmed = false;
    // The rows share `confirmed`. The two editor rows do not use it: they look at the window and
    // its text instead.
    const AskedQuestion questions[] = {
        {"deletion", [&] { confirmed = confirmDeletion(QStringLiteral("Soll der Kurs gelöscht werden?")); },
         [&] { return !confirmed; }},
        {"confirmation", [&] { confirmed = confirmAction(QStringLiteral("Zuordnen?"), QString(), QStringLiteral("Zuordnen")); },
         [&] { return !confirmed; }},
        {"editor question",
         [&] { confirmed = GUDialogs::showChoice(QStringLiteral("Das Dokument wurde verändert."), QString(), QStringLiteral("Schließen")); },
         [&] { return !confirmed; }},
        {"editor's close button", [] { changedEditor().Ausgang1_Action(); }, editorStillHoldsItsText},
        {"editor's close box", [] { changedEditor().close(); }, editorStillHoldsItsText},
        {"program end with a changed text",
         [&] {
             changedEditor();
             App app;
             // Replaces the real quit, so the test process survives, and records an end that
             // should not happen.
             app.platformHooks().quit = [&] { confirmed = true; };
             app.FileQuit_Action();
         },
         [&] { return !confirmed && editorStillHoldsItsText(); }},
    };
    for (const AskedQuestion &question : questions) {
        confirmed = false;
        QString shown;
        // Has to stand before `ask`, which returns only once the box has been left.
        leaveNextBox(GetParam(), shown);
        question.ask();
        EXPECT_FALSE(shown.isEmpty()) << question.name << ": no question was asked";
        EXPECT_TRUE(question.nothingLost()) << question.name << ": " << shown.toStdString();
        closeEditorUnasked();
    }
}

INSTANTIATE_TEST_SUITE_P(EscapeAndCloseBox, EscapeQuestionsTest, ::testing::Values(Leave::Escape, Leave::CloseBox));

// What Escape and the close box answer for each shape of question.
TEST(EscapeAnswer, IsTheCancelButtonElseTheOnlyButton)
{
    const auto question = [](const char *action, const char *cancel, const char *alternate, bool cancelIsDefault) {
        platform::Question q;
        q.actionCaption = QString::fromUtf8(action);
        q.cancelCaption = QString::fromUtf8(cancel);
        q.alternateCaption = QString::fromUtf8(alternate);
        q.cancelIsDefault = cancelIsDefault;
        return q;
    };
    // With one button, Escape answers that button: "Ok". As soon as there is a cancel button it
    // wins, whether or not it is the default and even beside a third button: "Speichern",
    // "Abbruch", "Verwerfen" gives "Abbruch".
    const struct {
        platform::Question question;
        const char *answer;
    } cases[] = {
        {question("Ok", "", "", false), "Ok"},
        {question("Löschen", "Abbruch", "", false), "Abbruch"},
        {question("Schließen", "Abbruch", "", true), "Abbruch"},
        {question("Speichern", "Abbruch", "Verwerfen", false), "Abbruch"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(platform::escapeAnswer(c.question), QString::fromUtf8(c.answer)) << c.answer;

    platform::ScriptedDialogService scripted;
    // A scripted Escape is not a caption but is resolved against the question asked, so scripted
    // tests follow the same rule as the real box.
    scripted.answer(platform::ScriptedDialogService::escape());
    EXPECT_EQ(scripted.ask(question("Schließen", "Abbruch", "", true)), QStringLiteral("Abbruch"));
    EXPECT_TRUE(scripted.unexpected().isEmpty());
}

} // namespace
