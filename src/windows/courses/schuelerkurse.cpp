/*
 * Assigns courses to one student at a time, the counterpart of the window that starts from the
 * course. Opening it fills the student list, narrows it by the choice box and spreads the courses
 * over two lists. Choosing a student clears the marks and selects the courses the database holds
 * for him; saving collects the selected rows of both lists and stores them. Column 0 of the
 * student list and of both course lists carries the number that links a row to the database. The
 * context copied at the start and the kind in KuA decide which courses are listed and saved.
 */
#include "schuelerkurse.h"

#include "assignment_layout.h"
#include "assignment_list.h"
#include "core/context_rules.h"
#include "core/globals.h"
#include "course_membership.h"
#include "platform/database.h"
#include "settings/confirmations.h"
#include "widgets/auto_button.h"
#include "widgets/autolistbox.h"
#include "widgets/list_fillers.h"
#include "widgets/select_cell_list_box.h"
#include "widgets/window_placement.h"
#include "windows/students/student_list.h"

#include <QComboBox>
#include <QSignalBlocker>

using globalsModule::KurseDB;

namespace {

// The character of a grid cell (the two empty cells give "[" and "\\", which begin no name).
char16_t letterCode(int row, int column)
{
    // Row 0 starts at 65, "A", and its column 13 gives 78, "N". Row 1 goes on with 79, "O", and
    // reaches "Z" in column 11.
    return char16_t((row == 0 ? 65 : 79) + column);
}

} // namespace

// The student list is filled before the choice box, because PopupWahl_Open() ends by narrowing
// that list. KuA is set only in Event_Open(), so nothing before it may read courses.
SchuelerKurse::SchuelerKurse()
{
    context_ = WorkingContext::current();
    Layout();
    CreateControls();
    connectHandlers();
    SchListbox_Open();
    PopupWahl_Open();
    Alpha_Open();
    Event_Open();
}

SchuelerKurse::~SchuelerKurse() = default;

void SchuelerKurse::connectHandlers()
{
    connect(SchListbox_, &platform::ListBox::itemSelectionChanged, this, &SchuelerKurse::SchListbox_Change);
    connect(PopupWahl_, &QComboBox::currentIndexChanged, this, &SchuelerKurse::PopupWahl_Change);
    connect(Alpha_, &SelectCellLB::CellClick, this, &SchuelerKurse::Alpha_CellClick);
    connect(Ausgang11_, &AutoButton::Action, this, &SchuelerKurse::Ausgang11_Action);
    connect(Speichern_, &AutoButton::Action, this, &SchuelerKurse::Speichern_Action);
    connect(Loeschen_, &AutoButton::Action, this, &SchuelerKurse::Loeschen_Action);
}

// --- Opening and closing ---

void SchuelerKurse::Event_Open()
{
    Loeschen_->setEnabled(false);
    Speichern_->setEnabled(false);
    // The kind has to be known before KurseEintrag(), which asks for courses and member counts of
    // that kind.
    KuA = globalsModule::courseKindOfArea(context_.area);
    KurseEintrag();
    zuerst = false;
    globalsModule::WindowToCenter(*this);
}

void SchuelerKurse::Ausgang11_Action()
{
    close();
}

// --- The students ---

void SchuelerKurse::SchListbox_Open()
{
    MenueListboxPopup::ListFuellSch(*SchListbox_);
}

void SchuelerKurse::PopupWahl_Open()
{
    {
        const QSignalBlocker quiet(PopupWahl_);   // the filler chooses entry 0; that change follows once
        MenueListboxPopup::PopFuellSch(*PopupWahl_);
    }
    PopupWahl_Change();
}

void SchuelerKurse::PopupWahl_Change()
{
    // The list is narrowed first, since the grid depends on how many students remain: with 64 it
    // is hidden, with 65 it is shown.
    MenueListboxPopup::PopSchAuswahl(*PopupWahl_, *SchListbox_);
    Alpha_->setVisible(SchListbox_->listCount() > LetterGridThreshold);
}

void SchuelerKurse::Alpha_Open()
{
    Alpha_->deleteAllRows();
    for (int row = 0; row < LetterRows; ++row) {
        QStringList letters;
        for (int column = 0; column < LetterColumns; ++column)
            letters << (letterCode(row, column) > u'Z' ? QString() : QString(QChar(letterCode(row, column))));
        // addRow() returns the index of the new row, which is needed to centre its cells. The two
        // cells after "Z" are added as empty texts, so both rows have 14 cells.
        const int added = Alpha_->addRow(letters);
        for (int column = 0; column < LetterColumns; ++column)
            Alpha_->setCellAlignment(added, column, Qt::AlignCenter);
    }
}

