/*
 * Checks how choosing a year group, a half-year or a working area sets the globals that hold the
 * program's context, and which subject list follows from a course kind or area. Each test calls
 * the selecting functions and reads the globals directly. Values that belong together, such as the
 * half-year and the key in stufe, must change in one call.
 */
#include "core/context_rules.h"

#include "core/globals.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

struct HalfYearCase {
    QDate day;
    int halfYear;
    const char *key;
};

class ContextRules : public ::testing::Test {
protected:
    // The globals outlive a test, so they are reset on both sides. InitialValuesBeforeAnyChoice
    // relies on it, whatever ran before.
    void SetUp() override { globalsModule::resetToDefaults(); }
    void TearDown() override { globalsModule::resetToDefaults(); }
};

TEST_F(ContextRules, YearGroupChosenOnADayTakesThatDaysHalfYear)
{
    // The days lie around both turns: 31 January still belongs to the first half-year, 1 February
    // and 31 July to the second, 1 August to the first again. The key carries the year passed in,
    // 2016, even for days in 2017.
    const HalfYearCase cases[] = {
        {QDate(2017, 1, 31), 1, "2016-1"}, {QDate(2017, 2, 1), 2, "2016-2"}, {QDate(2017, 7, 31), 2, "2016-2"},
        {QDate(2016, 8, 1), 1, "2016-1"},  {QDate(2016, 12, 31), 1, "2016-1"}, {QDate(2017, 3, 15), 2, "2016-2"},
    };
    for (const HalfYearCase &c : cases) {
        SCOPED_TRACE(c.day.toString(Qt::ISODate).toStdString());
        globalsModule::selectYearGroup(QStringLiteral("Jg 9"), 2016, globalsModule::defaultHalfYear(c.day));
        EXPECT_EQ(globalsModule::Hj, c.halfYear);
        EXPECT_EQ(globalsModule::stufe, QString::fromLatin1(c.key));
        EXPECT_EQ(globalsModule::Schuljahr, QStringLiteral("2016/2017"));
        EXPECT_EQ(globalsModule::Jhrg, QStringLiteral("Jg 9"));
        EXPECT_EQ(globalsModule::Jahr, 2016);
    }
}

TEST_F(ContextRules, SwitchingTheHalfYearKeepsTheKeyInStep)
{
    globalsModule::selectYearGroup(QStringLiteral("Jg 10"), 2019, 1);
    // Only the half-year is passed; the year in the key and Schuljahr come from the earlier
    // choice.
    globalsModule::selectHalfYear(2);
    EXPECT_EQ(globalsModule::Hj, 2);
    EXPECT_EQ(globalsModule::stufe, QStringLiteral("2019-2"));
    EXPECT_EQ(globalsModule::Schuljahr, QStringLiteral("2019/2020"));
}

TEST_F(ContextRules, WorkingAreaAndCourseKindAreSetTogether)
{
    globalsModule::selectWorkingArea(1);
    EXPECT_EQ(globalsModule::ArbBer, 1);
    EXPECT_EQ(globalsModule::KuA, QStringLiteral("N"));
    globalsModule::selectWorkingArea(2);
    EXPECT_EQ(globalsModule::ArbBer, 2);
    EXPECT_EQ(globalsModule::KuA, QStringLiteral("F"));
}

TEST_F(ContextRules, SubjectListFollowsTheKindAndItsCount)
{
    globalsModule::faechernamNgk[1] = QStringLiteral("Mus");
    globalsModule::faechernamNgk[2] = QStringLiteral("Kun");
    globalsModule::faechernamNgk[3] = QStringLiteral("old");   // above the count: not part of the list
    globalsModule::FachanzahlNgk = 2;
    globalsModule::faechernamFoe[1] = QStringLiteral("Deu");
    globalsModule::FachanzahlFoe = 1;

    EXPECT_EQ(globalsModule::subjectCodesOfKind(QStringLiteral("N")), QStringList({"Mus", "Kun"}));
    // The kind is compared without regard to letter case.
    EXPECT_EQ(globalsModule::subjectCodesOfKind(QStringLiteral("n")), QStringList({"Mus", "Kun"}));
    EXPECT_EQ(globalsModule::subjectCodesOfKind(QStringLiteral("F")), QStringList({"Deu"}));
    EXPECT_EQ(globalsModule::subjectCodesOfArea(1), QStringList({"Mus", "Kun"}));
    EXPECT_EQ(globalsModule::subjectCodesOfArea(2), QStringList({"Deu"}));
    // Area 0, which is neither of the two working areas, gets the support list.
    EXPECT_EQ(globalsModule::subjectCodesOfArea(0), QStringList({"Deu"}));
}

TEST_F(ContextRules, InitialValuesBeforeAnyChoice)
{
    EXPECT_TRUE(globalsModule::Jhrg.isEmpty());
    EXPECT_TRUE(globalsModule::schuleOk);
    // Since the entries start at index 1, 141 places hold up to 140 subjects and 61 places up to
    // 60.
    EXPECT_EQ(globalsModule::faechernamNgk.size(), 141);
    EXPECT_EQ(globalsModule::faechernamFoe.size(), 61);
    EXPECT_EQ(globalsModule::Klassen.size(), 28);
    EXPECT_EQ(globalsModule::p.size(), 2);
}

} // namespace
