/*
 * Checks what happens when the user picks a year group: listing the rows, loading one of them,
 * switching the half-year and building the menu caption. The fixture from start_school.h supplies
 * the database `school` and the recorded `dialogs`. A load answers in two ways, through the
 * returned row and through the globals in globalsModule, so the tests compare both. Those globals
 * carry over from one load to the next, which is why several tests load a first year group and
 * then check that a second load, successful or failed, leaves nothing of it behind.
 */
#include "start_school.h"

#include "core/context_rules.h"
#include "core/globals.h"
#include "platform/database.h"
#include "windows/start/start_year_group.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

namespace g = globalsModule;
using namespace startwindow;

namespace {

// The subject arrays are filled from index 1, so slot 0 is skipped and whatever lies beyond
// `count` is ignored: with a count of 3 the elements 1 to 3 are returned.
QStringList codes(const QStringList &array, int count)
{
    return array.mid(1, count);
}

} // namespace

using StartYearGroupTest = StartSchoolTest;

TEST_F(StartYearGroupTest, ListRowsAreEveryYearGroupOrderedByName)
{
    const auto rows = yearGroupListRows();
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2);
    // Names are ordered as text: "10b" before "9a".
    EXPECT_EQ((*rows)[0].number, "2");
    EXPECT_EQ((*rows)[0].name, "10b");
    // The list gives the start year as text, while loadYearGroup returns it as a number.
    EXPECT_EQ((*rows)[0].startYear, "2015");
    EXPECT_EQ((*rows)[1].name, "9a");
    EXPECT_EQ((*rows)[1].startYear, "2016");
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(StartYearGroupTest, ListWithoutDatabaseSaysSoAndGivesNoRows)
{
    // With a closed connection the reason in the message is a fixed text; the next test covers the
    // engine's own text in its place.
    school.db().close();
    EXPECT_FALSE(yearGroupListRows());
    EXPECT_EQ(dialogs.messages(), QStringList{"Keine Verbindung zur Datenbank: Sie ist nicht geöffnet."});
}

// A file that failed to open is named with the engine's own message.
TEST_F(StartYearGroupTest, ListOfAFileThatFailedToOpenNamesTheEnginesMessage)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("kaputt.rbd");
    QFile junk(path);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // 4096 times 'x' is no database header, so the open below must fail and leave an error message
    // to compare with.
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    platform::Database failed;
    ASSERT_FALSE(failed.open(path));
    ASSERT_FALSE(failed.errorMessage().isEmpty());
    // yearGroupListRows takes no argument and works on the global connection, so the pointer is
    // swapped for the call. It has to be put back before the test ends, because `failed` is a
    // local object and the global would point to a destroyed one.
    platform::Database *const shown = g::KurseDB;
    g::KurseDB = &failed;

    EXPECT_FALSE(yearGroupListRows());
    g::KurseDB = shown;
    EXPECT_EQ(dialogs.messages(), QStringList{"Keine Verbindung zur Datenbank: " + failed.errorMessage()});
}

TEST_F(StartYearGroupTest, ChoosingAYearGroupSetsTheWholeContext)
{
    // The day decides only the half-year, here 2 for March. The year 2016 comes from the stored
    // row, and from both follow the key "2016-2" and the school year "2016/2017".
    const auto loaded = loadYearGroup(QStringLiteral("9a"), QDate(2017, 3, 15));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->name, "9a");
    EXPECT_EQ(loaded->startYear, 2016);
    EXPECT_EQ(loaded->number, 1);
    EXPECT_EQ(loaded->electiveCodes, "Deu,Mat,Eng");
    EXPECT_EQ(loaded->supportCodes, "Deu,Mat");
    EXPECT_EQ(loaded->halfYear, 2);

    EXPECT_EQ(g::Jhrg, "9a");
    EXPECT_EQ(g::Jahr, 2016);
    EXPECT_EQ(g::Hj, 2);
    EXPECT_EQ(g::stufe, "2016-2");
    EXPECT_EQ(g::Schuljahr, "2016/2017");
    EXPECT_EQ(g::FachfolgeNgk, "Deu,Mat,Eng");
    EXPECT_EQ(codes(g::faechernamNgk, g::FachanzahlNgk), QStringList({"Deu", "Mat", "Eng"}));
    EXPECT_EQ(codes(g::faechernamFoe, g::FachanzahlFoe), QStringList({"Deu", "Mat"}));
    EXPECT_EQ(g::FachreiheNgK, QStringList({"Deu", "Mat", "Eng"}));
    EXPECT_EQ(g::FachreiheFoe, QStringList({"Deu", "Mat"}));
    EXPECT_EQ(g::AnzKlass, 2);
    // Classes are counted from 1 like the subjects, so the two classes stand in slots 1 and 2.
    EXPECT_EQ(g::Klassen.mid(1, 2), QStringList({"9a", "9b"}));
    EXPECT_EQ(fileMenuCaption(), "Jahrgang 9a (2016-2. Hj)");
}

TEST_F(StartYearGroupTest, HalfYearFollowsTheMonthOfTheChoice)
{
    struct Case {
        QDate day;
        int halfYear;
    };
    // The days sit on both sides of each change: February to July is half-year 2, August to
    // January half-year 1. January 2017 therefore still belongs to the half-year that began in
    // August 2016.
    const Case cases[] = {{QDate(2017, 1, 31), 1}, {QDate(2017, 2, 1), 2}, {QDate(2017, 7, 31), 2},
                          {QDate(2016, 8, 1), 1},  {QDate(2016, 12, 31), 1}};
    for (const Case &c : cases) {
        const auto loaded = loadYearGroup(QStringLiteral("9a"), c.day);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->halfYear, c.halfYear) << c.day.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(g::Hj, c.halfYear);
        // The year in the key is the start year, not that of the day: 1 August 2016 gives "2016-1"
        // and 1 February 2017 gives "2016-2".
        EXPECT_EQ(g::stufe, QStringLiteral("2016-%1").arg(c.halfYear));
        // The school year follows the start year, whatever the half-year.
        EXPECT_EQ(g::Schuljahr, "2016/2017");
    }
}

