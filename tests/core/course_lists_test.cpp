/*
 * Checks how courses are picked, ordered and named for the program's lists: the courses of a year
 * group in the order of its subject list, the courses of one student, and the member counts. SetUp
 * chooses a context in the globals, fills the subject lists and stores courses whose database
 * order differs from the subject order. The functions answer in parallel lists, where the entries
 * at one position describe the same course. Names are looked up in the subject table, and a code
 * not found there goes to the dialogs, so the tests compare the messages as well.
 */
#include "core/course_lists.h"

#include "core/context_rules.h"
#include "support/school_rows.h"
#include "support/scripted_dialogs.h"

namespace {

class CourseLists : public ScriptedDialogsTest {
protected:
    void SetUp() override
    {
        globalsModule::selectYearGroup(QStringLiteral("Jg 9"), 2016, 1);
        globalsModule::selectWorkingArea(1);
        // Kun comes before Mus here while the first Mus course is stored before Kun, so a result
        // in plain database order would be noticed.
        setList(globalsModule::faechernamNgk, globalsModule::FachanzahlNgk, {"Kun", "Mus", "Spo"});
        setList(globalsModule::faechernamFoe, globalsModule::FachanzahlFoe, {"Deu"});
        rows.subject(1, QStringLiteral("Mus"), QStringLiteral("Musik"), QStringLiteral("N"));
        rows.subject(2, QStringLiteral("Kun"), QStringLiteral("Bildende Kunst"), QStringLiteral("N"));
        rows.subject(3, QStringLiteral("Deu"), QStringLiteral("Deutsch"), QStringLiteral("F"));
        rows.subject(4, QStringLiteral("Spo"), QStringLiteral("Sport"), QStringLiteral("N"));
        // In database order: Mus 1, Kun A, Mus 2 (created after Kun), a support course,
        // one of another half-year and one whose code is not in the list.
        rows.course(11, QStringLiteral("Mus"), QStringLiteral("1"), QStringLiteral("N"), QStringLiteral("MEY"));
        rows.course(12, QStringLiteral("Kun"), QStringLiteral("A"), QStringLiteral("N"), QStringLiteral("SCH"));
        rows.course(10, QStringLiteral("Mus"), QStringLiteral("2"), QStringLiteral("N"), QStringLiteral("ABE"));
        rows.course(13, QStringLiteral("Deu"), QStringLiteral("1"), QStringLiteral("F"), QStringLiteral("MEY"));
        rows.course(14, QStringLiteral("Mus"), QStringLiteral("3"), QStringLiteral("N"), QStringLiteral("MEY"),
                    QStringLiteral("2016-2"));
        rows.course(15, QStringLiteral("Che"), QStringLiteral("1"), QStringLiteral("N"), QStringLiteral("XYZ"));
        // The blank at the end makes this code differ from "Spo" in the list, so the course is not
        // listed, and no subject name is found for it either.
        rows.course(16, QStringLiteral("Spo "), QStringLiteral("1"), QStringLiteral("N"), QStringLiteral("XYZ"));
    }

    // Writes from index 1 by position, so the list must already have room for codes.size() + 1
    // entries. Entries above the new count stay as they were; readers have to stop at the count.
    static void setList(QStringList &list, int &count, const QStringList &codes)
    {
        for (int i = 0; i < codes.size(); ++i)
            list[i + 1] = codes.at(i);
        count = int(codes.size());
    }

    struct Listed {
        QStringList numbers, kinds, names, teachers;
    };
    // Passes neither kind nor subject list, so OrdneKurse2 takes both from the selected working
    // area.
    static Listed ordered(int naming)
    {
        Listed l;
        globalsModule::OrdneKurse2(naming, l.numbers, l.kinds, l.names, l.teachers);
        return l;
    }

