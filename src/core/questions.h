#pragma once

#include <QString>

// "Dieser Vorgang kann nicht rückgängig gemacht werden."
QString irreversibleExplanation();

// A question with the action button `action` and "Abbruch"; true when the user pressed the
// action button. An empty explanation shows none.
bool confirmAction(const QString &message, const QString &explanation, const QString &action);

// The one question before a deletion: the message and explanation with the buttons "Löschen"
// and "Abbruch"; true when the user pressed "Löschen".
bool confirmDeletion(const QString &message, const QString &explanation = irreversibleExplanation());
