#pragma once

#include "platform/database.h"

#include <optional>

// Reads through the program's one open database (`globalsModule::KurseDB`).
namespace globalsModule {

// Runs a select on the current database; no record set when there is no database or
// the statement fails.
std::optional<platform::RecordSet> selectCurrent(const QString &sql, const QVariantList &params = {});

// "?,?,?": the bound placeholders of an IN list of `count` values.
QString placeholderList(int count);

// The first row's column, as text; empty when the select found nothing.
QString firstText(const QString &sql, const QVariantList &params, const QString &column);

} // namespace globalsModule
