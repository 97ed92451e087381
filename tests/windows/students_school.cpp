#include "students_school.h"

#include "core/globals.h"

#include <QStringList>

StudentSchoolTest::StudentSchoolTest()
{
    globalsModule::Jhrg = QStringLiteral("9a");
    globalsModule::stufe = QStringLiteral("2016-1");
    globalsModule::Jahr = 2016;
    globalsModule::Hj = 1;
    school.insert(QStringLiteral("Jahrgaenge"), {{QStringLiteral("JahrgNummer"), 1},
                                                  {QStringLiteral("Jahrgang"), QStringLiteral("9a")},
                                                  {QStringLiteral("Jahr"), QStringLiteral("2016")}});
    int number = 1;
    for (const char *cls : {"9a", "9b"}) {
        school.insert(QStringLiteral("Klassen"), {{QStringLiteral("KlassNummer"), number},
                                                  {QStringLiteral("KlasseKurz"), QString::fromLatin1(cls)},
                                                  {QStringLiteral("KlasseID"), QString(QChar(u'a' + number - 1))},
                                                  {QStringLiteral("Jahrgang"), QStringLiteral("9a")}});
        ++number;
    }
    const QList<QPair<QString, QString>> subjects{{"Deu", "Deutsch"}, {"Mat", "Mathematik"}, {"Eng", "Englisch"},
                                                  {"Mus", "Musik"},   {"Kun", "Kunst"}};
    number = 1;
    for (const auto &[code, name] : subjects) {
        school.insert(QStringLiteral("Faecher"), {{QStringLiteral("FachNummer"), number++},
                                                  {QStringLiteral("FachName"), name},
                                                  {QStringLiteral("FachKuerzel"), code},
                                                  {QStringLiteral("Fachart"), QStringLiteral("N")}});
    }
}

StudentSchoolTest::~StudentSchoolTest()
{
    globalsModule::resetToDefaults();
}

void StudentSchoolTest::addStudent(const Student &student)
{
    school.insert(QStringLiteral("Schueler"), {{QStringLiteral("SchNummer"), student.number},
                                               {QStringLiteral("Vorname"), student.firstName},
                                               {QStringLiteral("Name"), student.name},
                                               {QStringLiteral("Geschl"), QStringLiteral("w")},
                                               {QStringLiteral("Gebtag"), student.birthDate},
                                               {QStringLiteral("SchJahrgang"), student.yearLabel},
                                               {QStringLiteral("Jahrgang"), student.yearGroup},
                                               {QStringLiteral("Klasse"), student.schoolClass},
                                               {QStringLiteral("Telefon"), QStringLiteral("0123")},
                                               {QStringLiteral("Notiz"), student.notes},
                                               {QStringLiteral("email"), QStringLiteral("a@b.de")}});
}

int StudentSchoolTest::addCourse(const QString &kind, const QString &code, const QString &teacher,
                                 const QString &halfYearKey)
{
    const int number = nextCourse_++;
    school.insert(QStringLiteral("Kurse"), {{QStringLiteral("KursNummer"), number},
                                            {QStringLiteral("Jahrgang"), QStringLiteral("9a")},
                                            {QStringLiteral("Stufe"), halfYearKey},
                                            {QStringLiteral("KursArt"), kind},
                                            {QStringLiteral("FachKuerzel"), code},
                                            {QStringLiteral("KursNr"), QStringLiteral("1")},
                                            {QStringLiteral("LehrerKuerzel"), teacher},
                                            {QStringLiteral("KursOrt"), QStringLiteral("Raum ") + QString::number(number)},
                                            {QStringLiteral("KursZeit"), QStringLiteral("13:30")},
                                            {QStringLiteral("KursTag"), QStringLiteral("Mo")}});
    return number;
}

void StudentSchoolTest::assign(int student, int course, const QString &kind, const QString &halfYearKey)
{
    school.insert(QStringLiteral("KurseSch"), {{QStringLiteral("Jahrgang"), QStringLiteral("9a")},
                                               {QStringLiteral("SchNummer"), student},
                                               {QStringLiteral("KursNummer"), course},
                                               {QStringLiteral("Kursart"), kind},
                                               {QStringLiteral("Stufe"), halfYearKey}});
}

void StudentSchoolTest::addSupportSubject(int student, const QString &subject, const QString &teacher,
                                          const QString &halfYearKey)
{
    school.insert(QStringLiteral("Foerdern"), {{QStringLiteral("SchNummer"), student},
                                               {QStringLiteral("Jahrgang"), QStringLiteral("9a")},
                                               {QStringLiteral("Stufe"), halfYearKey},
                                               {QStringLiteral("Fach"), subject},
                                               {QStringLiteral("Lehrer"), teacher}});
}

QString StudentSchoolTest::storedText(const QString &sql, const QVariantList &params)
{
    const auto rows = school.db().select(sql, params);
    if (!rows || rows->eof())
        return QStringLiteral("<keine Zeile>");
    return rows->text(1);
}

int StudentSchoolTest::rowCount(const QString &sql, const QVariantList &params)
{
    const auto rows = school.db().select(sql, params);
    return rows ? rows->rowCount() : -1;
}

QString StudentSchoolTest::supportSubjects(int student, const QString &halfYearKey)
{
    auto rows = school.db().select(
        QStringLiteral("SELECT Fach, Lehrer FROM Foerdern WHERE SchNummer = ? AND Stufe = ? ORDER BY rowid"),
        {student, halfYearKey});
    QStringList subjects;
    for (; rows && !rows->eof(); rows->moveNext())
        subjects << rows->text(1) + QLatin1Char('/') + (rows->value(2).isNull() ? QStringLiteral("-") : rows->text(2));
    return subjects.join(QLatin1Char(','));
}
