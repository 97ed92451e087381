/*
 * Tests how `Fachfolgen` turns the two subject lists of a year group's row into the global name
 * arrays and their counts, and how it writes a repaired list back to the database. Each test
 * inserts a row, reads it as a record set, passes it on and then compares the globals with what
 * the table holds.
 */
#include "support/school_database.h"
#include "support/scripted_dialogs.h"

#include "core/globals.h"
#include "settings/subject_lists.h"

using namespace DateiverwaltungUa;
namespace g = globalsModule;

class FachfolgenTest : public ScriptedDialogsTest {
protected:
    void addYearGroup(const QString &name, const QString &elective, const QString &support)
    {
        school.insert(QStringLiteral("Jahrgaenge"), {{"Jahrgang", name}, {"Jahr", "2016"},
                                                      {"JahrgFaecherN", elective}, {"JahrgFaecherF", support}});
    }

    platform::RecordSet yearGroupRow(const QString &name)
    {
        std::optional<platform::RecordSet> rs =
            school.db().select(QStringLiteral("SELECT rowid, * FROM Jahrgaenge WHERE Jahrgang = ?"), {name});
        EXPECT_TRUE(rs && rs->rowCount() == 1);
        return rs.value_or(platform::RecordSet());
    }

    // A column name cannot be bound as a parameter and is therefore joined into the statement,
    // while the year group is bound. The marker text tells a missing row from an empty list.
    QString stored(const QString &name, const QString &column)
    {
        std::optional<platform::RecordSet> rs =
            school.db().select(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM Jahrgaenge WHERE Jahrgang = ?"),
                               {name});
        return rs && !rs->eof() ? rs->text(1) : QStringLiteral("<keine Zeile>");
    }

    // The arrays count from 1, so entry 0 is skipped.
    QStringList codes(const QStringList &array, int count) { return array.mid(1, count); }

    SchoolDatabase school;
};

TEST_F(FachfolgenTest, TrimsListsAndRepairsOneTrailingComma)
{
    struct Case {
        QString stored;
        QString text;        // in the context and, after a repair, in the row
        QStringList codes;
        bool rewritten;
    };
    // " Deu, Mat, Eng, " is trimmed and then loses its last comma. "Deu,Mat,," loses only one of
    // two, so the text keeps a comma, yet the empty piece behind it does not count as a subject.
    const std::vector<Case> cases{
        {" Deu, Mat, Eng, ", "Deu, Mat, Eng", {"Deu", "Mat", "Eng"}, true},
        {"Deu,Mat,,", "Deu,Mat,", {"Deu", "Mat"}, true},
        {"Deu,Mat", "Deu,Mat", {"Deu", "Mat"}, false},
        {"", "", {}, false},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        // A new name for each case, because the helpers look a row up by its name and expect
        // exactly one.
        const QString name = QStringLiteral("Jg%1").arg(++n);
        addYearGroup(name, c.stored, c.stored);
        Fachfolgen(yearGroupRow(name));

        EXPECT_EQ(g::FachfolgeNgk, c.text);
        EXPECT_EQ(g::FachfolgeFoe, c.text);
        EXPECT_EQ(codes(g::faechernamNgk, g::FachanzahlNgk), c.codes);
        EXPECT_EQ(codes(g::faechernamFoe, g::FachanzahlFoe), c.codes);
        const QString expectedRow = c.rewritten ? c.text : c.stored;
        EXPECT_EQ(stored(name, QStringLiteral("JahrgFaecherN")), expectedRow);
        EXPECT_EQ(stored(name, QStringLiteral("JahrgFaecherF")), expectedRow);
        EXPECT_FALSE(school.db().inTransaction());
    }
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(FachfolgenTest, AShorterListLeavesTheOldEntriesAboveItsCount)
{
    addYearGroup(QStringLiteral("Fünf"), QStringLiteral("Deu,Mat,Eng,Bio,Phy"), QString());
    addYearGroup(QStringLiteral("Drei"), QStringLiteral("Kun,Mus,Spo"), QString());
    Fachfolgen(yearGroupRow(QStringLiteral("Fünf")));
    Fachfolgen(yearGroupRow(QStringLiteral("Drei")));
    EXPECT_EQ(g::FachanzahlNgk, 3);
    // The second list overwrites entries 1 to 3 only; Bio and Phy stay at 4 and 5. Code that reads
    // the array has to stop at the count.
    EXPECT_EQ(g::faechernamNgk.mid(1, 5), (QStringList{"Kun", "Mus", "Spo", "Bio", "Phy"}));
}

TEST_F(FachfolgenTest, AListLongerThanTheArrayStopsAtItsCapacity)
{
    QStringList many;
    for (int i = 0; i < 70; ++i)
        many << QStringLiteral("F%1").arg(i, 2, 10, QLatin1Char('0'));
    addYearGroup(QStringLiteral("Viele"), many.join(','), many.join(','));
    Fachfolgen(yearGroupRow(QStringLiteral("Viele")));
    EXPECT_EQ(g::FachanzahlNgk, 70);
    EXPECT_EQ(g::FachanzahlFoe, g::MaxFaecherFoe);
    EXPECT_EQ(g::faechernamFoe.size(), g::MaxFaecherFoe + 1);
    // The names run from F00 to F69. The support array has room for 60 of them, so F59 is the
    // last; the unused entry 0 makes its size 61.
    EXPECT_EQ(g::faechernamFoe.last(), "F59");
}

TEST_F(FachfolgenTest, AFailedWriteBackIsReportedAndTheListsAreLoadedAllTheSame)
{
    addYearGroup(QStringLiteral("9"), QStringLiteral("Deu,Mat,"), QStringLiteral("Eng,"));
    const platform::RecordSet row = yearGroupRow(QStringLiteral("9"));
    // The row was read before the table is renamed, so the lists are at hand but the write-back
    // finds no table.
    ASSERT_TRUE(school.db().execute(QStringLiteral("ALTER TABLE Jahrgaenge RENAME TO Alt")));

    Fachfolgen(row);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().startsWith("Datenbankfehler: "));
    // The failed write must not leave a transaction open.
    EXPECT_FALSE(school.db().inTransaction());
    EXPECT_EQ(codes(g::faechernamNgk, g::FachanzahlNgk), (QStringList{"Deu", "Mat"}));
    EXPECT_EQ(codes(g::faechernamFoe, g::FachanzahlFoe), QStringList{"Eng"});
}
