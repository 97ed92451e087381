/*
 * Checks the lookups around the current year group: the menu entry, class and year labels, single
 * students and the subject lists. Many results are written to variables of globalsModule, which
 * outlive a test, so each test sets the ones it depends on and SetUp chooses Jg 9. Lists in the
 * globals are counted from 1 with a separate count, and entries above that count may be stale. The
 * text-building functions append to the caller's text and put a comma before each item.
 */
#include "core/year_group_lookups.h"

#include "core/globals.h"
#include "platform/dates.h"
#include "support/school_rows.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

class YearGroupLookups : public ::testing::Test {
protected:
    void SetUp() override { globalsModule::Jhrg = QStringLiteral("Jg 9"); }
    // An invalid date takes back the fixed day, so that later tests do not inherit it.
    void TearDown() override { platform::setTodayForTests(QDate()); }

    void yearGroup(const QString &name, const QString &startYear)
    {
        school.insert(QStringLiteral("Jahrgaenge"),
                      {{QStringLiteral("Jahrgang"), name}, {QStringLiteral("Jahr"), startYear}});
    }

    SchoolDatabase school;
    SchoolRows rows{school};
};

TEST_F(YearGroupLookups, MenuTextNamesTheFirstRecentYearGroupByName)
{
    yearGroup(QStringLiteral("Jg 9"), QStringLiteral("2016"));
    yearGroup(QStringLiteral("Jg 10"), QStringLiteral("2016"));
    yearGroup(QStringLiteral("Jg 5"), QStringLiteral("2014"));
    yearGroup(QStringLiteral("Jg 7"), QStringLiteral("2015"));

    // March falls in the second half-year and September in the first. The year in the caption is
    // the one stored with the year group, not one worked out from today: in March 2016 it still
    // reads 2016.
    const struct {
        QDate today;
        const char *caption;   // nullptr: no entry
        const char *name;
        int halfYear;
    } cases[] = {
        {QDate(2017, 3, 15), "Jg 10 (2016-2. Hj)", "Jg 10", 2},   // from 2015 on
        {QDate(2017, 9, 15), "Jg 10 (2016-1. Hj)", "Jg 10", 1},   // from 2016 on
        {QDate(2016, 3, 15), "Jg 10 (2016-2. Hj)", "Jg 10", 2},   // from 2014 on: "Jg 10" < "Jg 5" as text
        {QDate(2019, 9, 1), nullptr, nullptr, 0},                  // none recent: the item keeps its text
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString());
        platform::setTodayForTests(c.today);
        // Reset for each row, so the last one shows that Hj stays untouched when no year group is
        // recent.
        globalsModule::Hj = 0;
        const std::optional<globalsModule::YearGroupMenuEntry> entry = globalsModule::JahrgaengeLaden();
        EXPECT_EQ(globalsModule::Hj, c.halfYear);
        ASSERT_EQ(entry.has_value(), c.caption != nullptr);
        if (!entry)
            continue;
        EXPECT_EQ(entry->caption, QString::fromLatin1(c.caption));
        EXPECT_EQ(entry->name, QString::fromLatin1(c.name));
        EXPECT_EQ(entry->Hj, c.halfYear);
    }
}

// The name is taken as stored, also when it holds brackets like the caption's own.
TEST_F(YearGroupLookups, MenuEntryKeepsANameWithBracketsWhole)
{
    platform::setTodayForTests(QDate(2017, 9, 15));
    // The caption adds brackets of its own, so cutting the name back out of it could go wrong; the
    // entry carries the name separately.
    yearGroup(QStringLiteral("Jg (A) 9 (neu)"), QStringLiteral("2016"));
    const std::optional<globalsModule::YearGroupMenuEntry> entry = globalsModule::JahrgaengeLaden();
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->caption, QStringLiteral("Jg (A) 9 (neu) (2016-1. Hj)"));
    EXPECT_EQ(entry->name, QStringLiteral("Jg (A) 9 (neu)"));
    EXPECT_EQ(entry->Hj, 1);
}

TEST_F(YearGroupLookups, ClassListSkipsBlankNamesAndKeepsOlderEntriesAboveItsCount)
{
    rows.schoolClass(QStringLiteral("9b"), QStringLiteral("c"));
    rows.schoolClass(QStringLiteral(" "), QStringLiteral("b"));
    rows.schoolClass(QStringLiteral("9a"), QStringLiteral("a"));
    rows.schoolClass(QStringLiteral("8a"), QStringLiteral("a"), QStringLiteral("Jg 8"));
    // Fills the list with recognisable old entries to show which of them the call overwrites.
    for (int i = 1; i <= 5; ++i)
        globalsModule::Klassen[i] = QStringLiteral("alt%1").arg(i);

    QString text = QStringLiteral("x");
    globalsModule::SuchKlassen(text);
    // The given "x" stays in front. The blank class and the one of Jg 8 are left out.
    EXPECT_EQ(text, QStringLiteral("x,9a,9b"));
    EXPECT_EQ(globalsModule::AnzKlass, 2);
    // The skipped class leaves no gap: the two names take entries 1 and 2, and the old entries 3
    // and 4 survive.
    EXPECT_EQ(globalsModule::Klassen.mid(1, 4), QStringList({"9a", "9b", "alt3", "alt4"}));
}

TEST_F(YearGroupLookups, YearGroupWithoutClassesLeavesListAndText)
{
    globalsModule::Klassen[1] = QStringLiteral("alt");
    globalsModule::AnzKlass = 3;
    QString text;
    globalsModule::SuchKlassen(text);
    EXPECT_TRUE(text.isEmpty());
    // The count drops to 0 but the old name stays in entry 1, so the count alone says what is
    // valid.
    EXPECT_EQ(globalsModule::AnzKlass, 0);
    EXPECT_EQ(globalsModule::Klassen.at(1), QStringLiteral("alt"));
}

