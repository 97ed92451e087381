#include "support/course_choice_fixture.h"
#include "support/query_rows.h"

#include "core/globals.h"
#include "platform/files.h"

CourseChoiceTest::CourseChoiceTest()
{
    platform::setProgramFolderForTests(folder.path());
    globalsModule::DBPfad = school.path();
    globalsModule::SicherungsPfad = folder.parentPath() + "/Sicherungskopien";
    QDir().mkpath(globalsModule::SicherungsPfad);
    QDir(folder.parentPath()).mkpath("Brenvik");
    QDir(folder.parentPath()).mkpath("Morsand");
}

CourseChoiceTest::~CourseChoiceTest()
{
    platform::setProgramFolderForTests(QString());
    globalsModule::DBPfad.clear();
    globalsModule::SicherungsPfad.clear();
}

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
    courseColumns.removeIf([&](const QString &column) { return column.split(' ').first() == skipColumn; });
    source.exec("CREATE TABLE Jahrgaenge (Jahrgang, JahrgWP14)");
    source.exec("CREATE TABLE Schueler (SchNummer Integer, SchName, SchVorname, Jahrgang)");
    source.exec("CREATE TABLE Kurse (" + courseColumns.join(", ") + ")");
    source.exec("CREATE TABLE SchKurse (Jahrgang, SchNummer Integer, KursNummer Integer)");
}

void CourseChoiceTest::createMorsand(Source &source)
{
    ASSERT_TRUE(source.db.create(morsandPath())) << source.db.errorMessage().toStdString();
    source.exec("CREATE TABLE Jahrgaenge (Jahrgang, JahrgFaecher)");
    source.exec("CREATE TABLE Schueler (SchNummer Integer, Name, Vorname, Jahrgang)");
    source.exec("CREATE TABLE Kurse (Jahrgang, KursArt, KursNr, Fachkuerzel, KursNummer Integer, LehrerKuerzel)");
    source.exec("CREATE TABLE SchKurse (Jahrgang, SchNummer Integer, KursNummer Integer, Art)");
}

QStringList CourseChoiceTest::rows(const QString &sql)
{
    return queryRows(school.db(), sql);
}
