// The print window's student filters: a student's gender is that of the first row of his
// number, whatever order the rows are read in; the course filter keeps members of one or of
// every chosen course.

#include "core/schema.h"
#include "platform/database.h"
#include "windows/print/student_filters.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class StudentFiltersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.create(dir.filePath("Kurse.db")) && schema::createSchema(db));
        // 3 has a second row of the other gender, added after a row of 4; 5 has no row.
        const QList<std::pair<int, const char *>> rows = {{1, "m"}, {2, "W"}, {3, "M"}, {4, "w"}, {3, "W"}};
        for (const auto &[number, gender] : rows)
            ASSERT_TRUE(db.insertRecord("Schueler", {{"SchNummer", number}, {"Geschl", gender}, {"Jahrgang", "9"}}));
        // 2's membership of 10 is stored twice: it is still one of two courses.
        for (const auto &[student, course] : QList<std::pair<int, int>>{{1, 10}, {1, 11}, {2, 10}, {2, 10}, {3, 11}, {5, 10}})
            ASSERT_TRUE(db.insertRecord("KurseSch", {{"SchNummer", student}, {"KursNummer", course}, {"Stufe", "1"}}));
    }

    QList<bool> kept(const studentfilters::Choice &choice) { return studentfilters::kept(db, {1, 2, 3, 4, 5, 3}, choice); }

    QTemporaryDir dir;
    platform::Database db;
};

TEST_F(StudentFiltersTest, GenderOfTheFirstRowAndCoursesOfOneOrEvery)
{
    const struct {
        studentfilters::Choice choice;
        QList<bool> kept;
    } cases[] = {
        {{.male = true}, {true, false, true, false, true, true}},
        {{.female = true}, {false, true, false, true, true, false}},
        {{.byCourse = true, .courses = {10, 11}}, {true, true, true, false, true, true}},
        {{.byCourse = true, .all = true, .courses = {10, 11}}, {true, false, false, false, false, false}},
        {{.male = true, .byCourse = true, .courses = {10}}, {true, false, false, false, true, false}},
        {{.byCourse = true}, {true, true, true, true, true, true}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(kept(c.choice), c.kept);
}

} // namespace
