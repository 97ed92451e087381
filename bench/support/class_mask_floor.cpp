/*
 * Adds to a floor the plain SQL that a rebuild of class masks amounts to. The writes take their
 * rowids and masks from the current database at the moment they are added, and both variants share
 * one helper, differing only in the select that picks the courses. The reads are built from the
 * given course numbers, and a query made here first finds the students to look up.
 */
#include "class_mask_floor.h"

#include "core/current_database.h"
#include "core/globals.h"

namespace bench {

namespace {

// The writes of the masks of the courses the select finds (rowid, KursKlass).
void addMaskWritesOf(RawStatements &floor, const QString &select, const QVariantList &params)
{
    // Statements run in the order added, so the updates share one transaction; with no course
    // found, BEGIN and COMMIT still run.
    floor.add("BEGIN");
    auto masks = globalsModule::selectCurrent(select, params);
    for (; masks && !masks->eof(); masks->moveNext())
        floor.add("UPDATE Kurse SET KursKlass = ? WHERE rowid = ?", {masks->text(2), masks->integer(1)});
    floor.add("COMMIT");
}

} // namespace

void addClassMaskWrites(RawStatements &floor)
{
    addMaskWritesOf(floor, QStringLiteral("SELECT rowid, KursKlass FROM Kurse WHERE Jahrgang = ? AND Stufe = ? AND KursArt = ?"),
                    {globalsModule::Jhrg, globalsModule::stufe, globalsModule::KuA});
}

void addHalfYearClassMaskWrites(RawStatements &floor)
{
    addMaskWritesOf(floor, QStringLiteral("SELECT rowid, KursKlass FROM Kurse WHERE Jahrgang = ? AND Stufe = ?"),
                    {globalsModule::Jhrg, globalsModule::stufe});
}

void addClassMaskReads(RawStatements &floor, const QList<int> &courses)
{
    const QVariantList courseNumbers(courses.cbegin(), courses.cend());
    const QString inCourses = QLatin1Char('(') + globalsModule::placeholderList(courses.size()) + QLatin1Char(')');
    // Found while the floor is built, not while it runs; DISTINCT keeps a student of several
    // courses from being bound twice.
    QVariantList students;
    auto named = globalsModule::selectCurrent(
        QStringLiteral("SELECT DISTINCT SchNummer FROM KurseSch WHERE KursNummer IN ") + inCourses, courseNumbers);
    for (; named && !named->eof(); named->moveNext())
        students.append(named->integer(1));
    floor.add("SELECT KlasseKurz, KlasseID FROM Klassen WHERE Jahrgang = ?", {globalsModule::Jhrg});
    floor.add(QStringLiteral("SELECT KursNummer, SchNummer FROM KurseSch WHERE KursNummer IN ") + inCourses, courseNumbers);
    globalsModule::forEachBatch(students, [&floor](const QVariantList &batch, const QString &placeholders) {
        floor.add(QStringLiteral("SELECT SchNummer, Klasse FROM Schueler WHERE SchNummer IN (") + placeholders + QLatin1Char(')'),
                  batch);
    });
    floor.add(QStringLiteral("SELECT rowid, KursNummer FROM Kurse WHERE KursNummer IN ") + inCourses, courseNumbers);
}

} // namespace bench
