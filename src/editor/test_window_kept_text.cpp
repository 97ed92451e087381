// The editor's side of the kept text: keeping it when the session ends, offering it at the
// next start.

#include "editor/test_window.h"

#include "editor/gu_dialogs.h"
#include "editor/load_progress.h"

#include "platform/busy_cursor.h"
#include "platform/dates.h"
#include "platform/dialogs.h"
#include "richtext/control/vezevozad_ezid.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <QScopedValueRollback>

namespace {

// While the kept text is offered and opened: set once the session ends meanwhile.
bool *sessionEndDuringOffer = nullptr;

} // namespace

void TestWindow::keepTextForNextStart()
{
    if (sessionEndDuringOffer)
        *sessionEndDuringOffer = true;
    TestWindow *editor = openWindow();
    if (!editor)
        return;
    // A photo still coming from another program is not waited for: the text is kept as it was
    // before its paste.
    editor->testDisplay_->cancelPendingPaste();
    if (!editor->closingConfirmed_)
        editor->keptText_.writeNow();   // writes only a text saved nowhere
    // A reading under way stops at its next step; the text it was to replace comes back.
    if (editor->reading_)
        editor->reading_->stop();
}

void TestWindow::offerKeptText(LoadProgress::Clock clock)
{
    const std::optional<QDateTime> keptAt = KeptText::keptAt();
    if (!keptAt)
        return;
    platform::Question question;
    question.message = QStringLiteral("Ein ungesicherter Text vom %1 um %2 Uhr wurde aufbewahrt.")
                           .arg(platform::shortDate(keptAt->date()), platform::shortTime(keptAt->time()));
    question.explanation = QStringLiteral("Öffnen zeigt ihn im Texteditor, Verwerfen löscht ihn.");
    question.actionCaption = QStringLiteral("Öffnen");
    question.alternateCaption = QStringLiteral("Verwerfen");
    bool sessionEnded = false;
    const QScopedValueRollback offering(sessionEndDuringOffer, &sessionEnded);
    const QString answer = platform::dialogs().ask(question);
    // A question the session's end closed was not answered: the text stays for the next start.
    if (sessionEnded)
        return;
    if (answer == question.alternateCaption) {
        KeptText::remove();
        return;
    }
    showWindow();
    instance()->openKeptText(std::move(clock), sessionEnded);
}

void TestWindow::showWindowAfterKeptText()
{
    if (!openWindow() && KeptText::keptAt()) {
        offerKeptText();
        if (KeptText::keptAt())
            return;   // opened, or its opening stopped again and it stays for later
    }
    showWindow();
}

// The kept text becomes the editor's changed text, without a file of its own. A changed text
// the editor holds is asked about first; "Abbruch" leaves both as they are. An opening stopped
// (by the user or the end of the session) leaves the kept text where it was, for the next
// start, as if it had not been opened; an editor that holds nothing else closes. A kept text
// the editor refuses is set aside, unless the session has ended meanwhile (`sessionEnded`):
// the refusal's message was closed by it, and the text stays offered.
void TestWindow::openKeptText(LoadProgress::Clock clock, const bool &sessionEnded)
{
    const QString kept = KeptText::path();
    const platform::BusyCursor busy(platform::BusyCursor::After::Dialog);
    LoadProgress progress(this, QStringLiteral("Der aufbewahrte Text"), std::move(clock));
    const auto ended = qScopeGuard([&progress] { progress.end(); });
    // Read before the question: saving the editor's text first removes the kept file.
    const std::unique_ptr<platform::ByteSource> bytes = readFile(kept, progress);
    const bool changedBefore = dirty_;
    if (bytes && !mayReplaceText())
        return;
    // The editor's text saved first (it is unchanged now) has taken the kept file with it.
    const bool keptFileStays = !(changedBefore && !dirty_);
    if (bytes && replaceText(kept, *bytes, QString(), progress)) {
        markDirty(true);
        if (keptFileStays)
            keptText_.holdsItAlready();   // not written again before it changes
        return;
    }
    if (progress.stopped() || sessionEnded) {
        if (!dirty_)
            close();
        return;
    }
    // Kept in its folder where the text typed next cannot overwrite it, and the user is told where.
    QString stays = KeptText::setAside(kept);
    if (stays.isEmpty())
        stays = kept;
    const QString folder = KeptText::inHomeFolder(stays) ? QStringLiteral("im Benutzerordner") : QStringLiteral("im Programmordner");
    GUDialogs::showError(QStringLiteral("Der aufbewahrte Text bleibt als „%1“ %2.").arg(QFileInfo(stays).fileName(), folder),
                         QStringLiteral("Er wird nicht überschrieben und nicht gelöscht."));
}
