// The print window's two selection lists: the students of the year group and the courses of
// the half-year and kind, their popups, the letter grid, the course members, and the student
// filters of the page "Schülerlisten".

#include "widgets/course_list_filler.h"
#include "widgets/list_fillers.h"
#include "windows/print/drucken.h"

#include "core/globals.h"
#include "platform/busy_cursor.h"
#include "platform/dialogs.h"
#include "windows/print/student_filters.h"
#include "widgets/autolistbox.h"
#include "widgets/select_cell_list_box.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// Column 0 holds the student or course number. Numbers come in row order, and a cell that is no
// number yields 0.
QList<int> selectedNumbers(const platform::ListBox &list)
{
    QList<int> numbers;
    for (int row = 0; row < list.listCount(); ++row)
        if (list.isRowSelected(row))
            numbers << list.cell(row, 0).toInt();
    return numbers;
}

} // namespace

void Drucken::connectSelection()
{
    connect(SchWahl(), &QComboBox::currentIndexChanged, this, &Drucken::SchWahl_Change);
    connect(KuWahl(), &QComboBox::currentIndexChanged, this, &Drucken::KuWahl_Change);
    connect(ListBox1(), &platform::ListBox::itemSelectionChanged, this, &Drucken::ListBox1_Change);
    connect(Alpha(), &SelectCellLB::CellClick, this, [this](int row, int column, int, int) { Alpha_CellClick(row, column); });
    connectClick("BevelButton1", &Drucken::BevelButton1_Action);
    connectClick("BevelButton2", &Drucken::BevelButton2_Action);
    connectClick("BevelButton3", &Drucken::BevelButton3_Action);
    connectClick("Komplem", &Drucken::Komplem_Action);
    // clicked is emitted for a user's click but not for setChecked, so LoescheAuswahl can clear
    // the boxes without starting the filter again.
    for (int index = 0; index <= 2; ++index)
        connect(CheckAusw(index), &QCheckBox::clicked, this, &Drucken::CheckAusw_Action);
}

QList<int> Drucken::selectedStudents() const
{
    return selectedNumbers(*ListBox2());
}

QList<int> Drucken::selectedCourses() const
{
    return selectedNumbers(*ListBox1());
}

void Drucken::ListBox2_Open()
{
    ListBox2()->deleteAllRows();
}

void Drucken::ListBox1_Open()
{
    // Filling the list must not count as choosing a course, which would run Kurseintrag and change
    // the student selection.
    const QSignalBlocker quiet(ListBox1());
    globalsModule::OrdneKurse(*ListBox1(), 2, context_.kind, context_.subjectCodes(), context_.yearGroup,
                              context_.halfYearKey);
}

// The blocker ends with the inner block, and the explicit call then fills the student list once,
// whatever index the filling left.
void Drucken::SchWahl_Open()
{
    {
        const QSignalBlocker quiet(SchWahl());
        MenueListboxPopup::PopFuellSch(*SchWahl());
    }
    SchWahl_Change();
}

// Refills the student list from the popup's choice. The filter boxes are cleared because the new
// list has not been filtered yet.
void Drucken::SchWahl_Change()
{
    MenueListboxPopup::PopSchAuswahl(*SchWahl(), *ListBox2(), context_.yearGroup);
    LoescheAuswahl();
    SchZahl()->setText(QString::number(ListBox2()->listCount()));
    // The letter grid appears for long lists only: 56 students hide it, 57 show it.
    Alpha()->setVisible(ListBox2()->listCount() > 56);
}

void Drucken::KuWahl_Change()
{
    const QSignalBlocker quiet(ListBox1());   // a refill is no choice of a course
    globalsModule::OrdneKurse(*ListBox1(), 3, context_.kind, context_.subjectCodes(), context_.yearGroup,
                              context_.halfYearKey);
}

void Drucken::ListBox1_Change()
{
    Kurseintrag();
}

// Selects all listed courses. Without the blocker, Kurseintrag would run and query the database
// while the rows are being selected one by one; the call at the end runs it once.
void Drucken::BevelButton1_Action()
{
    if (ListBox1()->listCount() == 0)
        return;
    {
        const QSignalBlocker quiet(ListBox1());   // one change for the whole list
        for (int row = 0; row < ListBox1()->listCount(); ++row)
            ListBox1()->setRowSelected(row, true);
    }
    ListBox1_Change();
}

void Drucken::BevelButton2_Action()
{
    for (int row = 0; row < ListBox2()->listCount(); ++row)
        ListBox2()->setRowSelected(row, true);
}

// Row 0 takes A to N and row 1 takes O to Z. The last two cells of row 1 stay empty, and a click
// there only removes the bold marks.
void Drucken::Alpha_Open()
{
    SelectCellLB *grid = Alpha();
    grid->deleteAllRows();
    grid->addRow();
    for (int column = 0; column < 14; ++column)
        grid->setCell(0, column, QString(QChar(u'A' + column)));
    grid->addRow();
    for (int column = 0; column < 12; ++column)
        grid->setCell(1, column, QString(QChar(u'O' + column)));
}

