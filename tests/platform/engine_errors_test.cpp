/*
 * Provokes failures of the database engine and compares the text each leaves behind. The fixture
 * creates a database with one table in a temporary folder; every case gets a fresh second
 * connection and returns whether its steps succeeded, which must be false. Depending on the case
 * the error sits on the second connection or on the fixture's own, so the loop picks the one that
 * reports it.
 */
#include "platform/database.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using platform::Database;

class EngineErrorsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running without a table.
        ASSERT_TRUE(db.create(file("Kurse.db"))) << db.errorMessage().toStdString();
        ASSERT_TRUE(db.execute("CREATE TABLE KurseSch (Jahrgang, SchNummer INTEGER)"));
    }

    QString file(const QString &name) const { return dir.filePath(name); }

    // Declared before db, so db is destroyed first and the folder is removed after it.
    QTemporaryDir dir;
    Database db;
};

// The engine's failures reach the user as German texts that say what happened and what to do.
TEST_F(EngineErrorsTest, EngineFailuresAreToldInGerman)
{
    ASSERT_TRUE(db.insertRecord("KurseSch", {{"Jahrgang", "Jg 2016"}}));
    const QString readOnly = file("lesen.db");
    ASSERT_TRUE(QFile::copy(file("Kurse.db"), readOnly));
    const QString textFile = file("text.db");
    {
        QFile text(textFile);
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        // 4096 bytes of x lack the header an SQLite file starts with.
        text.write(QByteArray(4096, 'x'));
    }
    const struct {
        const char *name;
        std::function<bool(Database &)> fails;
        const char *german;
    } cases[] = {
        {"read-only", [&](Database &other) { return other.open(readOnly, Database::Mode::ReadOnly) && other.execute("DELETE FROM KurseSch"); },
         "Die Datenbank ist schreibgeschützt."},
        {"full", [&](Database &) {
             // The page limit stands in for a full disk: the 20000 characters don't fit.
             return db.execute("PRAGMA max_page_count = 2") && db.execute("INSERT INTO KurseSch (Jahrgang) VALUES (?)", {QString(20000, u'x')});
         }, "Der Datenträger ist voll."},
        {"too big", [&](Database &) { return db.execute("SELECT zeroblob(2000000000)"); }, "zu groß für die Datenbank"},
        {"missing folder", [&](Database &other) { return other.open(file("fehlt/Kurse.db")); }, "kann nicht geöffnet werden"},
        {"no database", [&](Database &other) { return other.open(textFile); }, "keine Datenbank"},
        {"locked", [&](Database &other) {
             // The open transaction with its DELETE holds the write lock, so db.begin() must fail;
             // the rollback then frees the file.
             EXPECT_TRUE(other.open(file("Kurse.db")));
             EXPECT_TRUE(other.begin());
             EXPECT_TRUE(other.execute("DELETE FROM KurseSch"));
             const bool written = db.begin();
             other.rollback();
             return written;
         }, "von einem anderen Programm gesperrt"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Database other;
        const bool done = c.fails(other);
        EXPECT_FALSE(done);
        const Database &failed = other.error() ? other : db;
        EXPECT_TRUE(failed.errorMessage().contains(QString::fromUtf8(c.german))) << failed.errorMessage().toStdString();
        // An open transaction on the shared db would carry over into the next case.
        if (db.inTransaction())
            db.rollback();
    }
}

