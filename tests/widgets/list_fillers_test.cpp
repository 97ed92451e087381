/*
 * Checks how popups and list boxes are filled with year labels, classes, students and subjects.
 * Each test inserts rows through the fixture, calls a filler and compares the cell texts it left
 * behind. Students are chosen in two steps: the popup is filled from the database first, then its
 * current entry decides which students the list shows. The fillers also work with globals such as
 * the year group and the working area, so these have to be set before a filler is called.
 */
#include "widgets/list_fillers.h"

#include "core/context_rules.h"
#include "core/current_database.h"
#include "core/globals.h"
#include "core/student_sorting.h"
#include "platform/list_box.h"
#include "support/control_texts.h"
#include "support/school_rows.h"
#include "support/scripted_dialogs.h"

#include <QComboBox>

namespace {

// Gives each test its own school database and a way to insert rows, on top of the scripted dialogs
// that record messages.
class ListFillers : public ScriptedDialogsTest {
protected:
    // Selects the year group anew for each test, because the globals outlive a single test.
    void SetUp() override { globalsModule::selectYearGroup(QStringLiteral("Jg 9"), 2016, 1); }

    // Classes and students go in unsorted, so a sorted result can only come from the filler. The
    // surnames cover an umlaut, its two-letter spelling and a name prefix.
    void smallYearGroup()
    {
        rows.schoolClass(QStringLiteral("9b"), QStringLiteral("b"));
        rows.schoolClass(QStringLiteral("9a"), QStringLiteral("a"));
        const struct {
            int number;
            const char *surname, *firstName, *schoolClass;
        } students[] = {{1, "Zimmer", "Jan", "9a"},
                        {2, "Öztürk", "Ayla", "9b"},
                        {3, "Olsen", "Ole", "9a"},
                        {4, "Oesterle", "Eva", "9b"},
                        {5, "von der Heide", "Anna", "9a"}};
        for (const auto &s : students)
            rows.student(s.number, QString::fromUtf8(s.surname), QString::fromUtf8(s.firstName),
                         QString::fromUtf8(s.schoolClass));
        // One of another year group.
        rows.student(6, QStringLiteral("Fremd"), QStringLiteral("Fritz"), QStringLiteral("8a"), QStringLiteral("Jg 8"),
                     QStringLiteral("8"));
    }

