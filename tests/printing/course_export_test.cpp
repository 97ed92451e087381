/*
 * Checks the export of courses to text files: their content, their names and what happens when one
 * can't be written. exportCourses() takes course numbers and a folder and returns the written
 * paths and the failed names. exportToChosenFolder() wraps it with a folder dialog and a message,
 * which the fixture's scripted dialogs stand in for. Files land in a temporary folder that is new
 * for each test, so names from one test can't clash with those of another.
 */
#include "print_fixture.h"

#include "platform/text_files.h"
#include "printing/course_export.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class CourseExportTest : public PrintTest {
protected:
    QTemporaryDir folder;
};

TEST_F(CourseExportTest, OneFilePerCourseWithHeaderAndSortedMembers)
{
    // Number 999 belongs to no course and is passed over: three numbers give two files and no
    // failure.
    const Drucken::CourseExportResult result = Drucken::exportCourses(school.db(), context, {10, 999, 11}, folder.path());
    ASSERT_EQ(result.written.size(), 2);
    EXPECT_TRUE(result.failed.isEmpty());
    EXPECT_EQ(QFileInfo(result.written.at(0)).fileName(), QStringLiteral("2016-1  Thr1(ALB).txt"));
    const QString text = platform::readTextFile(result.written.at(0)).value_or(QString());
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One header and the six members of course 10; SkipEmptyParts drops the empty piece behind the
    // last line break.
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines.at(0), QStringLiteral("2016-1;;Theater 1;Frau Albers"));
    EXPECT_EQ(lines.at(1), QStringLiteral("Adam, Anna;;;;;;;;;;;;;;;;;"));
    // With Ä read as a plain A, Äbel would stand before Adam, since b precedes d. The expected
    // order is the other way round.
    EXPECT_EQ(lines.at(2), QStringLiteral("Äbel, Ömer;;;;;;;;;;;;;;;;;"));
    // 17 semicolons make 18 fields: the name and 17 empty ones.
    EXPECT_EQ(lines.at(1).count(QLatin1Char(';')), 17);
}

TEST_F(CourseExportTest, FileNamesAreSafeAndStayInTheFolder)
{
    struct Case {
        QString subject, label, teacher, name;
    };
    // Slash, colon and asterisk become underscores, while dots stay: "../../x" turns into
    // ".._.._x", which is a single name and no longer a path. An empty label adds nothing between
    // subject and teacher.
    const QList<Case> cases = {
        {"Thr", "", "ALB", "2016-1  Thr(ALB).txt"},
        {"Thr", "../../x", "ALB", "2016-1  Thr.._.._x(ALB).txt"},
        {"M:t", "1/2", "A*B", "2016-1  M_t1_2(A_B).txt"},
    };
    for (const Case &c : cases) {
        printdata::Course course;
        course.subject = c.subject;
        course.label = c.label;
        course.teacher = c.teacher;
        EXPECT_EQ(Drucken::courseExportFileName(QStringLiteral("2016-1"), course), c.name);
    }
    // Whatever the parts, the file lies directly in the chosen folder.
    printdata::Course dots;
    dots.label = QStringLiteral("/../..");
    const QString path = QDir(folder.path()).filePath(Drucken::courseExportFileName(QStringLiteral(".."), dots));
    // absolutePath() drops the last component, so a slash left in the name would show up as an
    // extra folder level.
    EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(folder.path()).absolutePath());
}

TEST_F(CourseExportTest, SameNameTwiceInOneRunKeepsBothFiles)
{
    // Course 60 has the subject, label and teacher of course 10 and so gets the same file name.
    // The second file takes " (2)" before its extension instead of overwriting the first.
    addCourse(60, QStringLiteral("Thr"), QStringLiteral("1"), QStringLiteral("ALB"));
    const Drucken::CourseExportResult result = Drucken::exportCourses(school.db(), context, {10, 60}, folder.path());
    ASSERT_EQ(result.written.size(), 2);
    EXPECT_EQ(QFileInfo(result.written.at(1)).fileName(), QStringLiteral("2016-1  Thr1(ALB) (2).txt"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 2);
}

TEST_F(CourseExportTest, AFailedFileIsReportedAndTheOthersAreWritten)
{
    // A folder in the way of the first file's name.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("2016-1  Thr1(ALB).txt")));
    const Drucken::CourseExportResult result = Drucken::exportCourses(school.db(), context, {10, 11}, folder.path());
    // The failed list holds bare file names, whereas the written list holds paths that can be
    // opened.
    EXPECT_EQ(result.failed, QStringList({"2016-1  Thr1(ALB).txt"}));
    ASSERT_EQ(result.written.size(), 1);
    EXPECT_EQ(QFileInfo(result.written.at(0)).fileName(), QStringLiteral("2016-1  Fkr2(BRN).txt"));
}

TEST_F(CourseExportTest, AtMostFortyFourStudentLines)
{
    const Drucken::CourseExportResult result = Drucken::exportCourses(school.db(), context, {30}, folder.path());
    ASSERT_EQ(result.written.size(), 1);
    // Course 30 has 60 members; 44 of them and the header make 45 lines.
    EXPECT_EQ(platform::readTextFile(result.written.at(0))->split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(), 45);
    EXPECT_EQ(Drucken::HoleFach(school.db(), 30), QStringLiteral("Rob"));
    EXPECT_EQ(Drucken::HoleFach(school.db(), 31), QString());
}

TEST_F(CourseExportTest, TheCommandAsksForTheFolderAndNamesFailedFiles)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("2016-1  Thr1(ALB).txt")));
    // The answer must be set before the call, because the export asks for the folder while it
    // runs.
    dialogs.answer(folder.path());
    Drucken::exportToChosenFolder(school.db(), context, {10, 11});
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().at(0).contains(QStringLiteral("2016-1  Thr1(ALB).txt")));
    EXPECT_TRUE(QFile::exists(QDir(folder.path()).filePath(QStringLiteral("2016-1  Fkr2(BRN).txt"))));

    dialogs.answer(QString());   // cancelled
    Drucken::exportToChosenFolder(school.db(), context, {30});
    // This is the name course 30 would get, so its absence shows that a cancelled dialog writes
    // nothing there.
    EXPECT_FALSE(QFile::exists(QDir(folder.path()).filePath(QStringLiteral("2016-1  Rob2(CEL).txt"))));
}

} // namespace
