#pragma once

#include <QString>

// The questions the master-data window asks through the dialog service.
namespace masterdata {

// A question with the action button and "Abbruch"; true when the action button was pressed.
bool confirmAction(const QString &message, const QString &explanation, const QString &action);

// The save dialog with a proposed file name; empty when the user cancelled.
QString fileToWrite(const QString &suggestedName);
// The open dialog for plain-text files; empty when the user cancelled.
QString textFileToRead();

} // namespace masterdata
