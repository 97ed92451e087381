#pragma once

#include <QString>

// The database files of the other programs of the school office (Lomar, Brenvik, Morsand):
// each lies in a folder of its own name beside the program folder.
namespace siblingfiles {

// "<folder>/<file>" in the folder that holds the program folder; empty when the program
// folder has no parent.
QString usualPath(const QString &folder, const QString &file);

// The file at its usual place when it is there; otherwise the one the user chooses in an open
// dialog titled "Wählen Sie die Datenbank: " + file (its canonical path). Empty when the user
// cancels.
QString locate(const QString &folder, const QString &file);

} // namespace siblingfiles