TEST_F(StartYearGroupTest, AnotherHalfYearKeepsTheSchoolYear)
{
    ASSERT_TRUE(loadYearGroup(QStringLiteral("9a"), QDate(2017, 3, 15)));
    // applyHalfYear gets only the half-year and combines it with the year group already in the
    // globals, so a load has to come first.
    applyHalfYear(1);
    EXPECT_EQ(g::Hj, 1);
    EXPECT_EQ(g::stufe, "2016-1");
    EXPECT_EQ(g::Schuljahr, "2016/2017");
    EXPECT_EQ(fileMenuCaption(), "Jahrgang 9a (2016-1. Hj)");
}

TEST_F(StartYearGroupTest, ChoosingAnotherYearGroupReplacesListsAndClasses)
{
    ASSERT_TRUE(loadYearGroup(QStringLiteral("9a"), QDate(2017, 3, 15)));
    // 10b has fewer electives, support subjects and classes than 9a, so entries left over from the
    // first load would show in the lists below.
    ASSERT_TRUE(loadYearGroup(QStringLiteral("10b"), QDate(2017, 3, 15)));
    EXPECT_EQ(g::Jhrg, "10b");
    EXPECT_EQ(g::stufe, "2015-2");
    EXPECT_EQ(g::FachreiheNgK, QStringList({"Bio", "Che"}));
    EXPECT_EQ(g::FachreiheFoe, QStringList({"Eng"}));
    EXPECT_EQ(g::AnzKlass, 1);
    EXPECT_EQ(g::Klassen[1], "10b");
}

TEST_F(StartYearGroupTest, StoredListEndingInACommaIsShownAsStoredAndRepairedInTheRow)
{
    // The comma at the end must not count as a third, empty subject. The load returns the text as
    // it was read, but writes "Deu,Mat" back to the row and counts 2.
    addYearGroup(3, QStringLiteral("8c"), QStringLiteral("2016"), QStringLiteral("Deu,Mat,"), QStringLiteral("Eng"));
    const auto loaded = loadYearGroup(QStringLiteral("8c"), QDate(2017, 3, 15));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->electiveCodes, "Deu,Mat,");
    EXPECT_EQ(stored(3, QStringLiteral("JahrgFaecherN")), "Deu,Mat");
    EXPECT_EQ(g::FachanzahlNgk, 2);
}

TEST_F(StartYearGroupTest, NameWithAQuoteIsFoundLikeAnyOther)
{
    // Single quotes delimit text in SQL, so this name would break a statement that had it pasted
    // in unescaped.
    addYearGroup(3, QStringLiteral("Kl. 7 'Nord'"), QStringLiteral("2016"), QStringLiteral("Kun"), QString());
    const auto loaded = loadYearGroup(QStringLiteral("Kl. 7 'Nord'"), QDate(2017, 3, 15));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(g::Jhrg, "Kl. 7 'Nord'");
    EXPECT_EQ(g::FachreiheNgK, QStringList({"Kun"}));
}

TEST_F(StartYearGroupTest, UnreadableRowClearsTheYearGroupContext)
{
    // A successful load comes first, so that there are values to clear.
    ASSERT_TRUE(loadYearGroup(QStringLiteral("9a"), QDate(2017, 3, 15)));
    g::selectWorkingArea(2);

    // The table can be read but holds no such name. The load returns nothing and resets numbers to
    // 0 and texts and lists to empty, so no caller goes on with the values of 9a.
    EXPECT_FALSE(loadYearGroup(QStringLiteral("gelöscht"), QDate(2017, 3, 15)));
    EXPECT_EQ(g::Jhrg, "");
    EXPECT_EQ(g::Jahr, 0);
    EXPECT_EQ(g::Hj, 0);
    EXPECT_EQ(g::stufe, "");
    EXPECT_EQ(g::Schuljahr, "");
    EXPECT_EQ(g::FachfolgeNgk, "");
    EXPECT_EQ(g::FachanzahlNgk, 0);
    EXPECT_EQ(g::FachanzahlFoe, 0);
    EXPECT_TRUE(g::FachreiheNgK.isEmpty());
    EXPECT_TRUE(g::FachreiheFoe.isEmpty());
    EXPECT_EQ(g::AnzKlass, 0);
    EXPECT_EQ(g::Klassen[1], "");
    // The working area is no part of the year group.
    EXPECT_EQ(g::ArbBer, 2);
    EXPECT_EQ(g::KuA, "F");
}

TEST_F(StartYearGroupTest, FailedLookupClearsTheContextToo)
{
    ASSERT_TRUE(loadYearGroup(QStringLiteral("9a"), QDate(2017, 3, 15)));
    // Without the table the query itself fails, unlike the test above, where it merely finds no
    // row. The context has to end up equally empty.
    ASSERT_TRUE(school.db().execute(QStringLiteral("DROP TABLE Jahrgaenge")));
    EXPECT_FALSE(loadYearGroup(QStringLiteral("9a"), QDate(2017, 3, 15)));
    EXPECT_EQ(g::Jhrg, "");
    EXPECT_EQ(g::stufe, "");
}
