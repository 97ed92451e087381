/*
 * Lays out a temporary program folder with the school's database and, beside it, the folders the
 * imports read from. A test creates a source file with createBrenvik or createMorsand, fills it
 * through Source, runs the import and checks the school's database afterwards. The constructor
 * points global paths at these places and the destructor clears them.
 */
#include "support/course_choice_fixture.h"
#include "support/failing_changes.h"
#include "support/query_rows.h"

#include "core/globals.h"
#include "platform/files.h"
#include "platform/input_limits.h"

CourseChoiceTest::CourseChoiceTest()
{
    platform::setProgramFolderForTests(folder.path());
    globalsModule::DBPfad = school.path();
    globalsModule::SicherungsPfad = folder.parentPath() + "/Sicherungskopien";
    QDir().mkpath(globalsModule::SicherungsPfad);
    // SQLite creates a missing file but no missing folder, so both folders have to stand before a
    // source database is created in them.
    QDir(folder.parentPath()).mkpath("Brenvik");
    QDir(folder.parentPath()).mkpath("Morsand");
}

CourseChoiceTest::~CourseChoiceTest()
{
    platform::setProgramFolderForTests(QString());
    globalsModule::DBPfad.clear();
    globalsModule::SicherungsPfad.clear();
}

// A failing ASSERT marks the test as failed but leaves only this function; the caller goes on with
// its next line.
void CourseChoiceTest::Source::exec(const QString &sql)
{
    ASSERT_TRUE(db.execute(sql)) << db.errorMessage().toStdString();
}

void CourseChoiceTest::Source::insert(const QString &table, const platform::Columns &columns)
{
    ASSERT_TRUE(db.insertRecord(table, columns)) << db.errorMessage().toStdString();
}

void CourseChoiceTest::createBrenvik(Source &source, const QString &skipColumn)
{
    ASSERT_TRUE(source.db.create(brenvikPath())) << source.db.errorMessage().toStdString();
    QStringList courseColumns{"Jahrgang", "KursArt", "Blocknummer", "KursNr", "Fachkuerzel", "Kursnummer Integer",
                              "LehrerKuerzel"};
    // Compares only the word before the first space, so skipColumn "Kursnummer" drops the entry
    // "Kursnummer Integer" as well.
    courseColumns.removeIf([&](const QString &column) { return column.split(' ').first() == skipColumn; });
    source.exec("CREATE TABLE Jahrgaenge (Jahrgang, JahrgWP14)");
    source.exec("CREATE TABLE Schueler (SchNummer Integer, SchName, SchVorname, Jahrgang)");
    source.exec("CREATE TABLE Kurse (" + courseColumns.join(", ") + ")");
    source.exec("CREATE TABLE SchKurse (Jahrgang, SchNummer Integer, KursNummer Integer)");
}

// Columns differ from the Brenvik tables, such as Name for SchName and an extra Art in SchKurse,
// so an insert written for one source may fail on the other.
void CourseChoiceTest::createMorsand(Source &source)
{
    ASSERT_TRUE(source.db.create(morsandPath())) << source.db.errorMessage().toStdString();
    source.exec("CREATE TABLE Jahrgaenge (Jahrgang, JahrgFaecher)");
    source.exec("CREATE TABLE Schueler (SchNummer Integer, Name, Vorname, Jahrgang)");
    source.exec("CREATE TABLE Kurse (Jahrgang, KursArt, KursNr, Fachkuerzel, KursNummer Integer, LehrerKuerzel)");
    source.exec("CREATE TABLE SchKurse (Jahrgang, SchNummer Integer, KursNummer Integer, Art)");
}

// The LIMIT ends the recursion: were SiblingRows 1000, i would run from 1 to 1001. `values` may
// use i to make the rows differ, and it is filled in last so that a "%1" inside it stays as it is.
QString CourseChoiceTest::rowsPastTheLimit(const QString &table, const QString &columns, const QString &values)
{
    return QString("INSERT INTO %1 (%2) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n LIMIT %3) "
                   "SELECT %4 FROM n")
        .arg(table, columns)
        .arg(platform::limits::SiblingRows + 1)
        .arg(values);
}

QString CourseChoiceTest::tooManyRowsMessage(const QString &file)
{
    return QString("Die Datenbank '%1' enthält nicht die erwarteten Daten: Die Datenbank liefert mehr als %2 Zeilen "
                   "auf einmal; so viele liest das Programm nicht ein. | Der Import wurde abgebrochen; es wurde "
                   "nichts geändert.")
        .arg(file)
        .arg(platform::limits::SiblingRows);
}

// `before` has to come from contentsOf, called ahead of the import. The first check is an ASSERT
// because last() must not be called on an empty list.
void CourseChoiceTest::expectStoppedWithNothingChanged(const QString &before, const QString &message)
{
    ASSERT_FALSE(dialogs.messages().isEmpty());
    EXPECT_TRUE(dialogs.messages().last().endsWith(message)) << dialogs.messages().last().toStdString();
    EXPECT_EQ(contentsOf(school.db()), before);
    EXPECT_FALSE(school.db().inTransaction());
}

QStringList CourseChoiceTest::rows(const QString &sql)
{
    return queryRows(school.db(), sql);
}
