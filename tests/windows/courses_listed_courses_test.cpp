// The course list of the assignment windows is read in parts; compared here with the list read
// as OrdneKurse2's texts "code KursNr" and split again, on the benchmark school with codes of
// two and four characters and a code without a subject added.

#include "core/course_lists.h"
#include "core/globals.h"
#include "core/name_lookups.h"
#include "core/working_context.h"
#include "support/school_database.h"
#include "support/school_fixture.h"
#include "support/scripted_dialogs.h"
#include "windows/courses/course_membership.h"

#include <gtest/gtest.h>

namespace {

using namespace globalsModule;

// Two ways of reading the same course list are compared field by field. This function builds the
// reference: OrdneKurse2 fills four parallel lists, and the combined text is cut apart at fixed
// positions. For "ZZZ 7" that gives the code "ZZZ" and the label "7", while the display name takes
// the text from position 3 and so has two spaces before the 7. The tests hold listedCourses
// against it, including the messages about missing subjects, and then check that the names do not
// change when another database becomes current.
QList<courseassignment::ListedCourse> listedAsTexts(platform::Database &db, const WorkingContext &context,
                                                    const QString &kind)
{
    QStringList numbers, kinds, texts, teachers;
    OrdneKurse2(db, context.yearGroup, context.halfYearKey, kind, context.subjectCodesOfKind(kind), 4, numbers, kinds,
                texts, teachers);
    const SubjectNames names;
    QList<courseassignment::ListedCourse> courses;
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        const QString code = texts[i].left(3);
        courses.append({numbers[i].toLongLong(), kinds[i], code, texts[i].mid(4), teachers[i],
                        names.name(code) + QLatin1Char(' ') + texts[i].mid(3)});
    }
    return courses;
}

class ListedCoursesTest : public ScriptedDialogsTest {
protected:
    fixture::School school{{.courseListContext = true}};
};

TEST_F(ListedCoursesTest, PartsGiveTheNamesOfTheSplitTexts)
{
    platform::Database &db = school.db();
    for (const char *code : {"S2", "S004", "ZZZ"}) {
        // The code's length keeps the numbers apart: S2 gets 1602, ZZZ 1603 and S004 1604, and the
        // second courses get 1612, 1613 and 1614. Codes of equal length would collide.
        db.insertRecord("Kurse", {{"KursNummer", 1600 + int(qstrlen(code))}, {"Jahrgang", Jhrg}, {"Stufe", stufe},
                                  {"KursArt", "N"}, {"FachKuerzel", code}, {"KursNr", "7"}, {"LehrerKuerzel", "ABC"}});
        db.insertRecord("Kurse", {{"KursNummer", 1610 + int(qstrlen(code))}, {"Jahrgang", Jhrg}, {"Stufe", stufe},
                                  {"KursArt", "N"}, {"FachKuerzel", code}, {"KursNr", "8"}, {"LehrerKuerzel", "ABC"}});
        // ZZZ is left without a subject record, so both ways of reading have a missing subject to
        // report.
        if (QByteArray(code) != "ZZZ")
            db.insertRecord("Faecher", {{"FachNummer", 90 + int(qstrlen(code))}, {"FachKuerzel", code},
                                        {"FachName", QStringLiteral("Fach ") + code}, {"Fachart", "N"}});
    }
    ASSERT_FALSE(db.error());
    WorkingContext context = WorkingContext::current();
    // Only courses whose code is in the context are listed, so the new codes are added to this
    // local copy.
    context.electiveCodes.append({"S2", "S004", "ZZZ"});
    const QString kind = QStringLiteral("N");
    const auto plain = listedAsTexts(db, context, kind);
    // Copied before the second reading, so that the messages of the two can be separated
    // afterwards.
    const QStringList plainMessages = dialogs.messages();
    const auto parts = courseassignment::listedCourses(db, context, kind);
    ASSERT_EQ(parts.size(), plain.size());
    // The school alone lists 300 courses, as the next test asserts, so a larger count shows that
    // added ones were really compared.
    ASSERT_GT(parts.size(), 300);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        EXPECT_EQ(parts[i].number, plain[i].number) << i;
        EXPECT_EQ(parts[i].kind, plain[i].kind) << i;
        EXPECT_EQ(parts[i].code, plain[i].code) << i;
        EXPECT_EQ(parts[i].label, plain[i].label) << i;
        EXPECT_EQ(parts[i].teacher, plain[i].teacher) << i;
        EXPECT_EQ(parts[i].displayName, plain[i].displayName) << i;
    }
    // The same missing subjects are reported as often.
    EXPECT_FALSE(plainMessages.isEmpty());
    EXPECT_EQ(dialogs.messages().mid(plainMessages.size()), plainMessages);
}

// The window's database names the courses, also when another one is current.
TEST_F(ListedCoursesTest, SubjectNamesComeFromTheWindowsDatabase)
{
    platform::Database &db = school.db();
    WorkingContext context = WorkingContext::current();
    const QString kind = QStringLiteral("N");
    const auto before = courseassignment::listedCourses(db, context, kind);
    // Guards against the loop below passing on two empty lists.
    ASSERT_EQ(before.size(), 300);
    SchoolDatabase current;   // now the program's current database, without subjects
    const auto after = courseassignment::listedCourses(db, context, kind);
    ASSERT_EQ(after.size(), before.size());
    for (qsizetype i = 0; i < after.size(); ++i)
        EXPECT_EQ(after[i].displayName, before[i].displayName) << i;
    // Equal names could still both be empty; the prefix shows that real subject names were found.
    EXPECT_TRUE(after[0].displayName.startsWith(QStringLiteral("Fach "))) << after[0].displayName.toStdString();
    // A lookup in the new database, which has no subjects, would have reported them as missing.
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

} // namespace