    SchoolDatabase school;
    SchoolRows rows{school};
};

TEST_F(CourseLists, CoursesComeGroupedInTheOrderOfTheSubjectList)
{
    // The code matches "Mus" in spite of its letter case but is shown as stored. Within a subject
    // the database order holds, not the course number: 11 comes before 10, and 17, stored last,
    // comes last.
    rows.course(17, QStringLiteral("mUS"), QStringLiteral("4"), QStringLiteral("N"), QStringLiteral("KLE"));
    const Listed l = ordered(4);
    EXPECT_EQ(l.numbers, QStringList({"12", "11", "10", "17"}));
    EXPECT_EQ(l.kinds, QStringList({"N", "N", "N", "N"}));
    EXPECT_EQ(l.names, QStringList({"Kun A", "Mus 1", "Mus 2", "mUS 4"}));
    EXPECT_EQ(l.teachers, QStringList({"SCH", "MEY", "ABE", "KLE"}));
}

TEST_F(CourseLists, NamingModes)
{
    // Modes 3 and 4 show the subject code and modes 2 and 5 the full subject name. The check for
    // no messages has to come before modes 2 and 5, because those report the unknown codes.
    EXPECT_EQ(ordered(3).names, QStringList({"Kun A", "Mus 1", "Mus 2"}));
    EXPECT_EQ(ordered(4).names, QStringList({"Kun A", "Mus 1", "Mus 2"}));
    EXPECT_TRUE(dialogs.messages().isEmpty());   // these modes look no subject up
    EXPECT_EQ(ordered(2).names, QStringList({"Bildende Kunst A", "Musik 1", "Musik 2"}));
    EXPECT_EQ(ordered(5).names, QStringList({"Bildende Kunst A", "Musik 1", "Musik 2"}));
}

// The subject modes name every selected course, also those the subject list leaves out:
// "Che" and "Spo " have no subject and are reported, once per course and call.
TEST_F(CourseLists, UnknownSubjectsAreReportedForEverySelectedCourse)
{
    const QString che = QStringLiteral("Datenfehler\n\nKonnte den Fachnamen zu 'Che' nicht finden.");
    const QString spo = QStringLiteral("Datenfehler\n\nKonnte den Fachnamen zu 'Spo ' nicht finden.");
    ordered(2);
    EXPECT_EQ(dialogs.messages(), QStringList({che, spo}));

    // Listed twice, the course comes twice, but it is still named (and reported) once.
    globalsModule::faechernamNgk[4] = QStringLiteral("Che");
    // Both spellings match course 15, so it is listed once for each of them.
    globalsModule::faechernamNgk[5] = QStringLiteral("che");
    globalsModule::FachanzahlNgk = 5;
    const Listed l = ordered(5);
    // The first three names are Kun A, Mus 1 and Mus 2; the two entries for Che follow them.
    EXPECT_EQ(l.names.mid(3), QStringList({"Che 1", "Che 1"}));
    EXPECT_EQ(dialogs.messages(), QStringList({che, spo, che, spo}));
}

TEST_F(CourseLists, TheKindAndItsListMayComeFromTheCaller)
{
    // The area alone switches both the kind and its list to the support courses.
    globalsModule::selectWorkingArea(2);
    Listed l = ordered(2);
    EXPECT_EQ(l.numbers, QStringList({"13"}));
    EXPECT_EQ(l.names, QStringList({"Deutsch 1"}));

    Listed fromCaller;
    // The area is still the support one, so only the kind and the list passed here can bring up
    // the Mus courses.
    globalsModule::OrdneKurse2(4, fromCaller.numbers, fromCaller.kinds, fromCaller.names, fromCaller.teachers,
                               QStringLiteral("N"), {QStringLiteral("Mus")});
    EXPECT_EQ(fromCaller.numbers, QStringList({"11", "10"}));
}

// A list of another database than the current one names its courses from its own subjects.
TEST_F(CourseLists, SubjectNamesComeFromTheListsDatabase)
{
    // The reference to the first database is taken before another becomes the current one, so the
    // calls below can still name it.
    platform::Database &listed = school.db();
    const QString yearGroup = globalsModule::Jhrg;
    const QString halfYear = globalsModule::stufe;
    SchoolDatabase current;   // now the program's current database, with other names
    SchoolRows other{current};
    other.subject(1, QStringLiteral("Mus"), QStringLiteral("Musik anders"), QStringLiteral("N"));
    // This must hold for the test to mean anything: if the current database were still the listed
    // one, names taken from the wrong place would look right.
    ASSERT_EQ(globalsModule::KurseDB, &current.db());
    QStringList numbers, kinds, names, teachers;
    globalsModule::OrdneKurse2(listed, yearGroup, halfYear, QStringLiteral("N"),
                               {QStringLiteral("Kun"), QStringLiteral("Mus")}, 2, numbers, kinds, names, teachers);
    EXPECT_EQ(names, QStringList({"Bildende Kunst A", "Musik 1", "Musik 2"}));
    const QList<globalsModule::CourseOfList> parts = globalsModule::coursesOfList(
        listed, yearGroup, halfYear, QStringLiteral("N"), {QStringLiteral("Mus")});
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[0].subjectName, std::optional<QString>(QStringLiteral("Musik")));
    // Only "Che" and "Spo " are missing, in the list's database.
    EXPECT_EQ(dialogs.messages().size(), 2);
}

