/*
 * Assigns the students of a year group to courses, starting from the course. The constructor
 * copies the working context, builds and connects the controls and fills the lists; choosing a
 * course then reads its members from the database and selects their rows. Column 0 of the course
 * list carries the course number, which is how a selected row finds its way back to the database.
 * Saving hands over all selected courses, while the display and the delete button work on the
 * single row given by listIndex(). After a save the members are read again, so the window shows
 * what was stored.
 */
#include "kurseschueler.h"

#include "assignment_layout.h"
#include "assignment_list.h"
#include "core/context_rules.h"
#include "core/globals.h"
#include "core/text_helpers.h"
#include "course_membership.h"
#include "platform/busy_cursor.h"
#include "platform/database.h"
#include "settings/confirmations.h"
#include "student_columns.h"
#include "widgets/auto_button.h"
#include "widgets/window_placement.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

using globalsModule::KurseDB;

// The order matters: the kind comes from the copied context and is needed to list the courses, and
// the controls must exist before they are connected and filled. Event_Open() runs last, so both
// action buttons start disabled whatever the filling set off.
KurseSchueler::KurseSchueler()
{
    context_ = WorkingContext::current();
    kind_ = globalsModule::courseKindOfArea(context_.area);
    Layout();
    CreateControls();
    connectHandlers();
    KursListBox_Open();
    PopupWahl_Open();
    Event_Open();
}

KurseSchueler::~KurseSchueler() = default;

void KurseSchueler::connectHandlers()
{
    connect(KursListBox_, &platform::ListBox::itemSelectionChanged, this, &KurseSchueler::KursListBox_Change);
    // clicked comes only from the user, so setting the box from code would not refill the student
    // lists.
    connect(Klasscheck_, &QCheckBox::clicked, this, &KurseSchueler::Klasscheck_Action);
    connect(PopupWahl_, &QComboBox::currentIndexChanged, this, &KurseSchueler::PopupWahl_Change);
    connect(Ausgang11_, &AutoButton::Action, this, &KurseSchueler::Ausgang11_Action);
    connect(Loeschen_, &AutoButton::Action, this, &KurseSchueler::Loeschen_Action);
    connect(Speichern_, &AutoButton::Action, this, &KurseSchueler::Speichern_Action);
}

std::vector<platform::ListBox *> KurseSchueler::studentListBoxes() const
{
    // A vector of AssignmentList pointers does not convert to one of base class pointers, so a new
    // vector is built. It points to the same widgets.
    return {studentLists_.begin(), studentLists_.end()};
}

// --- Opening and closing ---

void KurseSchueler::Event_Open()
{
    // Both buttons stay off until KursListBox_Change() sees a chosen course.
    Loeschen_->setEnabled(false);
    Speichern_->setEnabled(false);
    KursSchZahl_->clear();
    zuerst = false;
    // The choice of support need is filled in every area but shown only in area 2.
    const bool support = context_.area == 2;
    StaticText61_->setVisible(support);
    PopupWahl_->setVisible(support);
    SchuelerEintrag();
    globalsModule::WindowToCenter(*this);
}

void KurseSchueler::Ausgang11_Action()
{
    close();
}

// --- The lists ---

void KurseSchueler::KursListBox_Open()
{
    // The rows go before the database is checked, so without a database the list is empty and
    // shows no old courses.
    KursListBox_->deleteAllRows();
    if (!KurseDB)
        return;
    const QList<courseassignment::ListedCourse> courses = courseassignment::listedCourses(*KurseDB, context_, kind_);
    QList<QStringList> rows;
    rows.reserve(courses.size());
    for (const courseassignment::ListedCourse &course : courses)
        rows.append({globalsModule::decimalText(course.number), course.kind, course.displayName, QString()});
    KursListBox_->addRows(std::move(rows));
}

void KurseSchueler::SchuelerEintrag()
{
    // Without a database the lists keep the rows they have.
    if (!KurseDB)
        return;
    const auto students = Klasscheck_->isChecked() ? studentcolumns::studentsByClass(*KurseDB, context_.yearGroup)
                                                   : studentcolumns::studentsByName(*KurseDB, context_.yearGroup);
    studentcolumns::fillLists(students, studentListBoxes());
}

void KurseSchueler::Klasscheck_Action()
{
    SchuelerEintrag();
}

void KurseSchueler::LoescheSelect()
{
    for (AssignmentList *list : studentLists_)
        list->clearSelection();
}

