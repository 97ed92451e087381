#include "class_mask.h"

#include "core/context_rules.h"
#include "core/current_database.h"
#include "core/database_errors.h"
#include "core/globals.h"
#include "core/year_group_lookups.h"
#include "platform/database.h"
#include "platform/transaction.h"

#include <QHash>

namespace globalsModule {

namespace {

constexpr int FirstLetter = 'a';
constexpr int LastLetter = 'z';

QString classMaskOfCourse(int courseNumber)
{
    QString mask(ClassMaskLength, QLatin1Char('0'));
    // The class of each assigned student (the first row of that number, as every lookup).
    auto classes = selectCurrent(
        QStringLiteral("SELECT (SELECT Klasse FROM Schueler WHERE SchNummer = KurseSch.SchNummer LIMIT 1) "
                       "FROM KurseSch WHERE KursNummer = ?"),
        {courseNumber});
    QHash<QString, int> letterOfClass;
    for (; classes && !classes->eof(); classes->moveNext()) {
        if (classes->value(1).isNull())
            continue;   // no student row: contributes nothing
        const QString schoolClass = classes->text(1);
        auto known = letterOfClass.constFind(schoolClass);
        if (known == letterOfClass.constEnd())
            known = letterOfClass.insert(schoolClass, holeKlasseID(schoolClass));
        const int letter = known.value();
        if (letter >= FirstLetter && letter <= LastLetter)
            mask[letter - FirstLetter] = QLatin1Char('1');
    }
    return mask;
}

void ensureCell(TeacherTable &table, int row, int column)
{
    if (table.size() <= row)
        table.resize(row + 1);
    if (table[row].size() <= column)
        table[row].resize(column + 1);
}

} // namespace

void KlassEintragen(int courseNumber)
{
    platform::Database *db = KurseDB;
    if (!db)
        return;
    const QString mask = classMaskOfCourse(courseNumber);
    // Inside a caller's open transaction the write belongs to it, and so does the commit.
    std::optional<platform::Transaction> block;
    if (!db->inTransaction())
        block.emplace(*db);
    auto course = db->select(QStringLiteral("SELECT rowid, * FROM Kurse WHERE KursNummer = ?"), {courseNumber});
    if (course && !course->eof())
        db->updateRecord(QStringLiteral("Kurse"), course->rowid(), {{QStringLiteral("KursKlass"), mask}});
    if (block)
        commitOrReport(*block);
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
