/*
 * Moves courses between the form and the table Kurse, and derives each course's class mask from
 * the students assigned to it in KurseSch. Saving turns the form into one column list that insert
 * and update share, so both store a field in the same normalised shape. Loading takes the opposite
 * way and puts the stored kind letter back into words. The writing functions open a Transaction
 * and end in commitOrReport; leaving one early rolls its work back through the guard.
 */
#include "course_records.h"

#include "core/class_mask.h"
#include "core/database_errors.h"
#include "core/new_numbers.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "platform/transaction.h"
#include "record_numbers.h"

#include <QHash>

namespace masterdata {

namespace {

const QString Courses = QStringLiteral("Kurse");

// Changes one occurrence at most; an empty replacement removes the character.
void replaceFirst(QString &text, QChar character, const QString &by)
{
    const qsizetype at = text.indexOf(character);
    if (at >= 0)
        text.replace(at, 1, by);
}

// The columns that saving writes on insert and update alike.
platform::Columns formColumns(const CourseForm &form, const WorkingContext &context)
{
    // KursNummer and KursArt are absent on purpose: saveCourse adds them for a new course, and an
    // update must leave both as stored. The day is cut to two characters, so "Montag" is stored as
    // "Mo".
    return {{QStringLiteral("Jahrgang"), context.yearGroup},
            {QStringLiteral("Stufe"), context.halfYearKey},
            {QStringLiteral("FachKuerzel"), form.subjectCode},
            {QStringLiteral("KursNr"), normalisedCourseNr(form.courseNr)},
            {QStringLiteral("KursKlass"), form.classMask},
            {QStringLiteral("KursZusatz"), form.addition},
            {QStringLiteral("KursOrt"), form.place},
            {QStringLiteral("KursZeit"), form.time},
            {QStringLiteral("KursTag"), form.day.left(2)},
            {QStringLiteral("LehrerKuerzel"), form.teacher}};
}

} // namespace

std::optional<StoredCourse> loadCourse(platform::Database &db, int number)
{
    const auto rows = db.select(QStringLiteral("SELECT rowid, * FROM Kurse WHERE KursNummer = ? ORDER BY FachKuerzel"),
                                {number});
    if (!rows || rows->eof())
        return std::nullopt;
    return storedCourseOf(*rows);
}

QString courseKindText(const QString &kind, const QString &subjectName)
{
    // The kind is tested before the name, so a course of kind "F" stays a "Förderkurs" even if its
    // subject's name begins with "Fk:".
    if (kind.compare(QLatin1String("F"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Förderkurs");
    if (subjectName.left(3).compare(QLatin1String("Fk:"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Forscherkurs");
    return QStringLiteral("Neigungskurs");
}

QString normalisedCourseNr(QString text)
{
    // Each character is handled once: "1 a/2/3" loses its blank, then its first slash, and is
    // stored as "1a-2/3".
    replaceFirst(text, QLatin1Char(' '), QString());
    for (QChar character : {QLatin1Char('/'), QLatin1Char(':'), QLatin1Char('.')})
        replaceFirst(text, character, QStringLiteral("-"));
    return text;
}

QString courseKindLetter(const QString &kindText)
{
    // The first character would give "F" here, which is the letter of "Förderkurs". Stored as "N",
    // such a course is told from a "Neigungskurs" by its subject's name in courseKindText.
    if (kindText.compare(QLatin1String("Forscherkurs"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("N");
    return kindText.left(1);
}

std::optional<int> saveCourse(platform::Database &db, const CourseForm &form, const WorkingContext &context)
{
    platform::Transaction block(db);
    int number = 0;
    if (form.number.isEmpty()) {
        // The number is taken inside the same transaction as the insert that uses it. Without one,
        // nothing has been written yet and the function ends.
        const auto next = nextNumber(db, Courses, QStringLiteral("KursNummer"), noNumberLeftFor(Courses));
        if (!next)
            return std::nullopt;
        number = *next;
        platform::Columns columns = formColumns(form, context);
        columns.prepend({QStringLiteral("KursNummer"), number});
        columns.append({QStringLiteral("KursArt"), courseKindLetter(form.kindText)});
        db.insertRecord(Courses, columns);
    } else {
        number = int(platform::leadingInteger(form.number));
        const auto rows = db.select(QStringLiteral("SELECT rowid FROM Kurse WHERE KursNummer = ? ORDER BY rowid LIMIT 1"),
                                    {number});
        // An empty result means the course was deleted since the form was filled. A missing record
        // set is not that case; it falls through to commitOrReport.
        if (rows && rows->eof()) {
            platform::dialogs().message(
                QStringLiteral("Der Kurs mit der Nummer %1 ist nicht mehr gespeichert.").arg(number),
                QStringLiteral("Die Änderungen wurden nicht gespeichert. Mit „neuer Kurs“ kann er neu angelegt werden."));
            return std::nullopt;
        }
        if (rows)
            db.updateRecord(Courses, rows->rowid(), formColumns(form, context));
    }
    if (!commitOrReport(block))
        return std::nullopt;
    return number;
}

bool deleteCourses(platform::Database &db, const QList<int> &numbers)
{
    platform::Transaction block(db);
    // An empty list skips both statements, and the empty transaction is simply committed.
    if (!numbers.isEmpty()) {
        const QString in = placeholders(numbers.size());
        db.execute(QStringLiteral("DELETE FROM KurseSch WHERE KursNummer IN ") + in, boundValues(numbers));
        db.execute(QStringLiteral("DELETE FROM Kurse WHERE KursNummer IN ") + in, boundValues(numbers));
    }
    return commitOrReport(block);
}

bool rebuildClassMasks(platform::Database &db, const QList<int> &numbers, const QString &yearGroup)
{
    using globalsModule::ClassMaskLength;
    // The order letter of each class of the year group (its first row, as every lookup).
    QHash<QString, QString> letterOfClass;
    if (auto classes = db.select(QStringLiteral("SELECT KlasseKurz, KlasseID FROM Klassen WHERE Jahrgang = ? ORDER BY rowid"),
                                 {yearGroup})) {
        for (; !classes->eof(); classes->moveNext()) {
            // Rows come in rowid order and later duplicates are ignored, so the first row of a
            // class name decides its letter.
            if (!letterOfClass.contains(classes->text(1)))
                letterOfClass.insert(classes->text(1), classes->text(2));
        }
    }
    // Every mask starts as all zeros, so a course without students loses the marks it had before.
    QHash<int, QString> masks;
    for (int number : numbers)
        masks.insert(number, QString(ClassMaskLength, QLatin1Char('0')));
    platform::Transaction block(db);
    if (!numbers.isEmpty()) {
        const QString in = placeholders(numbers.size());
        auto students = db.select(
            QStringLiteral("SELECT KursNummer, (SELECT Klasse FROM Schueler WHERE SchNummer = KurseSch.SchNummer "
                           "ORDER BY rowid LIMIT 1) FROM KurseSch WHERE KursNummer IN ")
                + in,
            boundValues(numbers));
        for (; students && !students->eof(); students->moveNext()) {
            if (students->value(2).isNull())
                continue;   // no student row: no class
            const QString letter = letterOfClass.value(students->text(2));
            // The letter's distance from "a" is the position: "c" gives 2, the third character. An
            // unknown class or an empty letter gives -1, and a capital "C" gives -30; the range
            // check passes over both.
            const int position = letter.isEmpty() ? -1 : letter.at(0).unicode() - 'a';
            if (position >= 0 && position < ClassMaskLength)
                masks[int(students->integer(1))][position] = QLatin1Char('1');
        }
        auto rows = db.select(QStringLiteral("SELECT rowid, KursNummer FROM Kurse WHERE KursNummer IN ") + in
                                  + QStringLiteral(" ORDER BY rowid"),
                              boundValues(numbers));
        // Where a number has several rows, only the first one gets the mask. Numbers without a
        // course row do not enter this table and are left out of the update.
        QHash<int, qint64> firstRow;
        for (; rows && !rows->eof(); rows->moveNext()) {
            if (!firstRow.contains(int(rows->integer(2))))
                firstRow.insert(int(rows->integer(2)), rows->rowid());
        }
        for (auto course = firstRow.cbegin(); course != firstRow.cend(); ++course)
            db.updateRecord(Courses, course.value(), {{QStringLiteral("KursKlass"), masks.value(course.key())}});
    }
    return commitOrReport(block);
}

} // namespace masterdata
