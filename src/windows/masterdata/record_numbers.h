#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

// Record numbers and small statement helpers shared by the master-data tabs.
namespace masterdata {

// How a writing action ended: committed, rolled back after a reported database error, or not
// run at all (refused, cancelled, or its record is gone).
enum class Outcome { Committed, RolledBack, NotRun };

// The heading with which the tabs refuse new record numbers for `table` when none is left
// (core's nextNumber and firstOfNumbers make the numbers and add the reason).
QString noNumberLeftFor(const QString &table);

// "(?,?,?)" for `count` bound values.
QString placeholders(qsizetype count);

// The values as a list of bound values.
template <typename Number>
QVariantList boundValues(const QList<Number> &values)
{
    return QVariantList(values.cbegin(), values.cend());
}

} // namespace masterdata
