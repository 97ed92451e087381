#include "core/sibling_files.h"

#include "platform/database.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A sibling file with one student, key-protected when a key is given; with `unreadableTable`
// its students table is one the engine cannot read (a generated column of a newer version).
QString makeSibling(const QTemporaryDir &dir, const QString &key, bool unreadableTable)
{
    const QString path = dir.filePath(key.isEmpty() ? QStringLiteral("plain.rbd") : QStringLiteral("keyed.rbd"));
    platform::Database sibling;
    EXPECT_TRUE(sibling.create(path, key)) << sibling.errorMessage().toStdString();
    EXPECT_TRUE(sibling.execute("CREATE TABLE Schueler (Name, Gross)"));
    EXPECT_TRUE(sibling.insertRecord("Schueler", {{"Name", QStringLiteral("Berg\u202E\u0007")}}));
    if (unreadableTable) {
        EXPECT_TRUE(sibling.execute("PRAGMA writable_schema = ON"));
        EXPECT_TRUE(sibling.execute("UPDATE sqlite_master SET sql = 'CREATE TABLE Schueler (Name, Gross TEXT GENERATED "
                                    "ALWAYS AS (zeroblob(200000000)) VIRTUAL)' WHERE name = 'Schueler'"));
    }
    return path;
}

TEST(SiblingFiles, PlainAndKeyProtectedFilesOpenAsOutsideData)
{
    QTemporaryDir dir;
    for (const QString &key : {QString(), QStringLiteral("geheim")}) {
        SCOPED_TRACE(key.toStdString());
        platform::Database sibling;
        ASSERT_TRUE(siblingfiles::openSibling(sibling, makeSibling(dir, key, false), QStringLiteral("geheim")))
            << sibling.errorMessage().toStdString();
        const auto rows = sibling.select("SELECT Name FROM Schueler");
        ASSERT_TRUE(rows.has_value());
        EXPECT_EQ(rows->text(1), QStringLiteral("Berg"));
    }
}

// A table the engine cannot read is reported as such, also for a key-protected file; the key is
// not tried on a plain file that fails for another reason.
TEST(SiblingFiles, ATableTheEngineCannotReadIsReportedNotAWrongKey)
{
    QTemporaryDir dir;
    for (const QString &key : {QString(), QStringLiteral("geheim")}) {
        SCOPED_TRACE(key.toStdString());
        platform::Database sibling;
        EXPECT_FALSE(siblingfiles::openSibling(sibling, makeSibling(dir, key, true), QStringLiteral("geheim")));
        EXPECT_TRUE(sibling.errorMessage().contains(
            "Die Tabelle 'Schueler' ist in einer Form angelegt, die dieses Programm nicht lesen kann"))
            << sibling.errorMessage().toStdString();
        EXPECT_FALSE(sibling.errorMessage().contains(QStringLiteral("Schlüssel")));
    }
}

} // namespace