TEST_F(CourseLists, EmptySubjectListListsNothing)
{
    // The codes are still in the list, but with a count of 0 none of them is used.
    globalsModule::FachanzahlNgk = 0;
    EXPECT_TRUE(ordered(4).numbers.isEmpty());
}

TEST_F(CourseLists, StudentsCoursesOfTheCurrentKind)
{
    // Course 15 is assigned before 10, and the answer keeps that order; the subject list neither
    // sorts nor filters a student's courses.
    rows.assignment(1, 15);
    rows.assignment(1, 13, QStringLiteral("F"));
    rows.assignment(1, 10);
    rows.assignment(1, 99);   // a course that no longer exists
    rows.assignment(1, 14, QStringLiteral("N"), QStringLiteral("2016-2"));
    // Gives the code of course 15 a subject, so the course is named "Chemie 1" and not by its
    // code.
    rows.subject(5, QStringLiteral("Che"), QStringLiteral("Chemie"), QStringLiteral("N"));

    // The last list starts with an entry to show that the call clears it.
    QStringList numbers, kinds, names, teachers, unused{QStringLiteral("x")};
    globalsModule::KurseSch(1, numbers, kinds, names, teachers, unused);
    EXPECT_EQ(numbers, QStringList({"15", "10"}));   // not in the subject list, still listed
    EXPECT_EQ(names, QStringList({"Chemie 1", "Musik 2"}));
    EXPECT_EQ(teachers, QStringList({"XYZ", "ABE"}));
    EXPECT_TRUE(unused.isEmpty());

    globalsModule::KurseSch(1, numbers, kinds, names, teachers, unused, QStringLiteral("F"));
    EXPECT_EQ(numbers, QStringList({"13"}));

    // A student without courses yields one entry with the kind and otherwise empty texts, not
    // empty lists. Callers cannot tell from the size that there is no course. The result of the
    // earlier call is replaced, not added to.
    globalsModule::KurseSch(2, numbers, kinds, names, teachers, unused);
    EXPECT_EQ(numbers, QStringList({QString()}));
    EXPECT_EQ(kinds, QStringList({"N"}));
    EXPECT_EQ(names, QStringList({QString()}));
    EXPECT_EQ(teachers, QStringList({QString()}));
}

// Every assigned course of either kind is named, so its unknown subject is reported even
// when the course is not of the kind listed; an assignment whose course is gone reports nothing.
TEST_F(CourseLists, UnknownSubjectsOfAStudentsCoursesAreReportedForEitherKind)
{
    // The call below lists kind N, so Lat is left out of the result, yet its missing subject is
    // reported, and first, because its assignment was stored first.
    rows.course(18, QStringLiteral("Lat"), QStringLiteral("1"), QStringLiteral("F"), QStringLiteral("MEY"));
    rows.assignment(1, 18, QStringLiteral("F"));
    rows.assignment(1, 15);
    rows.assignment(1, 99);

    QStringList numbers, kinds, names, teachers, unused;
    globalsModule::KurseSch(1, numbers, kinds, names, teachers, unused);
    EXPECT_EQ(numbers, QStringList({"15"}));
    EXPECT_EQ(names, QStringList({"Che 1"}));
    EXPECT_EQ(dialogs.messages(), QStringList({"Datenfehler\n\nKonnte den Fachnamen zu 'Lat' nicht finden.",
                                               "Datenfehler\n\nKonnte den Fachnamen zu 'Che' nicht finden."}));
}

TEST_F(CourseLists, MembersOfACourseInTheCurrentHalfYear)
{
    rows.assignment(1, 11);
    rows.assignment(2, 11);
    // An assignment of the other half-year does not count as a member.
    rows.assignment(3, 11, QStringLiteral("N"), QStringLiteral("2016-2"));
    EXPECT_EQ(globalsModule::schuelerZahl(11), 2);
    EXPECT_EQ(globalsModule::schuelerZahl(12), 0);
    const QHash<int, int> counts = globalsModule::schuelerZahlen();
    EXPECT_EQ(counts.value(11), 2);
    // A course without members has no entry at all, while schuelerZahl answers 0 for it; value()
    // on the hash evens this out, since it gives 0 for a missing key.
    EXPECT_FALSE(counts.contains(12));
}

} // namespace
