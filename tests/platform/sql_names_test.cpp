// Names quoted into the SQL texts the program builds.

#include "platform/database.h"
#include "platform/sql_names.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using platform::Database;

TEST(SqlNames, QuotedNamesReadTheirColumnsWhateverTheyHold)
{
    QTemporaryDir dir;
    Database db;
    ASSERT_TRUE(db.create(dir.filePath("names.db"))) << db.errorMessage().toStdString();
    ASSERT_TRUE(db.execute("CREATE TABLE [Ta`b\"le] (Plain, [Gr`ave], [Dou\"ble], [Two words], Remark)"));
    ASSERT_TRUE(db.insertRecord("Ta`b\"le", {{"Plain", 1}, {"Gr`ave", 2}, {"Dou\"ble", 3}, {"Two words", 4},
                                            {"Remark", QString(5000, 'x')}}));

    const auto rows = db.select(platform::selectColumns("Ta`b\"le", {"Two words", "Dou\"ble", "Gr`ave", "Plain"},
                                                        "WHERE Plain = ?"),
                                {1});

    ASSERT_TRUE(rows) << db.errorMessage().toStdString();
    ASSERT_EQ(rows->fieldCount(), 4);
    EXPECT_EQ(rows->columnName(3), "Gr`ave");
    EXPECT_EQ(QList<qint64>({rows->integer(1), rows->integer(2), rows->integer(3), rows->integer(4)}),
              QList<qint64>({4, 3, 2, 1}));
}

// A name in double quotes that names no column reads, in this engine, as a text of that name;
// a quoted name never does.
TEST(SqlNames, AColumnTheTableLacksFailsTheSelect)
{
    QTemporaryDir dir;
    Database db;
    ASSERT_TRUE(db.create(dir.filePath("names.db"))) << db.errorMessage().toStdString();
    ASSERT_TRUE(db.execute("CREATE TABLE Kurse (KursNr)"));
    ASSERT_TRUE(db.insertRecord("Kurse", {{"KursNr", "1"}}));

    EXPECT_FALSE(db.select(platform::selectColumns("Kurse", {"KursNr", "LehrerKuerzel"})));
    EXPECT_EQ(db.errorMessage(), "no such column: LehrerKuerzel");
}
