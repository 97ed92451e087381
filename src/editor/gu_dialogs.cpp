#include "editor/gu_dialogs.h"

#include "editor/alert_sound.h"

#include "platform/dialogs.h"

namespace GUDialogs {

bool showChoice(const QString &message, const QString &explanation, const QString &actionCaption)
{
    platform::Question question;
    question.message = message;
    question.explanation = explanation;
    question.actionCaption = actionCaption;
    question.cancelCaption = QStringLiteral("Abbruch");
    question.cancelIsDefault = true;
    alertsound::play();
    return platform::dialogs().confirm(question);
}

void showError(const QString &message, const QString &explanation)
{
    alertsound::play();
    platform::dialogs().message(message, explanation);
}

} // namespace GUDialogs
