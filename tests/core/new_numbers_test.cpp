/*
 * Checks how free record numbers are found: a run starts one above the highest stored number, and
 * the whole run must end at or below 2147483647. When there is no room, or the query fails, the
 * result is empty and one message is shown. The table-driven test shares one database and one
 * message list across its rows, so it empties the table and compares message counts before and
 * after.
 */
#include "core/new_numbers.h"

#include "support/school_database.h"
#include "support/scripted_dialogs.h"

namespace {

class NewNumbers : public ScriptedDialogsTest {
protected:
    void store(const QVariant &highest)
    {
        school.insert(QStringLiteral("Klassen"), {{QStringLiteral("KlassNummer"), highest}});
    }

    SchoolDatabase school;
};

TEST_F(NewNumbers, ARunOfNumbersStartsAboveTheHighestAndMustEndInsideTheRange)
{
    // With 2147483640 stored, 7 numbers end exactly at 2147483647 and are granted, while 8 would
    // end at 2147483648 and are refused. A full range is refused even for a count of 0. The text
    // "12a" counts as 12, so the run starts at 13. The last row holds the largest qint64, where
    // adding 1 would overflow.
    const struct {
        QVariant highest;   // invalid: the table is empty
        qint64 count;
        qint64 expected;    // 0: refused
    } cases[] = {
        {QVariant(), 3, 1},
        {41, 1, 42},
        {QStringLiteral("12a"), 2, 13},
        {2147483640, 7, 2147483641},
        {2147483640, 8, 0},
        {2147483647, 0, 0},
        {qint64(9223372036854775807LL), 1, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.highest.toString().toStdString() + " + " + std::to_string(c.count));
        ASSERT_TRUE(school.db().execute(QStringLiteral("DELETE FROM Klassen")));
        if (c.highest.isValid())
            store(c.highest);
        // Messages pile up over the rows, so only the difference tells what this call reported.
        const qsizetype shownBefore = dialogs.messages().size();
        const auto first = firstOfNumbers(school.db(), QStringLiteral("Klassen"), QStringLiteral("KlassNummer"), c.count);
        if (c.expected == 0) {
            EXPECT_FALSE(first);
            ASSERT_EQ(dialogs.messages().size(), shownBefore + 1);
            EXPECT_TRUE(dialogs.messages().last().startsWith(QStringLiteral("Es gibt keine freie Nummer mehr: ")));
        } else {
            ASSERT_TRUE(first);
            EXPECT_EQ(*first, c.expected);
            EXPECT_EQ(dialogs.messages().size(), shownBefore);
        }
    }
}

TEST_F(NewNumbers, ACallersHeadingLeadsTheReportAndTheReasonFollows)
{
    // One number is still free here, but two are asked for: the run is refused as a whole, not
    // shortened.
    store(2147483646);
    EXPECT_FALSE(firstOfNumbers(school.db(), QStringLiteral("Klassen"), QStringLiteral("KlassNummer"), 2,
                                QStringLiteral("Es können keine neuen Kurse angelegt werden.")));
    EXPECT_EQ(dialogs.messages(),
              QStringList({QStringLiteral("Es können keine neuen Kurse angelegt werden. | Über der höchsten gespeicherten "
                                          "Nummer (2147483646) ist kein Platz mehr für 2 neue Nummern. Es wurde nichts "
                                          "gespeichert.")}));
}

TEST_F(NewNumbers, AFailingSelectIsReportedAsADatabaseError)
{
    // No table "Fehlt" exists, so the select itself fails; this must not look like an empty table,
    // which would give 1.
    EXPECT_FALSE(nextNumber(school.db(), QStringLiteral("Fehlt"), QStringLiteral("Nummer")));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().at(0).startsWith(QStringLiteral("Datenbankfehler: ")));
}

} // namespace
