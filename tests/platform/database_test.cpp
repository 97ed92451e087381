/*
 * Checks the Database wrapper around SQLite against real files in a temporary folder: binding and
 * reading values, transactions, keys, refused opens, cached statements and files of other
 * programs. Each fixture test starts with a new Kurse.db holding an empty KurseSch table, and
 * further connections open the same folder where a test needs them. Writes report a bool, selects
 * an optional RecordSet whose columns count from 1. The error state lies in the connection:
 * outside a transaction the next statement replaces it, inside one the first failure stays until
 * the rollback. Checks of error() therefore have to come before any further statement.
 */
#include "platform/database.h"

#include "platform/input_limits.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

using platform::Columns;
using platform::Database;
using platform::RecordSet;

namespace {

class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(db.create(file("Kurse.db"))) << db.errorMessage().toStdString();
        // Columns without a type have no affinity, so SQLite keeps numbers and texts in them as
        // they were bound.
        ASSERT_TRUE(db.execute("CREATE TABLE KurseSch (Jahrgang, SchNummer INTEGER, KursNummer INTEGER, Kursart, Stufe)"));
    }

    QString file(const QString &name) const { return dir.filePath(name); }

    // Jahrgang and Stufe are the same in each row, so tests tell rows apart by student and course.
    bool addCourseChoice(qint64 student, qint64 course, const QString &kind = "N")
    {
        return db.insertRecord("KurseSch", {{"Jahrgang", "Jg 2016"}, {"SchNummer", student},
                                            {"KursNummer", course}, {"Kursart", kind}, {"Stufe", "2016-1"}});
    }

    // Gives -1 if the select fails, which no expected row count equals. This is a statement like
    // any other: outside a transaction its success clears an earlier error. The name goes into the
    // SQL as it is, since SQLite cannot bind a table name.
    qint64 count(const QString &table)
    {
        const auto rows = db.select("SELECT count(*) FROM " + table);
        return rows ? rows->integer(1) : -1;
    }

    QTemporaryDir dir;
    Database db;   // declared after the folder, so the file is closed before the folder goes
};