bool SchuelerKurse::Alpha_CellClick(int row, int column, int, int)
{
    // The letter is worked out from the position and not read from the cell, so Alpha_Open() and
    // this handler must both use letterCode().
    studentrecords::markSurnames(*SchListbox_, QChar(letterCode(row, column)));
    return false;
}

std::optional<qint64> SchuelerKurse::selectedStudent() const
{
    // An empty result means that no row is current, which keeps this case apart from any student
    // number.
    const int row = SchListbox_->listIndex();
    if (row < 0)
        return std::nullopt;
    return SchListbox_->cell(row, 0).toLongLong();
}

void SchuelerKurse::SchListbox_Change()
{
    if (SchListbox_->listIndex() < 0)
        return;
    // The marks are cleared first because KursSelect() can return without selecting anything. The
    // courses of the previous student would then stay selected and could be saved for this one.
    LoescheSelect();
    KursSelect();
    Loeschen_->setEnabled(true);
    Speichern_->setEnabled(true);
}

// --- The courses ---

void SchuelerKurse::KurseEintrag()
{
    KursListBox1_->deleteAllRows();
    KursListBox2_->deleteAllRows();
    if (!KurseDB)
        return;
    const QList<courseassignment::ListedCourse> courses = courseassignment::listedCourses(*KurseDB, context_, KuA);
    // The counts of all courses come from one call. A course missing from the hash gets 0 from
    // value().
    const QHash<qint64, int> counts = courseassignment::memberCounts(*KurseDB, context_, KuA);
    QList<QStringList> first, second;
    // The order of the courses decides the list: of 40 courses the first 35 go into the first list
    // and the other five into the second.
    for (const courseassignment::ListedCourse &course : courses) {
        (first.size() < FirstListCourses ? first : second)
            .append({QString::number(course.number), course.kind, course.displayName, QString(),
                     QString::number(counts.value(course.number)), course.teacher});
    }
    KursListBox1_->addRows(std::move(first));
    KursListBox2_->addRows(std::move(second));
}

void SchuelerKurse::LoescheSelect()
{
    KursListBox1_->clearSelection();
    KursListBox2_->clearSelection();
}

void SchuelerKurse::KursSelect()
{
    const auto student = selectedStudent();
    if (!student || !KurseDB)
        return;
    // No value leaves the lists as they are. Otherwise both lists are searched in one call, since
    // a course may stand in either.
    const auto courses = courseassignment::coursesOfStudent(*KurseDB, *student, context_.halfYearKey, KuA);
    if (!courses)
        return;
    selectRowsByNumber({KursListBox1_, KursListBox2_}, *courses);
}

// --- Saving and deleting ---

bool SchuelerKurse::ConfirmSpeichern()
{
    zuerst = true;   // asked once per window, whatever the answer
    return assignmentlayout::confirmAssignment(QStringLiteral("Sollen die Kurse dem Schüler zugeordnet werden?"));
}

void SchuelerKurse::Speichern_Action()
{
    if (!zuerst && !ConfirmSpeichern())
        return;
    const auto student = selectedStudent();
    if (!student || !KurseDB)
        return;
    // The numbers are gathered from the first list and then the second. With nothing selected the
    // empty list is still passed on for saving.
    QList<qint64> courses;
    for (AssignmentList *list : {KursListBox1_, KursListBox2_}) {
        for (int row = 0; row < list->listCount(); ++row) {
            if (list->isRowSelected(row))
                courses.append(list->cell(row, 0).toLongLong());
        }
    }
    courseassignment::saveStudentCourses(*KurseDB, context_, KuA, *student, courses);
    // The rows are rebuilt to show the new member counts, which drops the selection with the old
    // rows. KursSelect() must therefore follow, and it marks what the database now holds.
    KurseEintrag();
    KursSelect();
}

void SchuelerKurse::Loeschen_Action()
{
    if (!DateiverwaltungUa::ConfirmDelete(QStringLiteral("en die Kurse des Schülers ")))
        return;
    // The student is looked up after the question; without a student or a database nothing is
    // deleted.
    const auto student = selectedStudent();
    if (student && KurseDB)
        courseassignment::deleteStudentCourses(*KurseDB, context_.halfYearKey, KuA, *student);
    LoescheSelect();
}