// Sets every row whose column 1 starts with the clicked letter in bold and resets the others, so
// marks of an earlier click disappear. The list scrolls once, to the first match.
bool Drucken::Alpha_CellClick(int row, int column)
{
    const QString letter = Alpha()->cell(row, column);
    Autolistbox *list = ListBox2();
    bool scrolled = false;
    for (int r = 0; r < list->listCount(); ++r) {
        QFont font = list->cellFont(r, 1);
        // The check for an empty letter is needed because startsWith is true for an empty string,
        // which would mark every row.
        const bool marked = !letter.isEmpty() && list->cell(r, 1).startsWith(letter, Qt::CaseInsensitive);
        font.setBold(marked);
        list->setCellFont(r, 1, font);
        if (marked && !scrolled) {
            scrolled = true;
            // Up to two rows stay visible above the match: a match in row 10 puts row 8 at the
            // top, one in row 1 puts row 0 there.
            if (r > 0)
                list->scrollToRow(std::max(0, r - 2), QAbstractItemView::PositionAtTop);
        }
    }
    return false;
}

// Replaces the selection in the student list with the members of the course at listIndex(); other
// selected courses do not count here. It works only while Wahl(2) is checked or the student lists
// page is open. A missing course or database leaves the selection empty.
void Drucken::Kurseintrag()
{
    if (!Wahl(2)->isChecked() && TabPanel1()->currentIndex() != StudentListsPage)
        return;
    Autolistbox *students = ListBox2();
    const QSignalBlocker quiet(students);
    students->clearSelection();
    const int courseRow = ListBox1()->listIndex();
    if (courseRow < 0)
        return;
    const int course = ListBox1()->cell(courseRow, 0).toInt();
    if (course <= 0 || !globalsModule::KurseDB)
        return;
    QHash<QString, int> rowOf;
    // Going from the last row to the first lets the topmost row win when a number is listed twice,
    // since insert overwrites the earlier value.
    for (int row = students->listCount() - 1; row >= 0; --row)
        rowOf.insert(students->cell(row, 0), row);
    for (int member : studentfilters::courseMembers(*globalsModule::KurseDB, course)) {
        const auto found = rowOf.constFind(QString::number(member));
        // Members who are not in the list, for example after filtering, are passed over.
        if (found != rowOf.constEnd())
            students->setRowSelected(*found, true);
    }
}

void Drucken::LoescheAuswahl()
{
    for (int index = 0; index <= 2; ++index)
        CheckAusw(index)->setChecked(false);
}

// Guard for actions that need a course: without one it informs the user, clears drucke and returns
// false.
bool Drucken::KursVorwahl()
{
    if (ListBox1()->listIndex() >= 0)
        return true;
    platform::dialogs().message(QStringLiteral("Es sind keine Kurse ausgewählt"));
    drucke = false;
    return false;
}

// Removes the students that the ticked filters reject. It starts from the rows listed now, so
// several clicks narrow the list further, and unticking a box brings nobody back; that takes a
// refill such as SchWahl_Change.
void Drucken::CheckAusw_Action()
{
    Autolistbox *list = ListBox2();
    if (list->listCount() == 0) {
        LoescheAuswahl();
        return;
    }
    const platform::BusyCursor wait;
    studentfilters::Choice choice;
    choice.male = CheckAusw(0)->isChecked();
    choice.female = CheckAusw(1)->isChecked();
    choice.byCourse = CheckAusw(2)->isChecked();
    choice.all = Logik(0)->isChecked();
    choice.courses = selectedCourses();
    // numbers is built in row order, so that entry i of the answer from kept belongs to row i.
    QList<int> numbers;
    for (int row = 0; row < list->listCount(); ++row)
        numbers << list->cell(row, 0).toInt();
    if (globalsModule::KurseDB) {
        const QList<bool> keep = studentfilters::kept(*globalsModule::KurseDB, numbers, choice);
        // Rows are removed from the bottom up; going down, each removal would shift the rows still
        // to be checked against keep.
        for (int row = list->listCount() - 1; row >= 0; --row)
            if (!keep.at(row))
                list->removeRow(row);
    }
    SchZahl()->setText(QString::number(list->listCount()));
}

void Drucken::BevelButton3_Action()
{
    LoescheAuswahl();
    // Index 1 may already be set, in which case no signal would come. Blocking it and calling
    // SchWahl_Change directly refills the list exactly once in both cases.
    const QSignalBlocker quiet(SchWahl());
    SchWahl()->setCurrentIndex(1);
    SchWahl_Change();
}

// Swaps the list for the rest of the year group. The numbers are collected first because
// listStudents empties the list before adding the new rows.
void Drucken::Komplem_Action()
{
    if (!globalsModule::KurseDB)
        return;
    QList<int> listed;
    for (int row = 0; row < ListBox2()->listCount(); ++row)
        listed << ListBox2()->cell(row, 0).toInt();
    listStudents(studentfilters::complement(*globalsModule::KurseDB, context_.yearGroup, listed));
}

void Drucken::listStudents(const QList<QStringList> &rows)
{
    ListBox2()->deleteAllRows();
    ListBox2()->addRows(std::move(rows));
    SchZahl()->setText(QString::number(ListBox2()->listCount()));
}

void Drucken::PushButton1_Action()
{
    // At most the boxes 0 to 25 are checked, even when there are more classes.
    for (int i = 0; i < std::min<qsizetype>(context_.classes.size(), 26); ++i)
        Kla(i)->setChecked(true);
}
