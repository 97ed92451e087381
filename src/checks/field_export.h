#pragma once

#include "core/working_context.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace platform {
class Database;
}

// The export of chosen fields of one database table into the folder "Datenexport" of the
// program folder: a heading line, then one line per row, fields joined by the separator,
// every line ended by CR, in Windows Latin-1 or Mac Central European Roman.
namespace fieldexport {

// The database's tables in its own order, without "Schule", "Jahrgaenge" and "Klassen" (any
// letter case) and without the engine's own tables; empty when the list cannot be read.
QStringList tableNames(platform::Database &db);

// The table's columns in the table's order; empty for a table the database does not hold.
QStringList fieldNames(platform::Database &db, const QString &table);

struct Request {
    QString table;              // one of tableNames()
    QStringList chosenFields;   // ticked fields in the field list's order
    QStringList sortFields;     // sort list, top to bottom
    QString separator;          // "\t" or ";"
    QString extension;          // ".xls" or ".txt"
    bool windowsCharset = true; // "Windows": CP1252; "Mac": Mac Central European Roman
};

// The lines of the export (heading first), or nothing when the select cannot run: no field
// chosen, or a field or sort field that is no column of the table.
std::optional<QStringList> exportLines(platform::Database &db, const WorkingContext &context, const Request &request);

// The file's name: half-year key, "-", table and extension, made safe.
QString exportFileName(const WorkingContext &context, const Request &request);

// The export as the buttons run it: a select that cannot run shows "Problem beim Export:
// Ungültiger Record Set" and leaves an earlier file untouched; otherwise the file is replaced
// and "Export abgeschlossen: " + table is shown. Answers the path written, or empty.
QString ExportSelectFields(platform::Database &db, const WorkingContext &context, const Request &request);

} // namespace fieldexport
