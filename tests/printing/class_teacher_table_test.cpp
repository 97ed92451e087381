/*
 * Checks the table of classes, form teachers and elective subjects, both as data and as drawn
 * pages. The data tests compare the rows of classTeacherTable() directly; the drawing tests record
 * the calls of UntVert and compare them with golden files. Courses added by a test reach both
 * through the school database and the shared context.
 */
#include "print_fixture.h"

#include "printing/class_teacher_table.h"

#include <gtest/gtest.h>

namespace {

class ClassTeacherTableTest : public PrintTest {
protected:
    QStringList table(double width = PageWidth)
    {
        return record([&](Drucken1::PageSurface &g) { Drucken::UntVert(g, run(), width, PageHeight); });
    }
};

TEST_F(ClassTeacherTableTest, ElectiveTableMatchesGolden)
{
    const QStringList calls = table();
    expectGolden(QStringLiteral("class_teacher_table"), calls);
    EXPECT_EQ(textsOf(calls).filter(QStringLiteral("\"Lehrer im Jahrgang: 4\"")).size(), 1);
}

TEST_F(ClassTeacherTableTest, CellsJoinTheTeachersOfEveryCourseOpenToTheClass)
{
    // The mask 1010 opens the course to the first and third class, so DEF joins ALB under 9a and
    // 9c but not under 9b.
    addCourse(50, QStringLiteral("Thr"), QStringLiteral("2"), QStringLiteral("DEF"), QStringLiteral("N"), QStringLiteral("1010"));
    const Drucken::ClassTeacherTable t = Drucken::classTeacherTable(school.db(), context);
    EXPECT_EQ(t.classNames, QStringList({"9a", "9b", "9c"}));
    EXPECT_EQ(t.formTeachers, QStringList({"ALB", "BRN", "CEL"}));
    ASSERT_EQ(t.subjectRows.size(), 3);   // Thr, Rob, Fkr in list order
    EXPECT_EQ(t.subjectRows[0], QStringList({"Thr", "ALB DEF", " ALB", "ALB DEF"}));
    EXPECT_EQ(t.subjectRows[1].value(0), QStringLiteral("Rob"));
    // The row ends after 9b, the last class with a teacher here, so rows can be shorter than the
    // list of classes.
    EXPECT_EQ(t.subjectRows[2], QStringList({"Fkr", "", " BRN"}));
}

TEST_F(ClassTeacherTableTest, ClassesFollowTheirIdNotTheirShortName)
{
    // Sorted by short name, 9z would come last; the unchanged id 'a' keeps it first.
    school.db().execute(QStringLiteral("UPDATE Klassen SET KlasseKurz = '9z' WHERE KlasseID = 'a'"));
    EXPECT_EQ(Drucken::classTeacherTable(school.db(), context).classNames, QStringList({"9z", "9b", "9c"}));
}

TEST_F(ClassTeacherTableTest, ManySubjectsContinueOnANewPageAndTheRightEdgeFollowsTheWidth)
{
    school.db().begin();
    for (int index = 0; index < 45; ++index) {
        const QString code = QStringLiteral("S%1").arg(index, 2, 10, QLatin1Char('0'));
        // The rows follow this list, so a new code has to be entered here as well as in a course.
        context.electiveCodes << code;
        addCourse(300 + index, code, QStringLiteral("1"), QStringLiteral("ALB"));
    }
    school.db().commit();
    const QStringList calls = table(700);
    expectGolden(QStringLiteral("class_teacher_table_pages"), calls);
    ASSERT_TRUE(calls.contains(QStringLiteral("page 2")));
    // One hit per code shows that the page break neither drops a subject nor draws it twice.
    for (int index = 0; index < 45; ++index)
        EXPECT_EQ(textsOf(calls).filter(QStringLiteral("\"S%1\"").arg(index, 2, 10, QLatin1Char('0'))).size(), 1) << index;
    EXPECT_TRUE(calls.contains(QStringLiteral("line 20 40 620 40 w0")));
}

} // namespace
