// The report-remark sentences, their file names and the export of one file per student.

#include "support/checks_school.h"

#include "checks/report_remarks.h"
#include "support/qt_printing.h"
#include "platform/text_files.h"

#include <QDir>

namespace {

using reportremarks::Options;

// Checks the remark sentence, the file name and then the export that combines them. exportRemarks
// takes student and course numbers, looks up the matching assignments in the database and writes
// one sentence into one file for each student who has any. The two builders need no records and
// are tested with plain values; the export test stores courses, students and assignments first.
// The class adds nothing to the shared school fixture.
class ReportRemarksTest : public ChecksSchoolTest {};

TEST_F(ReportRemarksTest, Sentences)
{
    struct Case {
        QStringList names;
        int area;
        Options options;
        const char *expected;
    };
    // Empty names are dropped before counting, so {"", "Chor"} takes the singular and two empty
    // names give no sentence. The first name alone decides on "Forscherkurs": "Fk:" in front
    // changes the wording for the whole list, while a later "fk:" is merely stripped. The project
    // week counts in area 1 only, keeps the singular "am Projekt" for two names and leaves "Fk:"
    // in place.
    const Case cases[] = {
        {{"Theater"}, 1, {}, "Anna hat am Neigungskurs 'Theater' teilgenommen."},
        {{"Theater", "Chor"}, 1, {}, "Anna hat an den Neigungskursen 'Theater' und 'Chor' teilgenommen."},
        {{"Theater", "Chor", "Kunst"}, 1, {}, "Anna hat an den Neigungskursen 'Theater' und 'Chor' und 'Kunst' teilgenommen."},
        {{"Theater", "Chor"}, 1, {.commitment = true},
         "Anna hat an den Neigungskursen 'Theater' mit Engagement und 'Chor' mit Engagement teilgenommen."},
        {{"Zirkus", "Film"}, 1, {.projectWeek = true}, "Anna hat in der Projektwoche am Projekt 'Zirkus' und 'Film' teilgenommen."},
        {{"Deutsch", "Mathematik"}, 2, {.projectWeek = true},
         "Anna hat an den Förderkursen 'Deutsch' und 'Mathematik' teilgenommen."},
        {{"Fk: Robotik "}, 1, {}, "Anna hat am Forscherkurs 'Robotik' teilgenommen."},
        {{"Fk: Robotik", "Theater"}, 1, {}, "Anna hat an den Forscherkursen 'Robotik' und 'Theater' teilgenommen."},
        {{"Theater", "fk:Robotik"}, 1, {}, "Anna hat an den Neigungskursen 'Theater' und 'Robotik' teilgenommen."},
        {{"Fk: Robotik"}, 1, {.projectWeek = true}, "Anna hat in der Projektwoche am Projekt 'Fk: Robotik' teilgenommen."},
        {{"", "Chor"}, 1, {}, "Anna hat am Neigungskurs 'Chor' teilgenommen."},
        {{"", ""}, 1, {}, ""},
        {{"Rock 'n' Roll"}, 1, {}, "Anna hat am Neigungskurs 'Rock 'n' Roll' teilgenommen."},
    };
    for (const Case &c : cases)
        EXPECT_EQ(reportremarks::remarkSentence("Anna", c.names, c.area, c.options), c.expected) << c.names.join("/").toStdString();
}

// Spaces and dots are dropped and "/" becomes "_", so "../Öz/" ends as "_Öz_". The project week
// changes the prefix in area 1 but not in area 2.
TEST_F(ReportRemarksTest, FileNames)
{
    EXPECT_EQ(reportremarks::fileName("von der Heide", "Anna M.", 1, {}), "Neig vonderHeideAnnaM.txt");
    EXPECT_EQ(reportremarks::fileName("Berg", "Anna", 1, {.projectWeek = true}), "Prowo BergAnna.txt");
    EXPECT_EQ(reportremarks::fileName("Berg", "Anna", 2, {.projectWeek = true}), "Foerd BergAnna.txt");
    EXPECT_EQ(reportremarks::fileName("../Öz/", "Ali", 1, {}), "Neig _Öz_Ali.txt");
}

TEST_F(ReportRemarksTest, OneFilePerStudentWithASelectedCourse)
{
    addCourse({.number = 1, .subject = "Kun"});
    addCourse({.number = 2, .subject = "Mus"});
    addCourse({.number = 3, .subject = "Inf"});
    addCourse({.number = 4, .kind = "F", .subject = "Deu"});
    addStudent({.number = 1, .name = "Berg", .firstName = "Anna"});
    addStudent({.number = 2, .name = "Berg", .firstName = "Anna", .schoolClass = "9b"});   // same name: own file
    addStudent({.number = 3, .name = "Ott", .firstName = "Otto"});                         // no selected course
    addStudent({.number = 4, .name = "Zorn", .firstName = "Ute"});
    // Student 1 has two matching courses and one of kind F. Course 4 is in the selection below,
    // yet its kind differs from that of the working area and it must not appear in the sentence.
    assign(1, 1);
    assign(1, 2);
    assign(1, 4, "F");   // another kind
    assign(2, 2);
    assign(3, 3);
    assign(4, 1, "N", "2015-2");   // another half-year

    const QStringList written =
        reportremarks::exportRemarks(school.db(), context, {1, 2, 3, 4}, {2, 1, 4}, target.path(), {});
    // Students 3 and 4 get no file, and no message says so. The second Anna Berg gets "(2)", so
    // the first one's file is not overwritten.
    EXPECT_EQ(QDir(target.path()).entryList(QDir::Files, QDir::Name),
              QStringList({"Neig BergAnna (2).txt", "Neig BergAnna.txt"}));
    EXPECT_EQ(platform::readBinaryFile(target.filePath("Neig BergAnna.txt")),
              QByteArray("Anna hat an den Neigungskursen 'Kunst' und 'Musik' teilgenommen.\r"));
    EXPECT_EQ(platform::readBinaryFile(target.filePath("Neig BergAnna (2).txt")),
              QByteArray("Anna hat am Neigungskurs 'Musik' teilgenommen.\r"));
    EXPECT_EQ(written.size(), 2);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

} // namespace
