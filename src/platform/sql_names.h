#pragma once

#include <QString>
#include <QStringList>

// Table and column names in SQL texts that the program builds. The names come from the
// program's own fixed lists, never from a file; values are always bound.
namespace platform {

// The name as an SQL identifier: in grave accents, each grave accent in it doubled. The engine
// reads a name so quoted as a name only; one in double quotes that names no column of the table
// would be read as a text instead, and a missing column would go unnoticed.
QString quotedIdentifier(const QString &name);

// "SELECT <columns> FROM <table> <rest>", the names quoted; `rest` holds the conditions (their
// values as placeholders) and the order. A select on another program's database names just the
// columns the program takes: every field it returns counts against the field limit of outside
// data, and a column the program does not take may hold texts of any length. A column missing
// from the table fails the select ("no such column: <name>").
QString selectColumns(const QString &table, const QStringList &columns, const QString &rest = QString());

} // namespace platform
