#pragma once

#include <QString>

// "Dieser Vorgang kann nicht rückgängig gemacht werden."
QString irreversibleExplanation();

// The one question before a deletion: the message and explanation with the buttons "Löschen"
// and "Abbruch"; true when the user pressed "Löschen".
bool confirmDeletion(const QString &message, const QString &explanation = irreversibleExplanation());
