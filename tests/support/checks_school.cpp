#include "checks_school.h"

#include "core/context_rules.h"
#include "core/globals.h"
#include "core/year_group_lookups.h"
#include "platform/files.h"
#include "settings/subject_lists.h"

ChecksSchoolTest::ChecksSchoolTest()
{
    platform::setProgramFolderForTests(programFolder.path());
    school.db().execute(QStringLiteral("PRAGMA synchronous = OFF"));   // fixtures of many rows stay quick
    globalsModule::selectYearGroup(QStringLiteral("9a"), 2016, 1);
    globalsModule::selectWorkingArea(1);
    globalsModule::FontName = QStringLiteral("Arial");
    globalsModule::FontSize = 10;
    school.insert("Jahrgaenge", {{"JahrgNummer", 1}, {"Jahrgang", "9a"}, {"Jahr", "2016"},
                                 {"JahrgFaecherN", "Kun,Mus,Inf"}, {"JahrgFaecherF", "Deu,Mat"}});
    DateiverwaltungUa::Fachfolgen(*school.db().select(QStringLiteral("SELECT rowid, * FROM Jahrgaenge")));
    globalsModule::SucheFachreihe();
    school.insert("Klassen", {{"KlassNummer", 1}, {"KlasseKurz", "9a"}, {"KlasseID", "a"}, {"Jahrgang", "9a"}});
    school.insert("Klassen", {{"KlassNummer", 2}, {"KlasseKurz", "9b"}, {"KlasseID", "b"}, {"Jahrgang", "9a"}});
    int number = 1;
    for (const auto &[code, name] : QList<QPair<QString, QString>>{
             {"Kun", "Kunst"}, {"Mus", "Musik"}, {"Inf", "Informatik"}, {"Deu", "Deutsch"}, {"Mat", "Mathematik"}})
        school.insert("Faecher", {{"FachNummer", number++}, {"FachName", name}, {"FachKuerzel", code}, {"Fachart", "N"}});
    school.insert("Lehrer", {{"LehrerNummer", 1}, {"LehrerKuerzel", "MEY"}, {"LehrerAnrede", "Herr"},
                             {"LehrerTitel", "Dr."}, {"LehrerName", "Meyer"}, {"LehrerVorName", "Hans"}});
    school.insert("Lehrer", {{"LehrerNummer", 2}, {"LehrerKuerzel", "LEN"}, {"LehrerAnrede", ""}, {"LehrerTitel", ""},
                             {"LehrerName", "Neu"}, {"LehrerVorName", "Lena"}});

    context.yearGroup = QStringLiteral("9a");
    context.startYear = 2016;
    context.halfYear = 1;
    context.halfYearKey = QStringLiteral("2016-1");
    context.schoolYear = QStringLiteral("2016/2017");
    context.area = 1;
    context.kind = QStringLiteral("N");
    context.electiveCodes = {"Kun", "Mus", "Inf"};
    context.supportCodes = {"Deu", "Mat"};
    context.classes = {"9a", "9b"};
}

ChecksSchoolTest::~ChecksSchoolTest()
{
    platform::setProgramFolderForTests(QString());
    globalsModule::resetToDefaults();
}

void ChecksSchoolTest::addStudent(const Student &student)
{
    school.insert("Schueler", {{"SchNummer", student.number}, {"Vorname", student.firstName}, {"Name", student.name},
                               {"Geschl", student.gender}, {"Gebtag", "01.01.1900"}, {"SchJahrgang", student.yearGroup},
                               {"Jahrgang", student.yearGroup}, {"Klasse", student.schoolClass}});
}

void ChecksSchoolTest::addCourse(const Course &course)
{
    school.insert("Kurse", {{"KursNummer", course.number}, {"Jahrgang", course.yearGroup}, {"Stufe", course.halfYearKey},
                            {"KursKlass", course.classMask}, {"KursArt", course.kind}, {"FachKuerzel", course.subject},
                            {"KursNr", course.label}, {"LehrerKuerzel", course.teacher}, {"KursOrt", "R1"},
                            {"KursZusatz", ""}, {"KursZeit", "8.00"}, {"KursTag", "Montag"}});
}

void ChecksSchoolTest::assign(QVariant student, QVariant course, const QString &kind, const QVariant &halfYearKey,
                              const QString &yearGroup)
{
    school.insert("KurseSch", {{"Jahrgang", yearGroup}, {"SchNummer", student}, {"KursNummer", course},
                               {"Kursart", kind}, {"Stufe", halfYearKey}});
}

QStringList ChecksSchoolTest::rows(const QString &sql)
{
    QStringList result;
    auto set = school.db().select(sql);
    EXPECT_TRUE(set.has_value()) << school.db().errorMessage().toStdString();
    for (; set && !set->eof(); set->moveNext()) {
        QStringList fields;
        for (int i = 1; i <= set->fieldCount(); ++i)
            fields << (set->value(i).isNull() ? QStringLiteral("NULL") : set->text(i));
        result << fields.join('|');
    }
    return result;
}
