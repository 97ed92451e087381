/*
 * Writes the course and member rows of an import into the school database. A caller first reserves
 * a run of numbers, then inserts each course under one of them and its members under the same
 * number. The functions open no transaction themselves; the caller's transaction is what keeps
 * courses and members together.
 */
#include "new_course_rows.h"

#include "core/new_numbers.h"
#include "platform/database.h"

namespace coursechoice {

std::optional<qint64> firstNewCourseNumber(platform::Database &school, qint64 count)
{
    // The count covers the whole import, so a shortage of numbers shows before any course is
    // written.
    return firstOfNumbers(school, QStringLiteral("Kurse"), QStringLiteral("KursNummer"), count,
                          QStringLiteral("Es können keine weiteren Kursnummern vergeben werden."));
}

QString courseNumberText(const QString &sourceKursNr)
{
    // Normalising the text gives "03" and "3" the same stored form.
    return QString::number(platform::leadingInteger(sourceKursNr));
}

void insertCourse(platform::Database &school, const ImportTarget &target, const NewCourse &course)
{
    platform::Columns columns{{QStringLiteral("KursNummer"), course.number},
                              {QStringLiteral("Jahrgang"), target.yearGroup}};
    // Left out entirely when the flag is off, so the insert does not name the column.
    if (course.blankDetails)
        columns.append({QStringLiteral("KursKlass"), 0});
    columns.append({{QStringLiteral("Stufe"), target.halfYearKey},
                    {QStringLiteral("FachKuerzel"), course.subjectCode},
                    {QStringLiteral("KursArt"), QStringLiteral("N")},
                    {QStringLiteral("KursNr"), course.kursNr},
                    {QStringLiteral("LehrerKuerzel"), course.teacher}});
    if (course.blankDetails) {
        for (const char *column : {"KursOrt", "KursZeit", "KursTag", "KursZusatz"})
            columns.append({QLatin1String(column), QStringLiteral("")});
    }
    school.insertRecord(QStringLiteral("Kurse"), columns);
}

void insertMember(platform::Database &school, const ImportTarget &target, qint64 student, qint64 course)
{
    // `student` is the program's own number and `course` the newly assigned one, not the source's.
    // The year group, half-year and kind must equal those `insertCourse` wrote for the course.
    school.insertRecord(QStringLiteral("KurseSch"), {{QStringLiteral("Jahrgang"), target.yearGroup},
                                                     {QStringLiteral("Stufe"), target.halfYearKey},
                                                     {QStringLiteral("SchNummer"), student},
                                                     {QStringLiteral("KursNummer"), course},
                                                     {QStringLiteral("Kursart"), QStringLiteral("N")}});
}

} // namespace coursechoice
