#include "start_school.h"

#include "platform/dates.h"

#include <QDate>

StartSchoolTest::StartSchoolTest()
{
    platform::setTodayForTests(QDate(2017, 3, 15));
    addYearGroup(1, QStringLiteral("9a"), QStringLiteral("2016"), QStringLiteral("Deu,Mat,Eng"), QStringLiteral("Deu,Mat"));
    addYearGroup(2, QStringLiteral("10b"), QStringLiteral("2015"), QStringLiteral("Bio,Che"), QStringLiteral("Eng"));
    addClass(QStringLiteral("9b"), QStringLiteral("b"), QStringLiteral("9a"));
    addClass(QStringLiteral("9a"), QStringLiteral("a"), QStringLiteral("9a"));
    addClass(QStringLiteral("10b"), QStringLiteral("a"), QStringLiteral("10b"));
}

StartSchoolTest::~StartSchoolTest()
{
    platform::setTodayForTests(QDate());
}

void StartSchoolTest::addYearGroup(int number, const QString &name, const QString &startYear, const QString &elective,
                                   const QString &support)
{
    school.insert(QStringLiteral("Jahrgaenge"), {{QStringLiteral("JahrgNummer"), number},
                                                  {QStringLiteral("Jahrgang"), name},
                                                  {QStringLiteral("Jahr"), startYear},
                                                  {QStringLiteral("JahrgFaecherN"), elective},
                                                  {QStringLiteral("JahrgFaecherF"), support}});
}

void StartSchoolTest::addClass(const QString &shortName, const QString &letter, const QString &yearGroup)
{
    school.insert(QStringLiteral("Klassen"), {{QStringLiteral("KlasseKurz"), shortName},
                                              {QStringLiteral("KlasseID"), letter},
                                              {QStringLiteral("Jahrgang"), yearGroup}});
}

void StartSchoolTest::addCourse(const QString &yearGroup, const QString &halfYearKey, const QString &kind,
                                const QString &code)
{
    school.insert(QStringLiteral("Kurse"), {{QStringLiteral("Jahrgang"), yearGroup},
                                            {QStringLiteral("Stufe"), halfYearKey},
                                            {QStringLiteral("KursArt"), kind},
                                            {QStringLiteral("FachKuerzel"), code},
                                            {QStringLiteral("KursNr"), QStringLiteral("1")}});
}

void StartSchoolTest::addStudent(int number, const QString &yearGroup)
{
    school.insert(QStringLiteral("Schueler"), {{QStringLiteral("SchNummer"), number},
                                               {QStringLiteral("Name"), QStringLiteral("Berg")},
                                               {QStringLiteral("Jahrgang"), yearGroup}});
}

QString StartSchoolTest::stored(int number, const QString &column)
{
    // The column comes from the test's own fixed names.
    std::optional<platform::RecordSet> rs = school.db().select(
        QStringLiteral("SELECT ") + column + QStringLiteral(" FROM Jahrgaenge WHERE JahrgNummer = ?"), {number});
    return rs && !rs->eof() ? rs->text(1) : QStringLiteral("<keine Zeile>");
}
