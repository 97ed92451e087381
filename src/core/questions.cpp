/*
 * Builds the program's yes-or-no questions: confirmDeletion fixes the button "Löschen" and passes
 * on to confirmAction, which adds "Abbruch" and waits for the dialog's answer, so callers act only
 * on true.
 */
#include "questions.h"

#include "platform/dialogs.h"

QString irreversibleExplanation()
{
    return QStringLiteral("Dieser Vorgang kann nicht rückgängig gemacht werden.");
}

bool confirmAction(const QString &message, const QString &explanation, const QString &action)
{
    platform::Question question;
    question.message = message;
    question.explanation = explanation;
    question.actionCaption = action;
    question.cancelCaption = QStringLiteral("Abbruch");
    return platform::dialogs().confirm(question);
}

bool confirmDeletion(const QString &message, const QString &explanation)
{
    return confirmAction(message, explanation, QStringLiteral("Löschen"));
}
