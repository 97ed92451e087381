#include "yeargroups_school.h"

#include "core/globals.h"
#include "platform/dates.h"

#include <QDate>

YearGroupSchoolTest::YearGroupSchoolTest()
{
    platform::setTodayForTests(QDate(2016, 10, 15));
    addYearGroup(1, QStringLiteral("Jg 9"), 2016, QStringLiteral("Deu,Mat"), QStringLiteral("Eng"));
    addYearGroup(2, QStringLiteral("Jg 10"), 2015);
    addClass(QStringLiteral("9a"), QStringLiteral("a"), QStringLiteral("Jg 9"), QStringLiteral("MEI"));
    addClass(QStringLiteral("9b"), QStringLiteral("b"), QStringLiteral("Jg 9"));
    addClass(QStringLiteral("10a"), QStringLiteral("a"), QStringLiteral("Jg 10"));
}

YearGroupSchoolTest::~YearGroupSchoolTest()
{
    platform::setTodayForTests(QDate());
    globalsModule::resetToDefaults();
}

void YearGroupSchoolTest::addYearGroup(int number, const QString &name, int startYear, const QString &elective,
                                       const QString &support)
{
    school.insert(QStringLiteral("Jahrgaenge"), {{QStringLiteral("JahrgNummer"), number},
                                                  {QStringLiteral("Jahrgang"), name},
                                                  {QStringLiteral("Jahr"), startYear},
                                                  {QStringLiteral("JahrgFaecherN"), elective},
                                                  {QStringLiteral("JahrgFaecherF"), support}});
}

void YearGroupSchoolTest::addClass(const QString &shortName, const QString &letter, const QString &yearGroup,
                                   const QString &tutor)
{
    school.insert(QStringLiteral("Klassen"), {{QStringLiteral("KlassNummer"), rowCount("SELECT rowid FROM Klassen") + 1},
                                              {QStringLiteral("KlasseKurz"), shortName},
                                              {QStringLiteral("KlasseID"), letter},
                                              {QStringLiteral("Jahrgang"), yearGroup},
                                              {QStringLiteral("Tutor"), tutor}});
}

int YearGroupSchoolTest::addCourse(const QString &yearGroup, const QString &halfYearKey, const QString &kind,
                                   const QString &code)
{
    const int number = nextCourse_++;
    school.insert(QStringLiteral("Kurse"), {{QStringLiteral("KursNummer"), number},
                                            {QStringLiteral("Jahrgang"), yearGroup},
                                            {QStringLiteral("Stufe"), halfYearKey},
                                            {QStringLiteral("KursArt"), kind},
                                            {QStringLiteral("FachKuerzel"), code},
                                            {QStringLiteral("KursNr"), QString::number(number)},
                                            {QStringLiteral("LehrerKuerzel"), QStringLiteral("MEI")}});
    return number;
}

void YearGroupSchoolTest::addStudent(int number, const QString &yearGroup, const QString &name, const QString &schoolClass)
{
    school.insert(QStringLiteral("Schueler"), {{QStringLiteral("SchNummer"), number},
                                               {QStringLiteral("Name"), name},
                                               {QStringLiteral("Vorname"), QStringLiteral("Kim")},
                                               {QStringLiteral("Gebtag"), QStringLiteral("03.04.2002")},
                                               {QStringLiteral("SchJahrgang"), QStringLiteral("Lomar 9")},
                                               {QStringLiteral("Jahrgang"), yearGroup},
                                               {QStringLiteral("Klasse"), schoolClass}});
}

void YearGroupSchoolTest::assign(int student, int course, const QString &yearGroup, const QString &halfYearKey,
                                 const QString &kind)
{
    school.insert(QStringLiteral("KurseSch"), {{QStringLiteral("Jahrgang"), yearGroup},
                                               {QStringLiteral("SchNummer"), student},
                                               {QStringLiteral("KursNummer"), course},
                                               {QStringLiteral("Kursart"), kind},
                                               {QStringLiteral("Stufe"), halfYearKey}});
}

void YearGroupSchoolTest::addSupportNeed(int student, const QString &yearGroup, const QString &halfYearKey,
                                         const QString &subject)
{
    school.insert(QStringLiteral("Foerdern"), {{QStringLiteral("SchNummer"), student},
                                               {QStringLiteral("Jahrgang"), yearGroup},
                                               {QStringLiteral("Stufe"), halfYearKey},
                                               {QStringLiteral("Fach"), subject},
                                               {QStringLiteral("Lehrer"), QStringLiteral("MEI")}});
}

int YearGroupSchoolTest::rowCount(const QString &sql, const QVariantList &params)
{
    const auto rs = school.db().select(sql, params);
    EXPECT_TRUE(rs.has_value()) << sql.toStdString() << ": " << school.db().errorMessage().toStdString();
    return rs ? rs->rowCount() : -1;
}

QString YearGroupSchoolTest::rows(const QString &sql, const QVariantList &params)
{
    auto rs = school.db().select(sql, params);
    EXPECT_TRUE(rs.has_value()) << sql.toStdString() << ": " << school.db().errorMessage().toStdString();
    QStringList all;
    for (; rs && !rs->eof(); rs->moveNext()) {
        QStringList columns;
        for (int column = 1; column <= rs->fieldCount(); ++column)
            columns << rs->text(column);
        all << columns.join(QLatin1Char('|'));
    }
    return all.join(QStringLiteral(" / "));
}
