#include "new_course_rows.h"

#include "platform/database.h"
#include "platform/dialogs.h"

#include <limits>

namespace coursechoice {

std::optional<qint64> highestCourseNumberWithRoomFor(platform::Database &school, qint64 count)
{
    const auto highest = school.select(QStringLiteral("SELECT MAX(KursNummer) FROM Kurse"));
    const qint64 value = highest && !highest->eof() ? highest->integer(1) : 0;
    if (value > std::numeric_limits<qint64>::max() - count) {
        platform::dialogs().message(QStringLiteral("Es können keine weiteren Kursnummern vergeben werden."),
                                    QStringLiteral("Die höchste Kursnummer ist bereits %1; es wurde nichts geändert.")
                                        .arg(value));
        return std::nullopt;
    }
    return value;
}

QString courseNumberText(const QString &sourceKursNr)
{
    return QString::number(platform::leadingInteger(sourceKursNr));
}

void insertCourse(platform::Database &school, const ImportTarget &target, const NewCourse &course)
{
    platform::Columns columns{{QStringLiteral("KursNummer"), course.number},
                              {QStringLiteral("Jahrgang"), target.yearGroup}};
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
    school.insertRecord(QStringLiteral("KurseSch"), {{QStringLiteral("Jahrgang"), target.yearGroup},
                                                     {QStringLiteral("Stufe"), target.halfYearKey},
                                                     {QStringLiteral("SchNummer"), student},
                                                     {QStringLiteral("KursNummer"), course},
                                                     {QStringLiteral("Kursart"), QStringLiteral("N")}});
}

} // namespace coursechoice
