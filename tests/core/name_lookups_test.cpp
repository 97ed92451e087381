/*
 * Checks how stored codes and numbers turn into display names for subjects, teachers, students and
 * courses. SetUp fills a fresh school database with a few rows, and each test calls the lookup
 * functions directly, without passing them that database. The scripted dialogs collect the
 * messages, so a test can tell a silent fallback from a reported one. An unknown subject code is
 * reported, while an unknown teacher, student or course is not.
 */
#include "core/name_lookups.h"

#include "support/school_rows.h"
#include "support/scripted_dialogs.h"

namespace {

class NameLookups : public ScriptedDialogsTest {
protected:
    void SetUp() override
    {
        rows.subject(1, QStringLiteral("Mus"), QStringLiteral("Musik"), QStringLiteral("N"));
        school.insert(QStringLiteral("Lehrer"), {{QStringLiteral("LehrerKuerzel"), QStringLiteral("MEY")},
                                                 {QStringLiteral("LehrerAnrede"), QStringLiteral("Herr")},
                                                 {QStringLiteral("LehrerTitel"), QString()},
                                                 {QStringLiteral("LehrerName"), QStringLiteral("Meyer")},
                                                 {QStringLiteral("LehrerVorName"), QStringLiteral("Hans")}});
        // The title is stored with its own trailing space, so the expected "Herr Dr. Meyer" has
        // exactly one space between title and name.
        school.insert(QStringLiteral("Lehrer"), {{QStringLiteral("LehrerKuerzel"), QStringLiteral("DRM")},
                                                 {QStringLiteral("LehrerAnrede"), QStringLiteral("Herr")},
                                                 {QStringLiteral("LehrerTitel"), QStringLiteral("Dr. ")},
                                                 {QStringLiteral("LehrerName"), QStringLiteral("Meyer")},
                                                 {QStringLiteral("LehrerVorName"), QStringLiteral("Otto")}});
        // A null salutation and no title column at all: this row drives the branch that puts the
        // first name in front instead.
        school.insert(QStringLiteral("Lehrer"), {{QStringLiteral("LehrerKuerzel"), QStringLiteral("SCH")},
                                                 {QStringLiteral("LehrerAnrede"), QString()},
                                                 {QStringLiteral("LehrerName"), QStringLiteral("Schulz")},
                                                 {QStringLiteral("LehrerVorName"), QStringLiteral("Petra")}});
        rows.student(1, QStringLiteral("von der Heide"), QStringLiteral("Anna"), QStringLiteral("9a"));
        rows.student(2, QStringLiteral("von Berg"), QStringLiteral("Karl"), QStringLiteral("9b"));
        // The blanks around the label are deliberate; the course name test expects them trimmed.
        rows.course(7, QStringLiteral("Mus"), QStringLiteral(" 2 "));
        // No subject row exists for "Xyz", so naming this course has to fall back to the code.
        rows.course(8, QStringLiteral("Xyz"), QStringLiteral("1"));
    }

    SchoolDatabase school;
    // Must stay declared after school: members are initialised in declaration order, and this one
    // is built from the database.
    SchoolRows rows{school};
};

TEST_F(NameLookups, SubjectNameOrTheCodeWithADataErrorMessage)
{
    EXPECT_EQ(globalsModule::Fachname(QStringLiteral("Mus")), QStringLiteral("Musik"));
    EXPECT_EQ(globalsModule::FachnameN(QStringLiteral("Mus")), QStringLiteral("Musik"));
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // An unknown code comes back unchanged, so callers still have something to show, but exactly
    // one message reports it.
    EXPECT_EQ(globalsModule::Fachname(QStringLiteral("Abc")), QStringLiteral("Abc"));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().at(0), QStringLiteral("Datenfehler\n\nKonnte den Fachnamen zu 'Abc' nicht finden."));
}

TEST_F(NameLookups, TeacherNameWithSalutationTitleOrFirstName)
{
    EXPECT_EQ(globalsModule::lehrername(QStringLiteral("MEY")), QStringLiteral("Herr Meyer"));
    EXPECT_EQ(globalsModule::lehrername(QStringLiteral("DRM")), QStringLiteral("Herr Dr. Meyer"));
    EXPECT_EQ(globalsModule::lehrername(QStringLiteral("SCH")), QStringLiteral("Petra Schulz"));
    // Unlike an unknown subject, an unknown teacher code is returned without a message.
    EXPECT_EQ(globalsModule::lehrername(QStringLiteral("XXX")), QStringLiteral("XXX"));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(NameLookups, StudentNameFormsByNumber)
{
    // "von der" shrinks to "v.d." and "von" to "v.". The four forms differ in the length of the
    // first name, the added class and the place of the prefix, which SchuelerName4 moves behind
    // the surname.
    EXPECT_EQ(globalsModule::SchuelerName(1), QStringLiteral("v.d.Heide, A."));
    EXPECT_EQ(globalsModule::SchuelerName2(2), QStringLiteral("v.Berg, Karl (9b)"));
    EXPECT_EQ(globalsModule::SchuelerName3(1), QStringLiteral("v.d.Heide, Anna"));
    EXPECT_EQ(globalsModule::SchuelerName4(1), QStringLiteral("Heide, v.d., Anna"));
    // A number without a student gives no error; both names are empty and only the separator is
    // left.
    EXPECT_EQ(globalsModule::SchuelerName3(99), QStringLiteral(", "));
}

TEST_F(NameLookups, ShortSubjectForms)
{
    EXPECT_EQ(globalsModule::FachKurz(QStringLiteral("Dar")), QStringLiteral("Darst.Spiel"));
    // The code is matched regardless of letter case. A subject without a short form, such as "Mus"
    // below, comes back as it is.
    EXPECT_EQ(globalsModule::FachKurz(QStringLiteral("dar")), QStringLiteral("Darst.Spiel"));
    EXPECT_EQ(globalsModule::FachKurz(QStringLiteral("Bildende Kunst")), QStringLiteral("Kunst"));
    EXPECT_EQ(globalsModule::FachKurz(QStringLiteral("Mus")), QStringLiteral("Mus"));
}

TEST_F(NameLookups, CourseNameIsSubjectNameAndTrimmedLabel)
{
    EXPECT_EQ(globalsModule::Kursname2(7), QStringLiteral("Musik 2"));
    EXPECT_EQ(globalsModule::Kursname2(99), QString());
    // Has to be checked before course 8 is looked up, because that lookup adds the one message
    // counted at the end.
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(globalsModule::Kursname2(8), QStringLiteral("Xyz 1"));
    EXPECT_EQ(dialogs.messages().size(), 1);
}

} // namespace
