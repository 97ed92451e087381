// Every writing block is all or nothing: each of its row changes fails in turn, and after each
// failure the block has reported it and nothing of the block remains.

#include "students_school.h"
#include "support/failing_changes.h"

#include "core/class_mask.h"
#include "core/schema.h"
#include "settings/subject_lists.h"
#include "windows/start/start_subject_lists.h"
#include "windows/students/note_text_removal.h"
#include "windows/students/student_saving.h"

#include <QTemporaryDir>

using namespace studentrecords;

namespace {

// Each test hands one writing block to failEachChange and compares the returned count with the row
// changes expected from the rows set up here, so a block that starts writing more or fewer rows
// fails its test too.
class WritingBlocksTest : public StudentSchoolTest {
protected:
    // Each student gets one student row, one course assignment and one support subject. The
    // expected counts below are built on these rows, so adding one here can shift several of them.
    WritingBlocksTest()
    {
        addStudent({.number = 1, .name = "Adler", .firstName = "Tom", .notes = "LRS, Brille"});
        addStudent({.number = 2, .name = "Berg", .firstName = "Ida", .notes = "lrs"});
        assign(1, addCourse("N", "Mus"), "N");
        assign(2, addCourse("N", "Kun"), "N");
        addSupportSubject(1, "Deu", "MEI");
        addSupportSubject(2, "Mat", "KRA");
    }

    // The block answers true for success. It runs more than once, so it must attempt the same
    // writes on every run.
    int failEachChange(const std::function<bool()> &block) { return failEachChangeInTurn(school.db(), dialogs, block); }

    // For a block that answers nothing: true when it showed no message.
    std::function<bool()> quietly(const std::function<void()> &block)
    {
        // The block is copied into the closure, as the returned function outlives the parameter.
        // Counting from before the call keeps messages of earlier failing runs out of the answer.
        return [this, block] {
            const qsizetype before = dialogs.messages().size();
            block();
            return dialogs.messages().size() == before;
        };
    }

    static PersonalData form()
    {
        PersonalData data;
        data.name = QStringLiteral("Neu");
        data.firstName = QStringLiteral("Nina");
        return data;
    }
};

TEST_F(WritingBlocksTest, SavingANewStudent)
{
    EXPECT_EQ(failEachChange([this] { return saveStudent(school.db(), form(), QString(), "9a").has_value(); }), 1);
}

TEST_F(WritingBlocksTest, SavingAShownStudent)
{
    // The number "2" picks the existing Berg, where the empty string above stands for a new
    // student.
    EXPECT_EQ(failEachChange([this] { return saveStudent(school.db(), form(), "2", "9a").has_value(); }), 1);
}

TEST_F(WritingBlocksTest, SavingSupportSubjects)
{
    std::array<SupportSubject, SupportSubjectRows> rows{};
    rows[0] = {QStringLiteral("Eng"), QStringLiteral("OLS")};
    // Row 1 stays blank and adds nothing, while a subject without a second value still counts: 2
    // students x (1 removed + 2 added) = 6.
    rows[2] = {QStringLiteral("Kun"), QString()};
    // Per student: the old subject goes, two new ones come.
    EXPECT_EQ(failEachChange([&] { return saveSupportSubjects(school.db(), {1, 2}, rows, "9a", "2016-1"); }), 6);
}

TEST_F(WritingBlocksTest, DeletingStudents)
{
    // Three rows go per student: the student, the course assignment and the support subject, so 2
    // x 3 = 6.
    EXPECT_EQ(failEachChange([this] { return deleteStudents(school.db(), {1, 2}); }), 6);
}

TEST_F(WritingBlocksTest, RemovingATextFromEveryNote)
{
    // Both "LRS, Brille" and "lrs" are changed, so the match ignores case. A negative result means
    // failure.
    EXPECT_EQ(failEachChange([this] { return removeTextFromNotes(school.db(), "9a", "LRS") >= 0; }), 2);
}

TEST_F(WritingBlocksTest, LoadingSubjectListsWritesBackATrailingComma)
{
    // Both lists end in a comma, which gives the two changes expected below.
    ASSERT_TRUE(school.db().execute("UPDATE Jahrgaenge SET JahrgFaecherN = 'Deu,Mat,', JahrgFaecherF = 'Eng,'"));
    EXPECT_EQ(failEachChange(quietly([this] {
                  // The row is read inside the block, so each run starts from the stored text. A
                  // failed ASSERT leaves only this lambda.
                  const auto row = school.db().select("SELECT rowid, * FROM Jahrgaenge WHERE Jahrgang = '9a'");
                  ASSERT_TRUE(row && !row->eof());
                  DateiverwaltungUa::Fachfolgen(*row);
              })),
              2);
}

TEST_F(WritingBlocksTest, SavingSubjectLists)
{
    EXPECT_EQ(failEachChange([] { return startwindow::saveSubjectLists(1, "Deu,Mat", "Eng", 1); }), 2);
}

TEST_F(WritingBlocksTest, StoringACoursesClassMask)
{
    EXPECT_EQ(failEachChange(quietly([] { globalsModule::KlassEintragen(1); })), 1);
}

TEST_F(WritingBlocksTest, StartUpCleanUp)
{
    add.assignment({.yearGroup = "9a", .student = 1, .course = 9, .kind = ""});
    add.assignment({.yearGroup = "9a", .student = 1, .course = 9});   // no kind: NULL
    addSupportSubject(1, "D", "ALT");
    addSupportSubject(2, "M", "ALT");
    // Two assignments with an empty or NULL kind and two "ALT" subjects make 4; the constructor's
    // own rows are not touched.
    EXPECT_EQ(failEachChange([this] { return schema::runStartupCleanup(school.db()); }), 4);
}

// The schema's statements create tables and indexes, which no trigger sees: each fails in turn
// on a name already taken, and nothing of the schema remains.
TEST(SchemaCreation, EachStatementFailsInTurnAndNothingRemains)
{
    platform::ScriptedDialogService dialogs;
    const QStringList names{"Schueler", "Faecher", "Foerdern", "Lehrer", "Jahrgaenge", "Klassen", "Kurse", "KurseSch",
                            "Schuelerindex", "Kurseindex", "KurseSchindex"};
    for (const QString &taken : names) {
        SCOPED_TRACE(taken.toStdString());
        // Declared before the database, so the database is destroyed before its directory is
        // removed.
        QTemporaryDir dir;
        platform::Database db;
        ASSERT_TRUE(db.create(dir.filePath("Velorin.rbd")));
        // SQLite keeps tables, indexes and views in one namespace, so a view blocks either kind of
        // CREATE without adding rows.
        ASSERT_TRUE(db.execute("CREATE VIEW \"" + taken + "\" AS SELECT 1"));
        EXPECT_FALSE(schema::createSchema(db));
        EXPECT_EQ(contentsOf(db), "");
        const auto objects = db.select("SELECT name FROM sqlite_master");
        ASSERT_TRUE(objects);
        // The one object left is the view itself.
        EXPECT_EQ(objects->rowCount(), 1);
    }
    // One message per attempt: 8 tables and 3 indexes give 11.
    EXPECT_EQ(dialogs.messages().filter("Datenbankfehler: ").size(), names.size());
}

} // namespace
