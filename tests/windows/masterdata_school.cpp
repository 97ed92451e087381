#include "masterdata_school.h"

#include "core/context_rules.h"
#include "core/globals.h"
#include "core/year_group_lookups.h"
#include "settings/subject_lists.h"
#include "windows/masterdata/lefaklaku.h"
#include "windows/menu/menu.h"

#include <QStringList>

MasterDataTest::MasterDataTest()
{
    school.insert(QStringLiteral("Jahrgaenge"), {{QStringLiteral("JahrgNummer"), 1},
                                                  {QStringLiteral("Jahrgang"), QStringLiteral("9a")},
                                                  {QStringLiteral("Jahr"), QStringLiteral("2016")},
                                                  {QStringLiteral("JahrgFaecherN"), QStringLiteral("Deu, Mat, Fkr")},
                                                  {QStringLiteral("JahrgFaecherF"), QStringLiteral("Deu")}});
    int number = 1;
    for (const char *name : {"9a", "9b", "9c"}) {
        school.insert(QStringLiteral("Klassen"), {{QStringLiteral("KlassNummer"), number},
                                                  {QStringLiteral("KlasseKurz"), QString::fromLatin1(name)},
                                                  {QStringLiteral("KlasseID"), QString(QChar(u'a' + number - 1))},
                                                  {QStringLiteral("Jahrgang"), QStringLiteral("9a")},
                                                  {QStringLiteral("Tutor"), QStringLiteral("MEI")}});
        ++number;
    }
    const QList<QStringList> subjects{{"Deutsch", "Deu", "N"}, {"Mathematik", "Mat", "N"}, {"Englisch", "Eng", "N"},
                                      {"Fk: Robotik", "Fkr", "N"}, {"Lesen", "Les", "F"}};
    number = 1;
    for (const QStringList &subject : subjects) {
        school.insert(QStringLiteral("Faecher"), {{QStringLiteral("FachNummer"), number++},
                                                  {QStringLiteral("FachName"), subject[0]},
                                                  {QStringLiteral("FachKuerzel"), subject[1]},
                                                  {QStringLiteral("Fachart"), subject[2]},
                                                  {QStringLiteral("FachZusatz"), QString()},
                                                  {QStringLiteral("FachOrt"), QString()}});
    }
    const QList<QStringList> teachers{{"MEI", "Frau", "Dr.", "Meier", "Anna"},
                                      {"SCH", "", "", "Schulz", "Ben"},
                                      {"ALT(A)", "Herr", "", "Alt", "Otto"}};
    number = 1;
    for (const QStringList &teacher : teachers) {
        school.insert(QStringLiteral("Lehrer"), {{QStringLiteral("LehrerNummer"), number++},
                                                 {QStringLiteral("LehrerKuerzel"), teacher[0]},
                                                 {QStringLiteral("LehrerAnrede"), teacher[1]},
                                                 {QStringLiteral("LehrerTitel"), teacher[2]},
                                                 {QStringLiteral("LehrerName"), teacher[3]},
                                                 {QStringLiteral("LehrerVorName"), teacher[4]}});
    }
    useContext();
}

MasterDataTest::~MasterDataTest()
{
    globalsModule::resetToDefaults();
}

void MasterDataTest::TearDown()
{
    delete window.data();
    Menu::releaseInstance();
    ScriptedDialogsTest::TearDown();
}

void MasterDataTest::useContext(int area, int halfYear)
{
    using namespace globalsModule;
    selectYearGroup(QStringLiteral("9a"), 2016, halfYear);
    selectWorkingArea(area);
    FachfolgeNgk = DateiverwaltungUa::splitStoredList(QStringLiteral("Deu, Mat, Fkr"), faechernamNgk, FachanzahlNgk);
    FachfolgeFoe = DateiverwaltungUa::splitStoredList(QStringLiteral("Les"), faechernamFoe, FachanzahlFoe);
    SucheFachreihe();
    QString classes;
    SuchKlassen(classes);
}

void MasterDataTest::addStudent(int number, const QString &schoolClass, const QString &yearGroup)
{
    school.insert(QStringLiteral("Schueler"), {{QStringLiteral("SchNummer"), number},
                                               {QStringLiteral("Vorname"), QStringLiteral("Vorname %1").arg(number)},
                                               {QStringLiteral("Name"), QStringLiteral("Name %1").arg(number)},
                                               {QStringLiteral("Jahrgang"), yearGroup},
                                               {QStringLiteral("Klasse"), schoolClass}});
}

void MasterDataTest::addCourse(int number, const QString &kind, const QString &code, const QString &teacher,
                               const QString &halfYearKey, const QString &yearGroup)
{
    school.insert(QStringLiteral("Kurse"), {{QStringLiteral("KursNummer"), number},
                                            {QStringLiteral("Jahrgang"), yearGroup},
                                            {QStringLiteral("Stufe"), halfYearKey},
                                            {QStringLiteral("KursKlass"), QStringLiteral("1000")},
                                            {QStringLiteral("KursArt"), kind},
                                            {QStringLiteral("FachKuerzel"), code},
                                            {QStringLiteral("KursNr"), QString::number(number)},
                                            {QStringLiteral("LehrerKuerzel"), teacher},
                                            {QStringLiteral("KursOrt"), QStringLiteral("Raum %1").arg(number)},
                                            {QStringLiteral("KursZusatz"), QString()},
                                            {QStringLiteral("KursZeit"), QStringLiteral("13.30")},
                                            {QStringLiteral("KursTag"), QStringLiteral("Montag")}});
}

void MasterDataTest::assign(int student, int course, const QString &kind, const QString &halfYearKey)
{
    school.insert(QStringLiteral("KurseSch"), {{QStringLiteral("Jahrgang"), QStringLiteral("9a")},
                                               {QStringLiteral("SchNummer"), student},
                                               {QStringLiteral("KursNummer"), course},
                                               {QStringLiteral("Kursart"), kind},
                                               {QStringLiteral("Stufe"), halfYearKey}});
}

LeFaKlaKu *MasterDataTest::open(int tab)
{
    LeFaKlaKu::showOnTab(tab);
    window = LeFaKlaKu::openWindow();
    return window;
}

QString MasterDataTest::storedText(const QString &sql, const QVariantList &params)
{
    const auto rows = school.db().select(sql, params);
    if (!rows || rows->eof())
        return QStringLiteral("<keine Zeile>");
    return rows->text(1);
}

int MasterDataTest::rowCount(const QString &sql, const QVariantList &params)
{
    const auto rows = school.db().select(sql, params);
    return rows ? rows->rowCount() : -1;
}

QString MasterDataTest::column(const QString &sql, const QVariantList &params)
{
    auto rows = school.db().select(sql, params);
    QStringList values;
    for (; rows && !rows->eof(); rows->moveNext())
        values << rows->text(1);
    return values.join(QLatin1Char(','));
}
