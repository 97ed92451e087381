#pragma once

#include <QString>
#include <QStringList>

namespace platform {
class Database;
}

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

// Opens another program's database read-only, plainly or else, when it reads as no database
// without it, with the key, and reads it as outside data (see `Database::readAsOutsideData`).
bool openSibling(platform::Database &sibling, const QString &path, const QString &key);

// "ORDER BY" the order in which the table keeps its rows: its rowid, or for a table without one
// its primary key. A table the file lacks is given the rowid order (the select then says it lacks).
QString storedOrder(platform::Database &sibling, const QString &table);

// The select of just the named columns of the rows `where` picks ("WHERE …", or empty), in the
// order the table keeps them.
QString selectInStoredOrder(platform::Database &sibling, const QString &table, const QStringList &columns,
                            const QString &where = QString());

// The message for the first of the tables that the file holds as something other than a
// table (a view reads rows made up by a query of any size); empty when each is a table or missing.
QString notATable(platform::Database &sibling, const QStringList &tables);

} // namespace siblingfiles