TEST_F(DatabaseTest, InsertRecordRoundTripsValuesAndQuotes)
{
    // Inside a quoted SQL name a doubled quote stands for one, so the last column is called Klasse
    // "neu". The insert below passes the plain name and relies on insertRecord() to quote it.
    ASSERT_TRUE(db.execute(R"(CREATE TABLE Schueler (SchNummer INTEGER, Name, Notiz, Bild, Schnitt REAL, "Klasse ""neu"""))"));
    // The length is given because the first byte is zero; without it the array would end there and
    // be empty.
    const QByteArray picture("\x00\x01\xff", 3);
    ASSERT_TRUE(db.insertRecord("Schueler", {{"SchNummer", 7}, {"Name", "O'Brien"}, {"Notiz", QVariant()},
                                             {"Bild", picture}, {"Schnitt", 2.5}, {"Klasse \"neu\"", "9b"}}))
        << db.errorMessage().toStdString();
    // Has to be taken before the next insert, which moves it on to the row of Obrien.
    const qint64 inserted = db.lastInsertRowId();
    ASSERT_TRUE(db.insertRecord("Schueler", {{"SchNummer", 8}, {"Name", "Obrien"}}));

    auto rows = db.select("SELECT rowid, * FROM Schueler WHERE Name = ?", {"O'Brien"});
    ASSERT_TRUE(rows.has_value()) << db.errorMessage().toStdString();
    ASSERT_EQ(rows->rowCount(), 1);
    EXPECT_EQ(rows->rowid(), inserted);
    EXPECT_EQ(rows->value("SchNummer").typeId(), QMetaType::LongLong);
    EXPECT_EQ(rows->integer("SchNummer"), 7);
    EXPECT_EQ(rows->text("Name"), "O'Brien");
    // A NULL field is told apart by isNull() only; as text it reads like an empty one.
    EXPECT_TRUE(rows->isNull("Notiz"));
    EXPECT_EQ(rows->text("Notiz"), "");
    EXPECT_EQ(rows->blob("Bild"), picture);
    EXPECT_DOUBLE_EQ(rows->real("Schnitt"), 2.5);
    EXPECT_EQ(rows->text("Klasse \"neu\""), "9b");
}

// The same value is bound twice, once for typeof() to name its storage class and once to read it
// back. A variant without a value becomes NULL even if it has the type QString, while a variant
// that holds a null QString or QByteArray becomes an empty text or blob. The value 1 << 40 needs
// more than 32 bits.
TEST_F(DatabaseTest, BindsEachKindOfValueAsItsStorageClass)
{
    const struct {
        QVariant value;
        const char *storage;
    } cases[] = {
        {QVariant(), "null"},
        {QVariant(QMetaType::fromType<QString>()), "null"},
        {42, "integer"},
        {qlonglong(1) << 40, "integer"},
        {true, "integer"},
        {2.5, "real"},
        {QByteArray("ab"), "blob"},
        {QByteArray(), "blob"},
        {QString(), "text"},
        {"Müller", "text"},
    };
    for (const auto &c : cases) {
        auto rows = db.select("SELECT typeof(?), ?", {c.value, c.value});
        ASSERT_TRUE(rows.has_value()) << db.errorMessage().toStdString();
        EXPECT_EQ(rows->text(1), c.storage) << c.value.toString().toStdString();
        // The typed variant without a value also reports QString as its type, but it is stored as
        // NULL and has no text to compare.
        if (c.value.typeId() == QMetaType::QString && !c.value.isNull()) {
            EXPECT_EQ(rows->text(2), c.value.toString());
        }
    }
}

// A failure inside a block does not stop the statements after it: the second course choice is
// written and the select works, yet error() and the first message stay. Only the rollback clears
// them, and it undoes the work done before and after the failure alike.
TEST_F(DatabaseTest, FirstFailureInBlockStaysUntilRollbackWhichRestoresData)
{
    ASSERT_TRUE(addCourseChoice(1, 10));
    const auto before = db.select("SELECT rowid FROM KurseSch");
    ASSERT_TRUE(before.has_value());

    ASSERT_TRUE(db.begin());
    EXPECT_TRUE(db.updateRecord("KurseSch", before->rowid(), {{"KursNummer", 11}}));
    EXPECT_FALSE(db.execute("INSERT INTO Unbekannt VALUES (?)", {1}));
    const QString firstMessage = db.errorMessage();
    EXPECT_TRUE(firstMessage.contains("Unbekannt")) << firstMessage.toStdString();
    // Fails for another reason than the first statement, so a message that had been replaced would
    // show below.
    EXPECT_FALSE(db.execute("INSERT INTO KurseSch (Fehlt) VALUES (?)", {1}));
    EXPECT_TRUE(addCourseChoice(2, 10));
    EXPECT_TRUE(db.select("SELECT * FROM KurseSch").has_value());
    EXPECT_TRUE(db.error());
    EXPECT_EQ(db.errorMessage(), firstMessage);

    EXPECT_TRUE(db.rollback());
    EXPECT_FALSE(db.error());
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(count("KurseSch"), 1);
    // The update to 11 had succeeded inside the block, so reading 10 shows that it was undone.
    EXPECT_EQ(db.select("SELECT KursNummer FROM KurseSch")->integer(1), 10);

    // A block without failure is kept.
    ASSERT_TRUE(db.begin());
    EXPECT_TRUE(addCourseChoice(3, 12));
    EXPECT_TRUE(db.commit());
    EXPECT_EQ(count("KurseSch"), 2);

    // Outside a block each statement answers for itself only.
    EXPECT_FALSE(db.execute("DELETE FROM Unbekannt"));
    // The failed delete is followed by one that matches no row. That counts as success and clears
    // the error.
    EXPECT_TRUE(db.error());
    EXPECT_TRUE(db.execute("DELETE FROM KurseSch WHERE SchNummer = ?", {99}));
    EXPECT_FALSE(db.error());
}

// Once the engine has ended the transaction, a further insert would run on its own and be kept at
// once. ENG therefore has to be refused until the caller rolls back, and that rollback succeeds
// although the engine has nothing left to undo. The count of 1 is MAT alone: DEU went with the
// transaction.
TEST_F(DatabaseTest, BlockUndoneByEngineWritesNothingAfterwards)
{
    ASSERT_TRUE(db.execute("CREATE TABLE Faecher (FachKuerzel UNIQUE)"));
    ASSERT_TRUE(db.insertRecord("Faecher", {{"FachKuerzel", "MAT"}}));
    ASSERT_TRUE(db.begin());
    EXPECT_TRUE(db.insertRecord("Faecher", {{"FachKuerzel", "DEU"}}));
    // OR ROLLBACK makes the engine end the whole transaction on the conflict.
    EXPECT_FALSE(db.execute("INSERT OR ROLLBACK INTO Faecher VALUES (?)", {"MAT"}));
    const QString firstMessage = db.errorMessage();
    EXPECT_FALSE(db.insertRecord("Faecher", {{"FachKuerzel", "ENG"}}));
    EXPECT_EQ(db.errorMessage(), firstMessage);
    EXPECT_TRUE(db.rollback());
    EXPECT_FALSE(db.error());
    EXPECT_EQ(count("Faecher"), 1);
}

TEST_F(DatabaseTest, FailedCommitRollsBackAndReports)
{
    // SQLite ignores this setting inside a transaction, so it has to come before begin().
    ASSERT_TRUE(db.execute("PRAGMA foreign_keys = ON"));
    ASSERT_TRUE(db.execute("CREATE TABLE Lehrer (LehrerKuerzel PRIMARY KEY)"));
    // A deferred key is checked at the commit, not at the insert. That is why the row naming the
    // unknown XYZ goes in without an error and the commit is what fails.
    ASSERT_TRUE(db.execute("CREATE TABLE Kurse (LehrerKuerzel REFERENCES Lehrer DEFERRABLE INITIALLY DEFERRED)"));
    ASSERT_TRUE(db.begin());
    EXPECT_TRUE(db.insertRecord("Kurse", {{"LehrerKuerzel", "XYZ"}}));
    EXPECT_FALSE(db.error());
    // The engine refuses the commit and would keep the transaction open.
    EXPECT_FALSE(db.commit());
    EXPECT_TRUE(db.error());
    EXPECT_TRUE(db.errorMessage().contains("FOREIGN KEY")) << db.errorMessage().toStdString();
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(count("Kurse"), 0);
    // SQLite refuses to begin a transaction inside another, so this succeeds only if the failed
    // commit left none open.
    EXPECT_TRUE(db.begin()) << db.errorMessage().toStdString();
    EXPECT_TRUE(db.rollback());
}

TEST_F(DatabaseTest, KeyProtectedFileOpensOnlyWithItsKey)
{
    const QString path = file("Lomar.db");
    {
        Database keyed;
        ASSERT_TRUE(keyed.create(path, "qimbo")) << keyed.errorMessage().toStdString();
        ASSERT_TRUE(keyed.execute("CREATE TABLE NotenSch (SchNummer INTEGER, Note)"));
        ASSERT_TRUE(keyed.insertRecord("NotenSch", {{"SchNummer", 5}, {"Note", "2"}}));
    }
    Database other;
    // Both refusals go through the same object, which has to stay closed yet usable: right
    // afterwards it opens the file with the right key.
    for (const QString &key : {QString(), QString("falsch")}) {
        EXPECT_FALSE(other.open(path, Database::Mode::ReadOnly, key));
        EXPECT_FALSE(other.isOpen());
        EXPECT_TRUE(other.error());
        EXPECT_TRUE(other.errorMessage().contains("Schlüssel")) << other.errorMessage().toStdString();
    }
    ASSERT_TRUE(other.open(path, Database::Mode::ReadOnly, "qimbo")) << other.errorMessage().toStdString();
    EXPECT_FALSE(other.error());
    const auto rows = other.select("SELECT Note FROM NotenSch WHERE SchNummer = ?", {5});
    ASSERT_TRUE(rows.has_value());
    EXPECT_EQ(rows->text("Note"), "2");

    // A plain file refuses a key as well.
    EXPECT_FALSE(other.open(file("Kurse.db"), Database::Mode::ReadOnly, "qimbo"));

    // A new file is bound to its key before its first table.
    ASSERT_TRUE(Database().create(file("Leer.db"), "K7pw"));
    EXPECT_FALSE(other.open(file("Leer.db"), Database::Mode::ReadWrite, "falsch"));
    EXPECT_TRUE(other.open(file("Leer.db"), Database::Mode::ReadWrite, "K7pw"));
}

TEST_F(DatabaseTest, CreateAndOpenFailClearly)
{
    db.close();
    const QString existing = file("Kurse.db");
    // Compared after the refused create(), to show that the existing file was not emptied or
    // replaced.
    const auto sizeBefore = QFile(existing).size();
    EXPECT_FALSE(db.create(existing));
    EXPECT_TRUE(db.errorMessage().contains("gibt es bereits")) << db.errorMessage().toStdString();
    EXPECT_EQ(QFile(existing).size(), sizeBefore);

    EXPECT_FALSE(db.open(file("fehlt.db")));
    EXPECT_FALSE(db.isOpen());
    EXPECT_TRUE(db.errorMessage().contains("fehlt.db")) << db.errorMessage().toStdString();
    // SQLite can create a missing file while opening it; open() must leave none behind.
    EXPECT_FALSE(QFile::exists(file("fehlt.db")));

    QFile text(file("Notizen.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(QByteArray(2048, 'x'));
    // Puts the buffered bytes on disk. SQLite takes an empty file for an empty database, so
    // without this the open could succeed.
    text.close();
    EXPECT_FALSE(db.open(text.fileName()));

    // After the failed opens no database is open, and a statement then has to fail with an error.
    EXPECT_FALSE(db.execute("SELECT 1"));
    EXPECT_TRUE(db.error());
}

TEST_F(DatabaseTest, ReadOnlyConnectionRefusesWrites)
{
    ASSERT_TRUE(addCourseChoice(1, 10));
    db.close();
    ASSERT_TRUE(db.open(file("Kurse.db"), Database::Mode::ReadOnly));
    EXPECT_TRUE(db.readOnly());

    EXPECT_FALSE(addCourseChoice(2, 10));
    EXPECT_TRUE(db.error());
    EXPECT_TRUE(db.errorMessage().contains("schreibgeschützt")) << db.errorMessage().toStdString();
    EXPECT_FALSE(db.execute("DELETE FROM KurseSch"));
    EXPECT_EQ(count("KurseSch"), 1);
    // The successful select inside count() has replaced the error of the refused delete.
    EXPECT_FALSE(db.error());
}

TEST_F(DatabaseTest, RecordSetFindsFieldsIgnoringCaseAndWalksForward)
{
    ASSERT_TRUE(db.execute("CREATE TABLE Kurse (KursNummer INTEGER, KursArt, KursNr)"));
    ASSERT_TRUE(db.insertRecord("Kurse", {{"KursNummer", 1}, {"KursArt", "N"}, {"KursNr", "03"}}));
    ASSERT_TRUE(db.insertRecord("Kurse", {{"KursNummer", 2}, {"KursArt", "F"}, {"KursNr", QVariant()}}));
    auto rows = db.select("SELECT rowid, KursArt, KursNr, KursNummer * 1.5 FROM Kurse ORDER BY KursNummer");
    ASSERT_TRUE(rows.has_value());
    EXPECT_EQ(rows->rowCount(), 2);
    EXPECT_EQ(rows->fieldCount(), 4);
    // Names match without regard to case and positions count from 1, which leaves 0 free to say
    // that there is no such column.
    EXPECT_EQ(rows->columnIndex("Kursart"), 2);
    EXPECT_EQ(rows->columnIndex("ROWID"), 1);
    EXPECT_EQ(rows->columnIndex("Fehlt"), 0);
    EXPECT_EQ(rows->columnName(2), "KursArt");
    EXPECT_EQ(rows->text("Kursart"), "N");
    EXPECT_EQ(rows->text("KURSART"), rows->text(2));
    // The field holds the text "03"; integer() reads the digits it starts with.
    EXPECT_EQ(rows->integer("kursnr"), 3);
    EXPECT_EQ(rows->integer(4), 1);   // 1.5 read as text
    EXPECT_EQ(rows->text("Fehlt"), "");
    rows->moveNext();
    EXPECT_EQ(rows->text("Kursart"), "F");
    EXPECT_EQ(rows->text("KursNr"), "");
    EXPECT_EQ(rows->integer("KursNr"), 0);
    // Stepping past the last row leaves the set at its end, where fields read as invalid values,
    // and moveFirst() makes the rows readable again.
    rows->moveNext();
    EXPECT_TRUE(rows->eof());
    EXPECT_FALSE(rows->value(1).isValid());
    rows->moveFirst();
    EXPECT_EQ(rows->text(2), "N");

    // Without a rowid column the row has none.
    EXPECT_EQ(db.select("SELECT KursArt FROM Kurse")->rowid(), 0);
}

// A run of equal texts is read once; a NULL, a number or an empty text between them is itself.
TEST_F(DatabaseTest, RunsOfTextsAreReadAsEachFieldReadsAlone)
{
    ASSERT_TRUE(db.execute("CREATE TABLE Kurse (KursArt)"));
    // The order matters: N comes again after a NULL, and the number 7 stands beside the text "7".
    // A run kept too long would carry the old text over one of these.
    const QVariantList kinds = {"N", "N", QVariant(), "N", "", 7, "7", "F", "F", "Ä"};
    for (const QVariant &kind : kinds)
        ASSERT_TRUE(db.insertRecord("Kurse", {{"KursArt", kind}}));
    auto rows = db.select("SELECT KursArt FROM Kurse ORDER BY rowid");
    ASSERT_TRUE(rows.has_value());
    // Has to live outside the loop, since it carries what it read from one row to the next. It is
    // bound to column 1.
    platform::RunOfTexts run(1);
    for (; !rows->eof(); rows->moveNext()) {
        EXPECT_EQ(run.of(*rows), rows->text(1));
        // Raw bytes are there for texts only, the empty one included, but not for NULL or the
        // number 7.
        EXPECT_EQ(rows->textBytes(1).has_value(), rows->isText(1));
    }
}

// Blanks are skipped, one sign is taken, and reading stops at the first character that is no
// digit: "12.9" gives 12, "--3" and "- 3" give 0. Numbers too large stop at the limits of qint64.
// The lowest value is tested exactly because its digits without the sign are already one more than
// the highest value.
TEST(LeadingInteger, ReadsLeadingDigitsOnly)
{
    constexpr qint64 max = std::numeric_limits<qint64>::max();
    constexpr qint64 min = std::numeric_limits<qint64>::min();
    const struct {
        const char *text;
        qint64 expected;
    } cases[] = {
        {"03", 3}, {"3a", 3}, {"x", 0}, {"", 0}, {"12.9", 12}, {"-12", -12}, {"-", 0}, {"--3", 0},
        {"- 3", 0}, {"+4", 4}, {"  7", 7}, {"a7", 0}, {"99999999999999999999", max},
        {"-9223372036854775808", min}, {"-99999999999999999999", min},
    };
    for (const auto &c : cases)
        EXPECT_EQ(platform::leadingInteger(c.text), c.expected) << '"' << c.text << '"';
}

// Some tables may be missing from a file. Selects and joins on them give no rows, and deletes and
// inserts succeed, whatever the case of the name or a "main." before it. Other missing tables
// still fail, even one named as closely as Noten is to NotenSch.
TEST_F(DatabaseTest, MissingForeignTablesReadAsEmptyOtherTablesFail)
{
    ASSERT_TRUE(addCourseChoice(1, 10));
    for (const QString table : {"NotenSch", "neigungsch", "FOERDERNSCH", "main.NotenSch"}) {
        SCOPED_TRACE(table.toStdString());
        const auto rows = db.select("SELECT * FROM " + table + " WHERE SchNummer = ?", {1});
        ASSERT_TRUE(rows.has_value());
        EXPECT_EQ(rows->rowCount(), 0);
        EXPECT_TRUE(rows->eof());
        EXPECT_FALSE(db.error());
        EXPECT_TRUE(db.execute("DELETE FROM " + table + " WHERE SchNummer = ?", {1}));
        EXPECT_FALSE(db.error());
    }
    EXPECT_FALSE(db.hasTable("NotenSch"));
    EXPECT_TRUE(db.hasTable("kursesch"));
    EXPECT_TRUE(db.insertRecord("FoerdernSch", {{"SchNummer", 1}}));
    const auto joined = db.select("SELECT k.rowid FROM KurseSch k JOIN NeigungSch n ON n.SchNummer = k.SchNummer");
    ASSERT_TRUE(joined.has_value());
    EXPECT_EQ(joined->rowCount(), 0);
    // The deletes above ran with the number of this very student, so the row shows that they
    // touched no other table.
    EXPECT_EQ(count("KurseSch"), 1);

    // A missing optional table does not clear an earlier failure of the block.
    ASSERT_TRUE(db.begin());
    EXPECT_FALSE(db.execute("DELETE FROM Noten"));
    EXPECT_TRUE(db.execute("DELETE FROM NotenSch"));
    EXPECT_TRUE(db.error());
    EXPECT_TRUE(db.rollback());

    // Any other missing table, or a broken statement, is no record set at all.
    EXPECT_FALSE(db.select("SELECT * FROM Noten").has_value());
    EXPECT_TRUE(db.errorMessage().contains("no such table: Noten")) << db.errorMessage().toStdString();
    EXPECT_FALSE(db.select("SELEC * FROM KurseSch").has_value());
    EXPECT_TRUE(db.error());
    // A select that finds nothing still gives a record set with its columns, unlike a failed one,
    // which gives none.
    const auto none = db.select("SELECT rowid, SchNummer FROM KurseSch WHERE SchNummer = ?", {99});
    ASSERT_TRUE(none.has_value());
    EXPECT_EQ(none->rowCount(), 0);
    EXPECT_EQ(none->fieldCount(), 2);
    EXPECT_FALSE(db.error());
}

TEST_F(DatabaseTest, CachedStatementsServeNewParametersAndReleaseTheirTables)
{
    for (qint64 student = 1; student <= 3; ++student)
        ASSERT_TRUE(addCourseChoice(student, 10 * student));
    const QString sql = "SELECT KursNummer FROM KurseSch WHERE SchNummer = ?";
    // Going back and forth, with 2 coming twice, shows that no value or row of an earlier use
    // remains in the statement.
    for (qint64 student : {2, 1, 3, 2}) {
        const auto rows = db.select(sql, {student});
        ASSERT_TRUE(rows.has_value());
        ASSERT_EQ(rows->rowCount(), 1);
        EXPECT_EQ(rows->integer(1), 10 * student);
    }
    // A call with the wrong number of values fails alone; the next use is clean.
    EXPECT_FALSE(db.select(sql).has_value());
    EXPECT_TRUE(db.errorMessage().contains("erwartet 1")) << db.errorMessage().toStdString();
    EXPECT_EQ(db.select(sql, {3})->integer(1), 30);

    // Several statements in one text are refused instead of running only the first.
    EXPECT_FALSE(db.execute("DELETE FROM KurseSch; DROP TABLE KurseSch"));
    // All three rows are left, so not even the first statement of the refused text was run. A
    // comment after the semicolon, as in the next call, is no second statement.
    EXPECT_EQ(count("KurseSch"), 3);
    EXPECT_TRUE(db.execute("DELETE FROM KurseSch WHERE SchNummer = ?; -- nur eine", {9}));

    // The schema may change under cached statements.
    ASSERT_TRUE(db.execute("ALTER TABLE KurseSch ADD COLUMN Notiz"));
    // The table was made with 5 columns, and the added one makes 6.
    EXPECT_EQ(db.select("SELECT * FROM KurseSch WHERE SchNummer = ?", {1})->fieldCount(), 6);
    // SQLite refuses to drop a table while a statement is still reading from it, so this works
    // only if the cached selects were reset after use.
    EXPECT_TRUE(db.execute("DROP TABLE KurseSch")) << db.errorMessage().toStdString();
    EXPECT_FALSE(db.select(sql, {1}).has_value());
}

TEST_F(DatabaseTest, UpdateAndDeleteGoByRowid)
{
    ASSERT_TRUE(addCourseChoice(1, 10));
    // Both rows have course 10, so an update that went by anything but the rowid could change
    // both.
    ASSERT_TRUE(addCourseChoice(2, 10));
    auto rows = db.select("SELECT rowid, * FROM KurseSch WHERE SchNummer = ?", {2});
    ASSERT_TRUE(rows.has_value());
    // Fields not named keep their values, and an empty QVariant sets the field to NULL.
    ASSERT_TRUE(db.updateRecord("KurseSch", rows->rowid(), {{"KursNummer", 20}, {"Kursart", QVariant()}}));

    rows = db.select("SELECT SchNummer, KursNummer, Kursart FROM KurseSch ORDER BY SchNummer");
    ASSERT_EQ(rows->rowCount(), 2);
    EXPECT_EQ(rows->integer("KursNummer"), 10);
    EXPECT_EQ(rows->text("Kursart"), "N");
    rows->moveNext();
    EXPECT_EQ(rows->integer("KursNummer"), 20);
    EXPECT_TRUE(rows->isNull("Kursart"));

    const qint64 first = db.select("SELECT rowid FROM KurseSch WHERE SchNummer = ?", {1})->rowid();
    ASSERT_TRUE(db.deleteRecord("KurseSch", first));
    rows = db.select("SELECT SchNummer FROM KurseSch");
    ASSERT_EQ(rows->rowCount(), 1);
    EXPECT_EQ(rows->integer(1), 2);
}

// Rows read from a statement keep SQLite's own values and convert a field only when it is read;
// every reader answers as for the same values held as QVariants, the form rows had before.
TEST_F(DatabaseTest, StoredFieldsReadAsTheirVariantForms)
{
    // The checks at the end use fixed positions in this list: 10 and 11 are the digits after a
    // no-break space and an em space, 16 is the empty blob. Integers are given as qlonglong
    // because that is the type they read back as.
    const QVariantList values{
        QVariant(), qlonglong(42), qlonglong(-7), 2.5, 1e20, QString(""), QString("03"), QString("3a"),
        QString("  7"), QString::fromUtf8("\u00a08"), QString::fromUtf8("\u20039"), QString::fromUtf8("Müller"),
        QString("-12x"), QString("99999999999999999999"), QByteArray("12ab"), QByteArray(""),
    };
    QString sql = "SELECT ";
    for (qsizetype i = 0; i < values.size(); ++i)
        sql += QString(i ? ", ?" : "?");
    auto stored = db.select(sql, values);
    ASSERT_TRUE(stored.has_value()) << db.errorMessage().toStdString();
    QStringList columns;
    QVector<QVariant> fields;
    for (int position = 1; position <= stored->fieldCount(); ++position) {
        columns << stored->columnName(position);
        fields << stored->value(position);
    }
    // Holds the same single row as plain variants, sixteen columns and sixteen fields, so that
    // both forms can be asked the same questions.
    const RecordSet held(columns, fields);
    for (int position = 1; position <= stored->fieldCount(); ++position) {
        // Positions count from 1, the list from 0.
        const QVariant expected = values.at(position - 1);
        const std::string label = std::to_string(position);
        EXPECT_EQ(stored->value(position).typeId(), expected.isNull() ? QMetaType::UnknownType : expected.typeId()) << label;
        EXPECT_EQ(stored->value(position), held.value(position)) << label;
        EXPECT_EQ(stored->text(position), held.text(position)) << label;
        EXPECT_EQ(stored->integer(position), held.integer(position)) << label;
        EXPECT_EQ(stored->isNull(position), held.isNull(position)) << label;
        EXPECT_EQ(stored->isText(position), held.isText(position)) << label;
        EXPECT_EQ(stored->isInteger(position), held.isInteger(position)) << label;
    }
    EXPECT_EQ(stored->integer(10), 8);   // a leading blank beyond ASCII
    EXPECT_EQ(stored->integer(11), 9);
    EXPECT_FALSE(stored->value(16).toByteArray().isNull());   // an empty blob is not NULL
}

// The marks of the writing direction are taken out of another program's texts as the other
// controls of the writing direction are.
TEST_F(DatabaseTest, OutsideDataIsReadWithoutMarksOfTheWritingDirection)
{
    ASSERT_TRUE(db.execute("CREATE TABLE Schueler (Name)"));
    // The name carries four marks of three kinds, at both ends and between its letters; what
    // remains is Anna.
    ASSERT_TRUE(db.insertRecord("Schueler", {{"Name", QStringLiteral("\u200FA\u200En\u061Cna\u200F")}}));
    Database outside;
    ASSERT_TRUE(outside.open(file("Kurse.db"), Database::Mode::ReadOnly));
    // Set on the connection before the select whose texts it affects.
    outside.readAsOutsideData();
    auto rows = outside.select("SELECT Name FROM Schueler");
    ASSERT_TRUE(rows.has_value()) << outside.errorMessage().toStdString();
    EXPECT_EQ(rows->text(1), QStringLiteral("Anna"));
}

// Another program's file is outside data: a select on it reads no field past the field limit
// (counted in the characters a text has, a blob's bytes as the characters it reads as) and its
// texts come without controls; the program's own file is read as stored.
TEST_F(DatabaseTest, OutsideDataIsReadWithoutControlsAndNoFieldPastTheLimit)
{
    const QString limit = QString::number(platform::limits::FieldCharacters);
    ASSERT_TRUE(db.execute("CREATE TABLE Schueler (Name, Bild)"));
    // Direction controls, U+0001, a tab, U+0085 and U+007F are spread through the text. All of
    // them go, and only "Anna!" is left.
    const QString withControls = QStringLiteral("A\u202En\u2066n\u2069a\u0001\t\u0085\u007F!");
    ASSERT_TRUE(db.insertRecord("Schueler", {{"Name", withControls}, {"Bild", QByteArray(1000, 'x')}}));
    // Exactly at the limit and so allowed: 1000 characters, though 2000 bytes in UTF-8. The 500
    // emoji of the next row also make 1000, as each takes two QChars.
    ASSERT_TRUE(db.insertRecord("Schueler", {{"Name", QString(1000, QChar(0x00E4))}}));
    ASSERT_TRUE(db.insertRecord("Schueler", {{"Name", QStringLiteral("\U0001F600").repeated(500)}}));
    // The shorter values are one past the limit. The four-byte case gets there with one x and 500
    // emoji, 1 + 2 * 500 = 1001, so counting whole code points would let it pass with 501.
    const struct {
        const char *name;
        const char *column;
        QVariant value;
    } pastTheLimit[] = {
        {"text", "Name", QString(1001, u'x')},
        {"text of two-byte characters", "Name", QString(1001, QChar(0x00E4))},
        {"text of three-byte characters", "Name", QString(1001, QChar(0x20AC))},
        {"text of four-byte characters", "Name", QStringLiteral("x") + QStringLiteral("\U0001F600").repeated(500)},
        {"blob", "Bild", QByteArray(1001, 'x')},
        {"text of sixty million characters", "Name", QString(60'000'000, u'x')},
    };
    Database outside;
    ASSERT_TRUE(outside.open(file("Kurse.db"), Database::Mode::ReadOnly));
    outside.readAsOutsideData();
    auto rows = outside.select("SELECT Name FROM Schueler ORDER BY rowid");
    ASSERT_TRUE(rows.has_value()) << outside.errorMessage().toStdString();
    EXPECT_EQ(rows->text(1), QStringLiteral("Anna!"));
    // The connection that was not told to read outside data still gets the controls, so the file
    // itself is unchanged.
    EXPECT_EQ(db.select("SELECT Name FROM Schueler ORDER BY rowid")->text(1), withControls);
    for (const auto &c : pastTheLimit) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(db.insertRecord("Schueler", {{c.column, c.value}}));
        // One field that is too long refuses the whole select instead of being cut, and the
        // message names its column.
        EXPECT_FALSE(outside.select("SELECT Name, Bild FROM Schueler").has_value());
        EXPECT_EQ(outside.errorMessage(), QStringLiteral("Feld '%1' ist länger als %2 Zeichen.").arg(c.column, limit));
        // Removes the long row, so that each case fails for its own value and the select works
        // again in between.
        ASSERT_TRUE(db.execute("DELETE FROM Schueler WHERE rowid = ?", {db.lastInsertRowId()}));
        EXPECT_TRUE(outside.select("SELECT Name, Bild FROM Schueler").has_value()) << outside.errorMessage().toStdString();
    }
}

// A table made with a form the engine does not know (a generated column of a newer engine
// version) is named as what it is.
TEST_F(DatabaseTest, ATableTheEngineCannotReadIsNamed)
{
    ASSERT_TRUE(db.execute("CREATE TABLE Schueler (Name, Gross)"));
    // Lets the stored text of the table be changed directly, since the engine would refuse such a
    // CREATE TABLE itself.
    ASSERT_TRUE(db.execute("PRAGMA writable_schema = ON"));
    ASSERT_TRUE(db.execute("UPDATE sqlite_master SET sql = 'CREATE TABLE Schueler (Name, Gross TEXT GENERATED ALWAYS "
                           "AS (zeroblob(200000000)) VIRTUAL)' WHERE name = 'Schueler'"));
    // The open connection goes on with the table as it had read it before. Only a new one parses
    // the changed text, and there open() itself fails, not the first select.
    db.close();
    EXPECT_FALSE(db.open(file("Kurse.db"), Database::Mode::ReadOnly));
    // SQLite accepts several words as a type name, so TEXT GENERATED ALWAYS passes as one and the
    // syntax error falls on AS.
    EXPECT_EQ(db.errorMessage(), "Die Datenbank \"" + file("Kurse.db") + "\" kann nicht geöffnet werden: Die Tabelle "
                                 "'Schueler' ist in einer Form angelegt, die dieses Programm nicht lesen kann (etwa mit "
                                 "einer berechneten Spalte, die erst neuere Datenbankversionen kennen): near \"AS\": "
                                 "syntax error.");
}

} // namespace
