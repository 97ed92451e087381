/*
 * Copies the current row of a record set into a plain struct, reading each column by name, so the
 * select may list them in any order; the record set is not moved.
 */
#include "stored_course.h"

#include "platform/record_set.h"

StoredCourse storedCourseOf(const platform::RecordSet &row)
{
    StoredCourse course;
    // The number is kept as an int, so it must fit that range.
    course.number = int(row.integer(QStringLiteral("KursNummer")));
    course.yearGroup = row.text(QStringLiteral("Jahrgang"));
    course.kind = row.text(QStringLiteral("KursArt"));
    course.subject = row.text(QStringLiteral("FachKuerzel"));
    course.label = row.text(QStringLiteral("KursNr"));
    course.teacher = row.text(QStringLiteral("LehrerKuerzel"));
    course.place = row.text(QStringLiteral("KursOrt"));
    course.time = row.text(QStringLiteral("KursZeit"));
    course.day = row.text(QStringLiteral("KursTag"));
    course.extra = row.text(QStringLiteral("KursZusatz"));
    course.classMask = row.text(QStringLiteral("KursKlass"));
    return course;
}
