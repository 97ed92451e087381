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
// values, no statement. `leading` holds the values of placeholders before the list.
void forEachRowIn(const QString &selectIn, const QVariantList &values,
                  const std::function<void(const platform::RecordSet &row)> &visit, const QVariantList &leading = {});

// The same on a given database, with the rows of each statement in the order of `orderBy`
// (a fixed text of the caller: "KursNummer, rowid").
void forEachRowIn(platform::Database &db, const QString &selectIn, const QVariantList &values,
                  const std::function<void(const platform::RecordSet &row)> &visit, const QVariantList &leading = {},
                  const QString &orderBy = QStringLiteral("rowid"));

// Hands the values to `run` in batches within the limit of bound values per statement (leaving
// room for a few more), each with its placeholder list "?,?,…"; no values, no call.
void forEachBatch(const QVariantList &values,
                  const std::function<void(const QVariantList &batch, const QString &placeholders)> &run);

// Well below the smallest limit of bound values per statement (999): statements over a long
// list of keys take them in batches of this size.
inline constexpr int ValuesPerQuery = 500;

// "?,?,?": the bound placeholders of an IN list of `count` values.
QString placeholderList(qsizetype count);

// The first row's column, as text; empty when the select found nothing.
QString firstText(const QString &sql, const QVariantList &params, const QString &column);

} // namespace globalsModule
