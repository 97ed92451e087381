#include "class_mask.h"

#include "core/context_rules.h"
#include "core/current_database.h"
#include "core/database_errors.h"
#include "core/globals.h"
#include "core/year_group_lookups.h"
#include "platform/database.h"
#include "platform/transaction.h"

#include <QHash>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace globalsModule {

namespace {

// A class mask as bits: bit i for the class letter i ("a" = bit 0), until it is written as text.
using ClassBits = quint32;

ClassBits classBitOfLetter(int letter)
{
    return letter >= 'a' && letter <= 'z' ? ClassBits(1) << (letter - 'a') : 0;
}

QString classMaskText(ClassBits bits)
{
    QString mask(ClassMaskLength, QLatin1Char('0'));
    for (int position = 0; position < ClassMaskLength; ++position) {
        if (bits & (ClassBits(1) << position))
            mask[position] = QLatin1Char('1');
    }
    return mask;
}

// The bit of each class of the year group by its short name (none for a letter not "a" to "z"):
// the first row of a name, as the lookup of one class by name (holeKlasseID).
QHash<QString, ClassBits> classBitsByName(platform::Database &db, const QString &yearGroup)
{
    QHash<QString, ClassBits> bits;
    auto rows = db.select(QStringLiteral("SELECT rowid, KlasseKurz, KlasseID FROM Klassen WHERE Jahrgang = ? ORDER BY rowid"),
                          {yearGroup});
    for (; rows && !rows->eof(); rows->moveNext()) {
        if (rows->value(2).typeId() != QMetaType::QString)
            continue;   // a NULL or binary short name equals no class name
        const QString letter = rows->text(3);
        if (!bits.contains(rows->text(2)))
            bits.insert(rows->text(2), letter.isEmpty() ? 0 : classBitOfLetter(letter.at(0).unicode()));
    }
    return bits;
}

// The bit a class opens (none for NULL: no student row, or one without a class).
ClassBits classBitOf(const QHash<QString, ClassBits> &bitsByName, const platform::RecordSet &row, int position)
{
    return row.isNull(position) ? 0 : bitsByName.value(row.text(position));
}

// The class bits of the student numbers some assignments name. Numbers lying close together,
// as a school's do, are kept in a table by number; others sorted, each once.
class StudentClassBits {
public:
    explicit StudentClassBits(const std::vector<std::pair<qint64, qint64>> &assignments)
    {
        if (assignments.empty())
            return;
        const auto [low, high] = std::minmax_element(assignments.cbegin(), assignments.cend(),
                                                     [](const auto &a, const auto &b) { return a.second < b.second; });
        const quint64 span = quint64(high->second) - quint64(low->second);
        if (span < 8 * quint64(assignments.size()) + 65536) {
            first_ = low->second;
            byNumber_.assign(size_t(span + 1), Unread);
            for (const auto &assignment : assignments)
                byNumber_[size_t(assignment.second - first_)] = 0;
            for (size_t offset = 0; offset < byNumber_.size(); ++offset) {
                if (byNumber_[offset] == 0)
                    numbers_.push_back(first_ + qint64(offset));
            }
            return;
        }
        numbers_.reserve(assignments.size());
        for (const auto &assignment : assignments)
            numbers_.push_back(assignment.second);
        std::sort(numbers_.begin(), numbers_.end());
        numbers_.erase(std::unique(numbers_.begin(), numbers_.end()), numbers_.end());
        sortedBits_.assign(numbers_.size(), 0);
    }

    // The bits of a number; none for one without a row or never named.
    ClassBits of(qint64 number) const
    {
        if (!byNumber_.empty()) {
            const ClassBits bits = byNumber_[size_t(number - first_)];
            return bits == Unread ? 0 : bits;
        }
        const auto found = std::lower_bound(numbers_.cbegin(), numbers_.cend(), number);
        return found != numbers_.cend() && *found == number ? sortedBits_[size_t(found - numbers_.cbegin())] : 0;
    }

