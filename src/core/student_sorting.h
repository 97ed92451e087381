#pragma once

#include "core/student_rows.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// Collecting students in name order.
namespace globalsModule {

// Runs the select (it selects `SchNummer` from `Schueler`) and appends each student's
// number and sort name ("Heide, v.d., Anna") to the arrays, then sorts both by name with
// Sortiere. A select that fails or finds nobody changes nothing.
void SortiereSchueler(const QString &sql, const QVariantList &params, QStringList &names, QList<int> &numbers);
// The same, also answering each number's student row beside it (an empty row for a number without
// one, and for the numbers there were unless given).
void SortiereSchueler(const QString &sql, const QVariantList &params, QStringList &names, QList<int> &numbers,
                      QList<StudentRow> &students);

} // namespace globalsModule