// The students' rows take the place of the lists' selection in one step per list.
void KurseSchueler::selectStudents(const QList<qint64> &numbers)
{
    selectRowsByNumber({studentLists_.begin(), studentLists_.end()}, numbers, AssignmentList::Selecting::Replacing);
}

void KurseSchueler::KursListBox_Change()
{
    // The signal also comes when a selection is cleared. With no current row the students stay
    // selected as they are.
    if (KursListBox_->listIndex() < 0)
        return;
    KursEintrag();
    Loeschen_->setEnabled(true);
    Speichern_->setEnabled(true);
}

void KurseSchueler::KursEintrag()
{
    const int row = KursListBox_->listIndex();
    // No value means that there is no row, no database or no answer to the query, and then only
    // the selection is cleared. A course without members is a different case: it gives an empty
    // list, and the label shows 0.
    const auto members = row >= 0 && KurseDB
                             ? courseassignment::membersOfCourse(*KurseDB, KursListBox_->cell(row, 0).toLongLong())
                             : std::nullopt;
    if (!members) {
        LoescheSelect();
        return;
    }
    KursSchZahl_->setText(QString::number(members->size()));
    selectStudents(*members);
}

// --- Students with a support need ---

void KurseSchueler::PopupWahl_Open()
{
    // Clearing and filling the box changes its current index. Unblocked, this would run
    // PopupWahl_Change() and clear the student selection. The empty first entry stands for no
    // choice.
    const QSignalBlocker quiet(PopupWahl_);
    PopupWahl_->clear();
    PopupWahl_->addItem(QString());
    PopupWahl_->addItems(context_.supportCodes);
    PopupWahl_->setCurrentIndex(0);
}

void KurseSchueler::PopupWahl_Change()
{
    // The selection is cleared here because KursEintrag1() returns at once for the empty entry and
    // would leave the previous students selected.
    LoescheSelect();
    KursEintrag1(PopupWahl_->currentText());
}

void KurseSchueler::KursEintrag1(const QString &subject)
{
    if (subject.isEmpty() || !KurseDB)
        return;
    selectStudents(courseassignment::studentsWithSupportNeed(*KurseDB, context_.yearGroup, subject));
}

// --- Saving and deleting ---

QList<qint64> KurseSchueler::selectedCourses() const
{
    // The numbers come in list order, and the result is empty when no row is selected.
    QList<qint64> courses;
    for (int row = 0; row < KursListBox_->listCount(); ++row) {
        if (KursListBox_->isRowSelected(row))
            courses.append(KursListBox_->cell(row, 0).toLongLong());
    }
    return courses;
}

bool KurseSchueler::ConfirmSpeichern(const QString &text)
{
    zuerst = true;   // asked once per window, whatever the answer
    return assignmentlayout::confirmAssignment(QStringLiteral("Sollen die Schüler ") + text
                                               + QStringLiteral("wirklich dem Kurs zugeordnet werden?"));
}

void KurseSchueler::Speichern_Action()
{
    if (!zuerst && !ConfirmSpeichern(QString()))
        return;
    if (KursListBox_->listIndex() < 0 || !KurseDB)
        return;
    // The busy cursor lasts until the method returns, so it covers the reload too. It is set after
    // the question, which therefore appears with the normal cursor.
    const platform::BusyCursor busy;
    const auto lists = studentListBoxes();
    // Both the selected and the listed numbers are passed. This lets a student who is listed but
    // not selected be told from one who is not in the lists at all.
    courseassignment::assignStudents(*KurseDB, context_, selectedCourses(), studentcolumns::selectedNumbers(lists),
                                     studentcolumns::listedNumbers(lists));
    KursEintrag();
}

void KurseSchueler::Loeschen_Action()
{
    if (!DateiverwaltungUa::ConfirmDelete(QStringLiteral("en die Schüler im Kurs")))
        return;
    const int row = KursListBox_->listIndex();
    if (row >= 0 && KurseDB) {
        // The numbers are those of all listed students, so the current selection does not narrow
        // what is removed. Only the course at listIndex() is touched, even if several are
        // selected.
        courseassignment::removeMembers(*KurseDB, KursListBox_->cell(row, 0).toLongLong(),
                                        studentcolumns::listedNumbers(studentListBoxes()));
        // The count is read back from the database; if the query gives no value, the empty list
        // stands in and the label shows 0.
        KursSchZahl_->setText(QString::number(courseassignment::membersOfCourse(*KurseDB, KursListBox_->cell(row, 0).toLongLong())
                                                  .value_or(QList<qint64>())
                                                  .size()));
    }
    LoescheSelect();
}