TEST_F(YearGroupLookups, AtMostTwentySixClasses)
{
    // Creates four classes more than the limit of 26, named K01 to K30.
    for (int i = 1; i <= 30; ++i)
        rows.schoolClass(QStringLiteral("K%1").arg(i, 2, 10, QLatin1Char('0')), QString(QChar(0x40 + i)));
    QString text;
    globalsModule::SuchKlassen(text);
    EXPECT_EQ(globalsModule::AnzKlass, 26);
    EXPECT_EQ(globalsModule::Klassen.at(26), QStringLiteral("K26"));
    // The list has entries 0 to 27 and must keep that size; classes beyond the limit are dropped,
    // not appended.
    EXPECT_EQ(globalsModule::Klassen.size(), 28);
}

TEST_F(YearGroupLookups, YearLabelsAreAppendedAndCounted)
{
    rows.student(1, QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("9a"), QStringLiteral("Jg 9"), QStringLiteral("9"));
    rows.student(2, QStringLiteral("B"), QStringLiteral("b"), QStringLiteral("9a"), QStringLiteral("Jg 9"), QStringLiteral("10"));
    rows.student(3, QStringLiteral("C"), QStringLiteral("c"), QStringLiteral("9a"), QStringLiteral("Jg 9"), QStringLiteral("9"));
    rows.student(4, QStringLiteral("D"), QStringLiteral("d"), QStringLiteral("8a"), QStringLiteral("Jg 8"), QStringLiteral("8"));
    QString text;
    globalsModule::SuchJg(text);
    // Three students of Jg 9 carry only two different labels; the student of Jg 8 does not count.
    EXPECT_EQ(globalsModule::JgAnz, 2);
    QStringList labels = text.split(QLatin1Char(','));
    // The text begins with a comma, so the first part of the split is empty and has to be removed.
    EXPECT_EQ(labels.takeFirst(), QString());
    // Sorted here so that the test does not depend on the order of the labels. As text, "10" comes
    // before "9".
    labels.sort();
    EXPECT_EQ(labels, QStringList({"10", "9"}));
}

TEST_F(YearGroupLookups, ClassByIndexAndLetterByName)
{
    rows.schoolClass(QStringLiteral("9a"), QStringLiteral("a"));
    rows.schoolClass(QStringLiteral("9c"), QStringLiteral("c"));
    rows.schoolClass(QStringLiteral("8c"), QStringLiteral("c"), QStringLiteral("Jg 8"));
    // The index stands for the class letter, not for a position in the list: 3 means "c" although
    // only two classes exist, and 2 finds nothing.
    EXPECT_EQ(globalsModule::holeKlasse(3), QStringLiteral("9c"));
    EXPECT_EQ(globalsModule::holeKlasse(2), QString());
    // The result is the character code of the letter, 99 for "c", and not the index 3 that
    // holeKlasse takes. A class of another year group gives 0.
    EXPECT_EQ(globalsModule::holeKlasseID(QStringLiteral("9c")), 99);
    EXPECT_EQ(globalsModule::holeKlasseID(QStringLiteral("8c")), 0);
    EXPECT_EQ(globalsModule::classLetter(1), QLatin1Char('a'));
    EXPECT_EQ(globalsModule::classLetter(26), QLatin1Char('z'));
}

TEST_F(YearGroupLookups, StudentsClassAndTelephone)
{
    rows.student(5, QStringLiteral("Meyer"), QStringLiteral("Eva"), QStringLiteral("9b"), QStringLiteral("Jg 9"),
                 QStringLiteral("9"), QStringLiteral("0421 123"));
    EXPECT_EQ(globalsModule::KlasseTut(5), QStringLiteral("9b"));
    EXPECT_EQ(globalsModule::Holetelefon(5), QStringLiteral("0421 123"));
    // A number without a student gives empty texts, not an error.
    EXPECT_EQ(globalsModule::KlasseTut(6), QString());
    EXPECT_EQ(globalsModule::Holetelefon(6), QString());
}

TEST_F(YearGroupLookups, SubjectListsCountedFromZeroAndSupportText)
{
    globalsModule::faechernamNgk[1] = QStringLiteral("Mus");
    globalsModule::faechernamNgk[2] = QStringLiteral("Kun");
    globalsModule::FachanzahlNgk = 2;
    globalsModule::faechernamFoe[1] = QStringLiteral("Deu");
    globalsModule::faechernamFoe[2] = QStringLiteral("Mat");
    globalsModule::FachanzahlFoe = 2;
    globalsModule::SucheFachreihe();
    // The source arrays start at entry 1, while the resulting lists start at 0 and hold exactly as
    // many subjects as the count says.
    EXPECT_EQ(globalsModule::FachreiheNgK, QStringList({"Mus", "Kun"}));
    EXPECT_EQ(globalsModule::FachreiheFoe, QStringList({"Deu", "Mat"}));
    QString text;
    globalsModule::SuchFoFa(text);
    EXPECT_EQ(text, QStringLiteral(",Deu,Mat"));

    // The names are still in the source array; a count of 0 alone must empty the list, including
    // what the previous call put there.
    globalsModule::FachanzahlNgk = 0;
    globalsModule::SucheFachreihe();
    EXPECT_TRUE(globalsModule::FachreiheNgK.isEmpty());
}

} // namespace
