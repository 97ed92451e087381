/*
 * Puts the question before a deletion together and passes on the dialog's answer; nothing is
 * deleted here, that is left to the caller.
 */
#include "deletion_question.h"

#include "platform/dialogs.h"

QString irreversibleExplanation()
{
    return QStringLiteral("Dieser Vorgang kann nicht rückgängig gemacht werden.");
}

bool confirmDeletion(const QString &message, const QString &explanation)
{
    platform::Question question;
    question.message = message;
    question.explanation = explanation;
    question.actionCaption = QStringLiteral("Löschen");
    question.cancelCaption = QStringLiteral("Abbruch");
    return platform::dialogs().confirm(question);
}