    // Sets the bits of each number from its first student row. The index on the number hands
    // over the rows in ascending numbers, each number's rows in rowid order, without sorting.
    void read(platform::Database &db, const QHash<QString, ClassBits> &bitsByName)
    {
        size_t next = 0;   // the first number whose row is still to come
        forEachRowIn(db, QStringLiteral("SELECT SchNummer, Klasse FROM Schueler WHERE SchNummer IN "),
                     QVariantList(numbers_.cbegin(), numbers_.cend()),
                     [&](const platform::RecordSet &row) {
                         const qint64 number = row.integer(1);
                         const auto found = std::lower_bound(numbers_.cbegin() + qsizetype(next), numbers_.cend(), number);
                         if (found == numbers_.cend() || *found != number)
                             return;   // a later row of a number already read
                         next = size_t(found - numbers_.cbegin()) + 1;
                         const ClassBits bits = classBitOf(bitsByName, row, 2);
                         if (byNumber_.empty())
                             sortedBits_[next - 1] = bits;
                         else
                             byNumber_[size_t(number - first_)] = bits;
                     },
                     {}, QStringLiteral("SchNummer, rowid"));
    }

private:
    static constexpr ClassBits Unread = ~ClassBits(0);   // no number of the table: not named
    std::vector<qint64> numbers_;   // each once, ascending
    qint64 first_ = 0;
    std::vector<ClassBits> byNumber_;     // by number - first_, when the numbers lie close
    std::vector<ClassBits> sortedBits_;   // beside numbers_, otherwise
};

// The class masks of the courses, by course number, from the classes of the students assigned
// to them (the first student row of a number); a student whose class letter is not "a" to "z",
// or who has no class of the year group or no row, opens no class. Courses without students
// get the closed mask.
QHash<qint64, ClassBits> classMasks(platform::Database &db, const QList<qint64> &courseNumbers, const QString &yearGroup)
{
    QHash<qint64, ClassBits> masks;
    masks.reserve(courseNumbers.size());
    for (qint64 number : courseNumbers)
        masks.insert(number, 0);
    const QHash<QString, ClassBits> bitsByName = classBitsByName(db, yearGroup);
    const QVariantList courses(courseNumbers.cbegin(), courseNumbers.cend());
    // The assignments, then the class of each student they name, read once per student rather
    // than once per assignment. A student number stored as anything but an integer (never
    // written by this program) is compared by the engine instead, as the plain query does.
    std::vector<std::pair<qint64, qint64>> assignments;   // (course, student), a course's together
    bool integerNumbers = true;
    forEachRowIn(db, QStringLiteral("SELECT KursNummer, SchNummer FROM KurseSch WHERE KursNummer IN "), courses,
                 [&](const platform::RecordSet &row) {
                     if (row.isInteger(2))
                         assignments.emplace_back(row.integer(1), row.integer(2));
                     else if (!row.isNull(2))
                         integerNumbers = false;
                 },
                 {}, QStringLiteral("KursNummer"));   // the index's order: no sorting
    if (!integerNumbers) {
        forEachRowIn(db,
                     QStringLiteral("SELECT rowid, KursNummer, (SELECT Klasse FROM Schueler WHERE SchNummer = "
                                    "KurseSch.SchNummer LIMIT 1) FROM KurseSch WHERE KursNummer IN "),
                     courses, [&](const platform::RecordSet &row) { masks[row.integer(2)] |= classBitOf(bitsByName, row, 3); });
        return masks;
    }
    StudentClassBits students(assignments);
    students.read(db, bitsByName);
    // One look-up of the mask per course rather than per assignment.
    for (size_t first = 0; first < assignments.size();) {
        const qint64 course = assignments[first].first;
        ClassBits bits = 0;
        size_t end = first;
        for (; end < assignments.size() && assignments[end].first == course; ++end)
            bits |= students.of(assignments[end].second);
        masks[course] |= bits;
        first = end;
    }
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
    const QHash<qint64, ClassBits> masks = classMasks(db, numbers, yearGroup);
    // The first course row of each number, in the order the lookup of one course by number
    // finds it (the index on number and year group).
    QHash<qint64, qint64> rowOfCourse;
    rowOfCourse.reserve(numbers.size());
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
    // One statement text: prepared once, bound for each course.
    const QString update = QStringLiteral("UPDATE Kurse SET KursKlass = ? WHERE rowid = ?");
    for (qint64 number : numbers) {
        if (const auto row = rowOfCourse.constFind(number); row != rowOfCourse.cend())
            db.execute(update, {classMaskText(masks.value(number)), *row});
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