    // The number is padded to three digits so that names sort as their numbers do: Name002 comes
    // before Name010, whereas Name10 would come before Name2.
    void manyStudents(int count)
    {
        // One transaction around all the inserts spares a commit for each student.
        school.db().begin();
        for (int i = 1; i <= count; ++i)
            rows.student(i, QStringLiteral("Name%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("V"),
                         QStringLiteral("9a"));
        ASSERT_TRUE(school.db().commit());
    }

    // Fills the four columns of the course-to-students window from sorted numbers.
    QList<int> fourColumnsFromNumbers()
    {
        QStringList names;
        QList<int> numbers;
        globalsModule::SortiereSchueler(QStringLiteral("SELECT SchNummer FROM Schueler WHERE Jahrgang = ?"),
                                        {globalsModule::Jhrg}, names, numbers);
        // The index of the last student placed, -1 before the first. It lives outside the loop
        // because each call carries it on to the next column.
        int index = -1;
        QList<int> sizes;
        // Each limit is the last index a column may take, not a row count: 34 covers indexes 0 to
        // 34, so 35 rows, and 69 covers 35 to 69. The last column takes what is left, up to 400.
        for (int limit : {34, 69, 104, 400}) {
            platform::ListBox list;
            MenueListboxPopup::eintrag2(limit, numbers, list, index);
            sizes << list.listCount();
        }
        return sizes;
    }

    // The same split as fourColumnsFromNumbers, but read from a record set. One record set and one
    // index serve all four columns; opening it again inside the loop would start each column from
    // the first student.
    QList<int> fourColumnsFromRecordSet()
    {
        auto students = globalsModule::selectCurrent(
            QStringLiteral("SELECT rowid, * FROM Schueler WHERE Jahrgang = ? ORDER BY Klasse, Name, Vorname"),
            {globalsModule::Jhrg});
        int index = -1;
        QList<int> sizes;
        for (int limit : {34, 69, 104, 400}) {
            platform::ListBox list;
            MenueListboxPopup::eintrag(limit, *students, list, index);
            sizes << list.listCount();
        }
        return sizes;
    }

    SchoolDatabase school;
    // Built from school, so it must stay declared after it: members are constructed in the order
    // of their declaration.
    SchoolRows rows{school};
};

// The student of Jg 8 adds neither a label nor a class here.
TEST_F(ListFillers, PopupHasAllStudentsYearLabelsAndClasses)
{
    smallYearGroup();
    QComboBox popup;
    MenueListboxPopup::PopFuellSch(popup);
    EXPECT_EQ(popupTexts(popup), QStringList({"", "alle Schüler", "9", "9a", "9b"}));
    EXPECT_EQ(popup.currentIndex(), 0);
    EXPECT_EQ(globalsModule::JgAnz, 1);
    EXPECT_EQ(globalsModule::AnzKlass, 2);
}

TEST_F(ListFillers, YearGroupWithoutStudentsOrClasses)
{
    QComboBox popup;
    MenueListboxPopup::PopFuellSch(popup);
    EXPECT_EQ(popupTexts(popup), QStringList({"", "alle Schüler"}));
    EXPECT_EQ(globalsModule::AnzKlass, 0);
    platform::ListBox list;
    MenueListboxPopup::PopSchAuswahl(popup, list);
    EXPECT_EQ(list.listCount(), 0);
    EXPECT_EQ(MenueListboxPopup::ListFuellSch(list), 0);
}

TEST_F(ListFillers, UmlautsSortAsTheirTwoLetterSpellings)
{
    smallYearGroup();
    platform::ListBox list;
    // The return value is the number of rows listed.
    EXPECT_EQ(MenueListboxPopup::ListFuellSch(list), 5);
    EXPECT_EQ(columnTexts(list, 0), QStringList({"5", "4", "2", "3", "1"}));
    // Öztürk sorts as Oeztuerk, hence after Oesterle and before Olsen. The prefix is shortened in
    // the cell and does not count for the order: v.d.Heide stands first, under H.
    EXPECT_EQ(columnTexts(list, 1), QStringList({"v.d.Heide", "Oesterle", "Öztürk", "Olsen", "Zimmer"}));
    EXPECT_EQ(columnTexts(list, 2), QStringList({"Anna", "Eva", "Ayla", "Ole", "Jan"}));
}

TEST_F(ListFillers, PopupRowChoosesTheStudents)
{
    smallYearGroup();
    // Label 10 but class 9b, so this student tells a choice by label from a choice by class. The
    // row must exist before the popup is filled, or the entry 10 would be missing.
    rows.student(7, QStringLiteral("Adler"), QStringLiteral("Udo"), QStringLiteral("9b"), QStringLiteral("Jg 9"),
                 QStringLiteral("10"));
    QComboBox popup;
    MenueListboxPopup::PopFuellSch(popup);
    platform::ListBox list;
    const auto listed = [&](const QString &rowText) {
        // A null string stands for no current row (-1), while an empty one is looked up and finds
        // the blank first entry. findText matches whole texts by default, so 9 does not find 9a.
        popup.setCurrentIndex(rowText.isNull() ? -1 : popup.findText(rowText));
        MenueListboxPopup::PopSchAuswahl(popup, list);
        return columnTexts(list, 0);
    };
    EXPECT_EQ(listed(QString("")), QStringList({"7", "5", "4", "2", "3", "1"}));
    EXPECT_EQ(listed(QStringLiteral("alle Schüler")), QStringList({"7", "5", "4", "2", "3", "1"}));
    EXPECT_EQ(listed(QStringLiteral("10")), QStringList({"7"}));
    EXPECT_EQ(listed(QStringLiteral("9")), QStringList({"5", "4", "2", "3", "1"}));
    EXPECT_EQ(listed(QStringLiteral("9a")), QStringList({"5", "3", "1"}));
    EXPECT_EQ(listed(QStringLiteral("9b")), QStringList({"7", "4", "2"}));
    // The list still holds the students of 9b from the call before, so this also shows that it is
    // emptied.
    EXPECT_EQ(listed(QString()), QStringList());
}

// A popup that already holds entries (a layout caption, an earlier fill) is refilled, and each
// entry chooses the students it names, whatever row it stands in.
TEST_F(ListFillers, PopupEntriesChooseTheirStudentsWhateverTheRowsBefore)
{
    smallYearGroup();
    // No rows, a single blank caption, and stale entries in which 9b stands at row 1 instead of
    // row 4.
    const QList<QStringList> earlierRows{{}, {""}, {"", "9b", "alle Schüler"}};
    for (const QStringList &earlier : earlierRows) {
        SCOPED_TRACE(earlier.join('|').toStdString());
        QComboBox popup;
        popup.addItems(earlier);
        MenueListboxPopup::PopFuellSch(popup);
        EXPECT_EQ(popupTexts(popup), QStringList({"", "alle Schüler", "9", "9a", "9b"}));
        platform::ListBox list;
        const struct {
            const char *entry;
            QStringList students;
        } cases[] = {
            {"alle Schüler", {"5", "4", "2", "3", "1"}},
            {"9", {"5", "4", "2", "3", "1"}},
            {"9a", {"5", "3", "1"}},
            {"9b", {"4", "2"}},
        };
        for (const auto &c : cases) {
            popup.setCurrentIndex(popup.findText(QString::fromUtf8(c.entry)));
            MenueListboxPopup::PopSchAuswahl(popup, list);
            EXPECT_EQ(columnTexts(list, 0), c.students) << c.entry;
        }
    }
}

TEST_F(ListFillers, SelectionCheck)
{
    smallYearGroup();
    platform::ListBox list;
    MenueListboxPopup::ListFuellSch(list);
    EXPECT_FALSE(MenueListboxPopup::SchVorwahl(list));
    EXPECT_EQ(dialogs.messages(), QStringList({"Es sind keine Schüler ausgewählt"}));
    list.setListIndex(3);
    EXPECT_TRUE(MenueListboxPopup::SchVorwahl(list));
    // Still the one message from the first call: a check that succeeds adds none.
    EXPECT_EQ(dialogs.messages().size(), 1);
}

TEST_F(ListFillers, FourColumnsOfFortyStudents)
{
    manyStudents(40);
    // 40 students: indexes 0 to 34 fill the first column, 35 to 39 the second, and the other two
    // stay empty.
    EXPECT_EQ(fourColumnsFromNumbers(), QList<int>({35, 5, 0, 0}));
    EXPECT_EQ(fourColumnsFromRecordSet(), QList<int>({35, 5, 0, 0}));
}

TEST_F(ListFillers, FourColumnsOfHundredTwentyStudents)
{
    manyStudents(120);
    // 120 students: three full columns reach index 104, which leaves 105 to 119, 15 rows, for the
    // last.
    EXPECT_EQ(fourColumnsFromNumbers(), QList<int>({35, 35, 35, 15}));
    EXPECT_EQ(fourColumnsFromRecordSet(), QList<int>({35, 35, 35, 15}));
}

// The two fillers differ in the surname cell: eintrag2 shortens the prefix, eintrag shows the
// surname as stored. The sorted names have a third form, with the prefix behind the surname.
TEST_F(ListFillers, ColumnCellsOfBothFillers)
{
    rows.student(1, QStringLiteral("von Berg"), QStringLiteral("Karl"), QStringLiteral("9b"));
    QStringList names;
    QList<int> numbers;
    globalsModule::SortiereSchueler(QStringLiteral("SELECT SchNummer FROM Schueler WHERE Jahrgang = ?"),
                                    {globalsModule::Jhrg}, names, numbers);
    EXPECT_EQ(names, QStringList({"Berg, v., Karl"}));
    platform::ListBox list;
    int index = -1;
    MenueListboxPopup::eintrag2(34, numbers, list, index);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(QStringList({list.cell(0, 0), list.cell(0, 1), list.cell(0, 2), list.cell(0, 3)}),
              QStringList({"1", "v.Berg", "Karl", "9b"}));

    auto students = globalsModule::selectCurrent(QStringLiteral("SELECT rowid, * FROM Schueler"));
    // Back to -1, since the call before left it at 0 and the next would go on from there.
    index = -1;
    MenueListboxPopup::eintrag(34, *students, list, index);
    EXPECT_EQ(QStringList({list.cell(0, 0), list.cell(0, 1), list.cell(0, 2), list.cell(0, 3)}),
              QStringList({"1", "von Berg", "Karl", "9b"}));

    index = -1;
    // Without numbers the row of the earlier fill goes too, so the list is cleared even when
    // nothing follows.
    MenueListboxPopup::eintrag2(34, {}, list, index);
    EXPECT_EQ(list.listCount(), 0);
}

TEST_F(ListFillers, SubjectListAllOrOfTheWorkingArea)
{
    rows.subject(1, QStringLiteral("Mus"), QStringLiteral("Musik"), QStringLiteral("N"));
    rows.subject(2, QStringLiteral("Deu"), QStringLiteral("Deutsch"), QStringLiteral("F"));
    rows.subject(3, QStringLiteral("Kun"), QStringLiteral("Bildende Kunst"), QStringLiteral("N"));
    QComboBox popup;
    popup.addItems({QStringLiteral("alle"), QStringLiteral("Bereich")});
    platform::ListBox list;

    popup.setCurrentIndex(0);
    MenueListboxPopup::PopFachAuswahl(popup, list);
    // Ordered by the long name (Bildende Kunst, Deutsch, Musik), not by the short one shown in
    // this column, which would put Deu first.
    EXPECT_EQ(columnTexts(list, 1), QStringList({"Kun", "Deu", "Mus"}));
    EXPECT_EQ(QStringList({list.cell(0, 0), list.cell(0, 2), list.cell(0, 3)}),
              QStringList({"3", "Bildende Kunst", "N"}));

    popup.setCurrentIndex(1);
    // Area 1 lists the subjects marked N, area 2 those marked F; area 0 matches none.
    globalsModule::selectWorkingArea(1);
    MenueListboxPopup::PopFachAuswahl(popup, list);
    EXPECT_EQ(columnTexts(list, 1), QStringList({"Kun", "Mus"}));
    globalsModule::selectWorkingArea(2);
    MenueListboxPopup::PopFachAuswahl(popup, list);
    EXPECT_EQ(columnTexts(list, 1), QStringList({"Deu"}));
    globalsModule::ArbBer = 0;
    MenueListboxPopup::PopFachAuswahl(popup, list);
    EXPECT_EQ(list.listCount(), 0);

    popup.setCurrentIndex(-1);
    MenueListboxPopup::PopFachAuswahl(popup, list);
    EXPECT_EQ(list.listCount(), 0);
}

} // namespace
