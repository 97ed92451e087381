/*
 * Fills in a question or an error message, plays the alert sound and passes it to the platform's
 * dialogs. The two forms of showChoice share one path: the one answering bool asks with an empty
 * third caption.
 */
#include "editor/gu_dialogs.h"

#include "editor/alert_sound.h"

#include "platform/dialogs.h"

namespace GUDialogs {

QString showChoice(const QString &message, const QString &explanation, const QString &actionCaption,
                   const QString &alternateCaption)
{
    platform::Question question;
    question.message = message;
    question.explanation = explanation;
    question.actionCaption = actionCaption;
    question.cancelCaption = QStringLiteral("Abbruch");
    question.alternateCaption = alternateCaption;
    question.cancelIsDefault = true;
    // Played first, since ask comes back only with the answer.
    alertsound::play();
    return platform::dialogs().ask(question);
}

bool showChoice(const QString &message, const QString &explanation, const QString &actionCaption)
{
    // The answer is a caption, so actionCaption must differ from "Abbruch" in more than case, or
    // leaving the dialog would count as consent.
    return showChoice(message, explanation, actionCaption, QString()).compare(actionCaption, Qt::CaseInsensitive) == 0;
}

void showError(const QString &message, const QString &explanation)
{
    alertsound::play();
    platform::dialogs().message(message, explanation);
}

} // namespace GUDialogs
