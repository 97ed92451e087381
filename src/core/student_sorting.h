#pragma once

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

} // namespace globalsModule
