#pragma once

#include "core/questions.h"

#include <QString>

// The questions the master-data window asks through the dialog service.
namespace masterdata {

// The save dialog with a proposed file name; empty when the user cancelled.
QString fileToWrite(const QString &suggestedName);
// The open dialog for plain-text files; empty when the user cancelled.
QString textFileToRead();

} // namespace masterdata
