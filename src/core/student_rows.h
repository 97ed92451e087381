#pragma once

#include <QHash>
#include <QList>
#include <QString>

// Students' stored names and classes, read for many students at once.
namespace globalsModule {

struct StudentRow {
    QString surname;
    QString firstName;
    QString schoolClass;
};

// The rows of the given student numbers, by number (the first row of a number, as every
// lookup by number); numbers without a row are missing from the answer. A few queries
// serve any number of students.
QHash<int, StudentRow> studentRowsByNumber(const QList<int> &numbers);

} // namespace globalsModule
