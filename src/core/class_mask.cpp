#include "class_mask.h"

#include "core/context_rules.h"
#include "core/current_database.h"
#include "core/database_errors.h"
#include "core/globals.h"
#include "core/year_group_lookups.h"
#include "platform/database.h"
#include "platform/transaction.h"

#include <QHash>
#include <QSet>

#include <optional>

namespace globalsModule {

namespace {

constexpr int FirstLetter = 'a';
constexpr int LastLetter = 'z';

// The letter (KlasseID) of each class of the year group by its short name: the first row of a
// name, as the lookup of one class by name (holeKlasseID).
QHash<QString, int> classLetters(platform::Database &db, const QString &yearGroup)
{
    QHash<QString, int> letters;
    auto rows = db.select(QStringLiteral("SELECT rowid, KlasseKurz, KlasseID FROM Klassen WHERE Jahrgang = ? ORDER BY rowid"),
                          {yearGroup});
    for (; rows && !rows->eof(); rows->moveNext()) {
        if (rows->value(2).typeId() != QMetaType::QString)
            continue;   // a NULL or binary short name equals no class name
        const QString letter = rows->text(3);
        if (!letters.contains(rows->text(2)))
            letters.insert(rows->text(2), letter.isEmpty() ? 0 : letter.at(0).unicode());
    }
    return letters;
}

// The class of each student number asked, from its first student row (NULL: a row without a
// class); a number without a row is missing.
QHash<qint64, QVariant> classesOfStudents(platform::Database &db, const QSet<qint64> &numbers)
{
    QHash<qint64, QVariant> classes;
    classes.reserve(numbers.size());
    forEachRowIn(db, QStringLiteral("SELECT rowid, SchNummer, Klasse FROM Schueler WHERE SchNummer IN "),
                 QVariantList(numbers.cbegin(), numbers.cend()), [&classes](const platform::RecordSet &row) {
                     if (!classes.contains(row.integer(2)))
                         classes.insert(row.integer(2), row.value(3));
                 });
    return classes;
}

// The class masks of the courses, by course number, from the classes of the students assigned
// to them (the first student row of a number); a student whose class letter is not "a" to "z",
// or who has no class of the year group or no row, opens no class. Courses without students
// get the closed mask.
QHash<qint64, QString> classMasks(platform::Database &db, const QList<qint64> &courseNumbers, const QString &yearGroup)
{
    QHash<qint64, QString> masks;
    for (qint64 number : courseNumbers)
        masks.insert(number, QString(ClassMaskLength, QLatin1Char('0')));
    const QHash<QString, int> letters = classLetters(db, yearGroup);
    const auto open = [&](qint64 course, const QVariant &schoolClass) {
        if (schoolClass.isNull())
            return;   // no student row, or one without a class: contributes nothing
        const int letter = letters.value(schoolClass.toString());
        if (letter >= FirstLetter && letter <= LastLetter)
            masks[course][letter - FirstLetter] = QLatin1Char('1');
    };
    const QVariantList courses(courseNumbers.cbegin(), courseNumbers.cend());
    // The assignments, then the class of each student they name, read once per student rather
    // than once per assignment. A student number stored as anything but an integer (never
    // written by this program) is compared by the engine instead, as the plain query does.
    QList<QPair<qint64, qint64>> assignments;
    QSet<qint64> students;
    bool integerNumbers = true;
    forEachRowIn(db, QStringLiteral("SELECT rowid, KursNummer, SchNummer FROM KurseSch WHERE KursNummer IN "), courses,
                 [&](const platform::RecordSet &row) {
                     if (row.isInteger(3)) {
                         assignments.append({row.integer(2), row.integer(3)});
                         students.insert(row.integer(3));
                     } else if (!row.isNull(3)) {
                         integerNumbers = false;
                     }
                 },
                 {}, QStringLiteral("KursNummer"));   // any order serves; the index's needs no sorting
    if (!integerNumbers) {
        forEachRowIn(db,
                     QStringLiteral("SELECT rowid, KursNummer, (SELECT Klasse FROM Schueler WHERE SchNummer = "
                                    "KurseSch.SchNummer LIMIT 1) FROM KurseSch WHERE KursNummer IN "),
                     courses, [&open](const platform::RecordSet &row) { open(row.integer(2), row.value(3)); });
        return masks;
    }
    const QHash<qint64, QVariant> classes = classesOfStudents(db, students);
    for (const auto &[course, student] : std::as_const(assignments))
        open(course, classes.value(student));
    return masks;
}

void ensureCell(TeacherTable &table, int row, int column)
{
    if (table.size() <= row)
        table.resize(row + 1);
    if (table[row].size() <= column)
        table[row].resize(column + 1);
}

} // namespace

void KlassEintragen(int courseNumber, const QString &yearGroup)
{
    if (KurseDB)
        rebuildClassMasks(*KurseDB, {courseNumber}, yearGroup);
}

bool rebuildClassMasks(platform::Database &db, const QList<int> &courseNumbers, const QString &yearGroup)
{
    const QList<qint64> numbers(courseNumbers.cbegin(), courseNumbers.cend());
    const QHash<qint64, QString> masks = classMasks(db, numbers, yearGroup);
    // The first course row of each number, in the order the lookup of one course by number
    // finds it (the index on number and year group).
    QHash<qint64, qint64> rowOfCourse;
    forEachRowIn(db, QStringLiteral("SELECT rowid, KursNummer FROM Kurse WHERE KursNummer IN "),
                 QVariantList(numbers.cbegin(), numbers.cend()),
                 [&rowOfCourse](const platform::RecordSet &row) {
                     if (!rowOfCourse.contains(row.integer(2)))
                         rowOfCourse.insert(row.integer(2), row.integer(1));
                 },
                 {}, QStringLiteral("KursNummer, Jahrgang, rowid"));
    // Inside a caller's open transaction the writes belong to it, and so does the commit.
    std::optional<platform::Transaction> block;
    if (!db.inTransaction())
        block.emplace(db);
    for (qint64 number : numbers) {
        if (rowOfCourse.contains(number))
            db.updateRecord(QStringLiteral("Kurse"), rowOfCourse.value(number), {{QStringLiteral("KursKlass"), masks.value(number)}});
    }
    return block ? commitOrReport(*block) : !db.error();
}

void UntVertDat(const QString &kind, int &counter, TeacherTable &table, const QString &yearGroup)
{
    const bool elective = kind.compare(QLatin1String("N"), Qt::CaseInsensitive) == 0;
    const QString storedKind = elective ? QStringLiteral("N") : QStringLiteral("F");
    const QString sql = QStringLiteral(
        "SELECT rowid, * FROM Kurse WHERE Jahrgang = ? AND Stufe = ? AND Fachkuerzel = ? AND Kursart = ?");
    for (const QString &code : subjectCodesOfKind(storedKind))
        UntVertDatLes(sql, {yearGroup, stufe, code, storedKind}, code, counter, table);
}

void UntVertDatLes(const QString &sql, const QVariantList &params, const QString &code, int &counter,
                   TeacherTable &table)
{
    auto courses = selectCurrent(sql, params);
    if (!courses || courses->eof())
        return;
    ++counter;
    const int column = counter + 2;
    ensureCell(table, 0, column);
    table[0][column] = code;
    for (; !courses->eof(); courses->moveNext()) {
        const QString teacher = courses->text(QStringLiteral("LehrerKuerzel"));
        const QString mask = courses->text(QStringLiteral("KursKlass"));
        for (int position = 1; position <= mask.size(); ++position) {
            if (mask.at(position - 1) != QLatin1Char('1'))
                continue;
            ensureCell(table, position, column);
            QString &cell = table[position][column];
            cell = cell.trimmed() + QLatin1Char(' ') + teacher;
        }
    }
}

} // namespace globalsModule
