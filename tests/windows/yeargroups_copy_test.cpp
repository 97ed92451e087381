// Writing year groups into a database file of their own.

#include "yeargroups_school.h"

#include "core/schema.h"
#include "core/globals.h"
#include "platform/database.h"
#include "windows/start/start_year_group.h"
#include "windows/yeargroups/year_group_copy.h"

#include <QTemporaryDir>

using namespace yeargroups;

// Adds to the base school two year groups that test the selection by name: one whose name begins
// with "Jg 9" and one that begins with "XXX". The tests let CopyToDisk write the file and then
// read it back through copied(), over a connection of its own.
class YearGroupCopyTest : public YearGroupSchoolTest {
protected:
    YearGroupCopyTest()
    {
        addYearGroup(3, "Jg 9_x", 2016);
        addYearGroup(4, "XXX alt", 2010);
        school.insert("Schule", {{"SchuleNummer", 1}, {"Schule", "Nord"}});
        add.teacher({.number = 1, .code = "MEI"});
        // The first course added gets number 1, which the expectations on Kurse and KurseSch rely
        // on.
        const int course = addCourse("Jg 9", "2016-1", "N", "Deu");
        addCourse("Jg 10", "2015-1", "N", "Deu");
        addStudent(1, "Jg 9", "Adler");
        addStudent(2, "Jg 10", "Berg");
        addStudent(3, "Jg 9_x", "Cohn");
        assign(1, course, "Jg 9", "2016-1");
        addSupportNeed(1, "Jg 9", "2016-1", "Mat");
    }

    // The copy as the program opens it.
    QString copied(const QString &sql)
    {
        // Opened anew for each query and closed on return, so what is read is what was stored in
        // the file.
        platform::Database copy;
        EXPECT_TRUE(copy.open(target)) << copy.errorMessage().toStdString();
        auto rs = copy.select(sql);
        EXPECT_TRUE(rs.has_value()) << sql.toStdString() << ": " << copy.errorMessage().toStdString();
        QStringList all;
        // A failed select has already been recorded as a failure; the check of rs then ends the
        // loop at once and the answer is an empty string.
        for (; rs && !rs->eof(); rs->moveNext())
            all << rs->text(1);
        return all.join(QLatin1Char(','));
    }

    // Must stay declared before target, whose initializer asks dir for the path.
    QTemporaryDir dir;
    QString target = dir.filePath("Jahrgang.rbd");
};

TEST_F(YearGroupCopyTest, CopyHoldsExactlyThatYearGroup)
{
    // NotenSch has no Jahrgang column, so its rows can be told apart by student number alone:
    // student 1 is in "Jg 9" and student 2 in "Jg 10", and just the note "2" may arrive.
    school.db().execute("CREATE TABLE NotenSch (SchNummer Integer, Note VarChar)");
    school.db().insertRecord("NotenSch", {{"SchNummer", 1}, {"Note", "2"}});
    school.db().insertRecord("NotenSch", {{"SchNummer", 2}, {"Note", "4"}});

    ASSERT_TRUE(CopyToDisk(school.db(), target, "Jg 9", CopySelection::YearGroup));

    // The name is a prefix, but "_" in it stands for itself: "Jg 9_x" begins with "Jg 9" too.
    EXPECT_EQ(copied("SELECT Jahrgang FROM Jahrgaenge ORDER BY JahrgNummer"), "Jg 9,Jg 9_x");
    EXPECT_EQ(copied("SELECT Name FROM Schueler ORDER BY SchNummer"), "Adler,Cohn");
    EXPECT_EQ(copied("SELECT KlasseKurz FROM Klassen ORDER BY KlassNummer"), "9a,9b");
    EXPECT_EQ(copied("SELECT KursNummer FROM Kurse"), "1");
    EXPECT_EQ(copied("SELECT SchNummer FROM KurseSch"), "1");
    EXPECT_EQ(copied("SELECT Note FROM NotenSch"), "2");
    // The rows of Schule and Lehrer name no year group here and come along with the selection.
    EXPECT_EQ(copied("SELECT Schule FROM Schule"), "Nord");
    EXPECT_EQ(copied("SELECT LehrerKuerzel FROM Lehrer"), "MEI");
    // The table exists in the copy, or the select would fail, but the support need of student 1 is
    // not carried over.
    EXPECT_EQ(copied("SELECT COUNT(*) FROM Foerdern"), "0");
    EXPECT_EQ(copied("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index'"), "0");
    // The source is as it was, and the copy is no longer attached.
    EXPECT_EQ(rowCount("SELECT rowid FROM Schueler"), 3);
    // SQLite refuses a schema name that is already in use, so this succeeds only if the copy has
    // released "diskdb".
    EXPECT_TRUE(school.db().execute("ATTACH DATABASE ? AS diskdb", {dir.filePath("andere.rbd")}));
}

