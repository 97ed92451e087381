#include "editor/gu_dialogs.h"

#include "editor/alert_sound.h"

#include "platform/dialogs.h"


namespace GUDialogs {

bool showChoice(const QString &message, const QString &explanation, const QString &actionCaption)
{
    platform::Question question;
    question.message = message;
    question.explanation = explanation;
    question.actionCaption = QStringLiteral("Abbruch");
    question.cancelCaption = actionCaption;
    alertsound::play();
    return platform::dialogs().ask(question).compare(actionCaption, Qt::CaseInsensitive) == 0;
}

void showError(const QString &message, const QString &explanation)
{
    alertsound::play();
    platform::dialogs().message(message, explanation);
}

} // namespace GUDialogs
