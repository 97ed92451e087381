#include "editor/gu_dialogs.h"

#include "platform/dialogs.h"

#include <QApplication>

namespace GUDialogs {

bool showChoice(const QString &message, const QString &explanation, const QString &actionCaption)
{
    platform::Question question;
    question.message = message;
    question.explanation = explanation;
    question.actionCaption = QStringLiteral("Abbruch");
    question.cancelCaption = actionCaption;
    QApplication::beep();
    return platform::dialogs().ask(question).compare(actionCaption, Qt::CaseInsensitive) == 0;
}

void showError(const QString &message, const QString &explanation)
{
    QApplication::beep();
    platform::dialogs().message(message, explanation);
}

} // namespace GUDialogs