TEST_F(YearGroupCopyTest, WildcardsInTheNameStandForThemselves)
{
    // Read as a LIKE pattern, "Jg _" would match "Jg 9". Taken literally it matches none, and the
    // copy still succeeds, with the school's row and no year group.
    ASSERT_TRUE(CopyToDisk(school.db(), target, "Jg _", CopySelection::YearGroup));
    EXPECT_EQ(copied("SELECT COUNT(*) FROM Jahrgaenge"), "0");
    EXPECT_EQ(copied("SELECT COUNT(*) FROM Schule"), "1");
}

TEST_F(YearGroupCopyTest, OtherYearGroupsAndAllButTheArchive)
{
    ASSERT_TRUE(CopyToDisk(school.db(), target, "Jg 9", CopySelection::OtherYearGroups));
    // The prefix rule holds here in reverse: "Jg 9_x" counts as belonging to "Jg 9" and is left
    // out with it.
    EXPECT_EQ(copied("SELECT Jahrgang FROM Jahrgaenge ORDER BY JahrgNummer"), "Jg 10,XXX alt");
    EXPECT_EQ(copied("SELECT Name FROM Schueler"), "Berg");

    // A second path is needed because CopyToDisk refuses a file that exists.
    const QString second = dir.filePath("alle.rbd");
    ASSERT_TRUE(CopyToDisk(school.db(), second, "Jg 9", CopySelection::AllButXXX));
    target = second;
    EXPECT_EQ(copied("SELECT Jahrgang FROM Jahrgaenge ORDER BY JahrgNummer"), "Jg 9,Jg 10,Jg 9_x");
}

TEST_F(YearGroupCopyTest, TheCopyOpensAsTheProgramsDatabase)
{
    ASSERT_TRUE(CopyToDisk(school.db(), target, "Jg 10", CopySelection::YearGroup));
    platform::Database copy;
    ASSERT_TRUE(copy.open(target));
    for (const char *table : {"Schule", "Schueler", "Foerdern", "Faecher", "Lehrer", "Jahrgaenge", "Klassen", "Kurse", "KurseSch"})
        EXPECT_TRUE(copy.hasTable(QLatin1String(table))) << table;
    // The copy has to take new rows as well, not just be readable.
    EXPECT_TRUE(copy.insertRecord("Schueler", {{"SchNummer", 9}, {"Jahrgang", "Jg 10"}}));

    // Made the program's database, the copy lists exactly that year group.
    globalsModule::KurseDB = &copy;
    const auto listed = startwindow::yearGroupListRows();
    // Put back before the assertions: a failing ASSERT leaves the function, and the global would
    // go on pointing to the local copy.
    globalsModule::KurseDB = &school.db();
    ASSERT_TRUE(listed.has_value());
    ASSERT_EQ(listed->size(), 1);
    EXPECT_EQ(listed->first().name, "Jg 10");
    EXPECT_EQ(listed->first().startYear, "2015");
}

TEST_F(YearGroupCopyTest, AnExistingFileIsNotOverwritten)
{
    {
        // The block closes this database before CopyToDisk meets the file.
        platform::Database other;
        ASSERT_TRUE(other.create(target));
        other.execute("CREATE TABLE Eigen (x Integer)");
    }
    EXPECT_FALSE(CopyToDisk(school.db(), target, "Jg 9", CopySelection::YearGroup));
    // The table made above is still the sole entry, so the refused copy added nothing to the file.
    EXPECT_EQ(copied("SELECT name FROM sqlite_master"), "Eigen");
}
