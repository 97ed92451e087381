#pragma once

#include "platform/database.h"

#include <functional>
#include <optional>

// Reads through the program's one open database (`globalsModule::KurseDB`).
namespace globalsModule {

// Runs a select on the current database; no record set when there is no database or
// the statement fails.
std::optional<platform::RecordSet> selectCurrent(const QString &sql, const QVariantList &params = {});

// The rows whose key is one of the values, in rowid order: runs `selectIn` + "(?,?,…) ORDER BY
// rowid", where `selectIn` ends in "WHERE <key column> IN ", and hands each row to `visit`. Long
// lists take several statements, each within the limit of bound values per statement; no
// values, no statement.
void forEachRowIn(const QString &selectIn, const QVariantList &values,
                  const std::function<void(const platform::RecordSet &row)> &visit);

// Well below the smallest limit of bound values per statement (999): statements over a long
// list of keys take them in batches of this size.
inline constexpr int ValuesPerQuery = 500;

// "?,?,?": the bound placeholders of an IN list of `count` values.
QString placeholderList(qsizetype count);

// The first row's column, as text; empty when the select found nothing.
QString firstText(const QString &sql, const QVariantList &params, const QString &column);

} // namespace globalsModule
