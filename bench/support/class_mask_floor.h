#pragma once

// The floors of rebuilding the class masks of a year group's courses (the courses of the
// current list): the one transaction of the updates the rebuild writes, and the rows it must
// read before (the classes, every assignment of the courses, the class of each student they
// name, the row of each course).

#include "support/floor.h"

#include <QList>

namespace bench {

// BEGIN, one UPDATE by rowid of each course's stored mask, COMMIT. Run after one rebuild, so
// that the masks written are the rebuild's: the courses of the current list (the working
// area's kind), or those of every kind in the half-year.
void addClassMaskWrites(RawStatements &floor);
void addHalfYearClassMaskWrites(RawStatements &floor);

// The reads of the rebuild of `courses`, as plain statements.
void addClassMaskReads(RawStatements &floor, const QList<int> &courses);

} // namespace bench
