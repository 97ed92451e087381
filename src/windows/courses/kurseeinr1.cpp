/*
 * Connects the set-up window's controls to the coursesetup functions and keeps the rows on screen
 * in step with the table. Event_Open comes first: it takes the context copy and the course kind
 * that later reads and writes use. Choosing a subject runs Eintrag, which reloads the rows and
 * sets shownCode_, Kunummern and KAnzahl[2]; saving depends on the first two, arrow-key movement
 * on the last. Entry i of Kunummern belongs to row i of the field lists. The create buttons insert
 * courses and then run Eintrag again so that the new ones appear.
 */
#include "kurseeinr1.h"

#include "core/context_rules.h"
#include "core/globals.h"
#include "core/name_lookups.h"
#include "course_setup.h"
#include "platform/arrow_keys.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "platform/list_box.h"
#include "widgets/auto_button.h"
#include "widgets/window_placement.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

using globalsModule::KurseDB;

namespace {

// More courses than this are not set up in one press: a mistyped count must not fill the
// table with thousands of courses.
constexpr qint64 MostCoursesPerSubject = 999;

} // namespace

// The order matters: connectHandlers and Event_Open use control pointers that are nullptr until
// the controls have been created.
KurseEinr1::KurseEinr1()
{
    Layout();
    CreateControls();
    connectHandlers();
    Event_Open();
}

KurseEinr1::~KurseEinr1() = default;

void KurseEinr1::connectHandlers()
{
    connect(FachList_, &platform::ListBox::itemSelectionChanged, this, &KurseEinr1::FachList_Change);
    connect(KuEinrichten_, &QPushButton::clicked, this, &KurseEinr1::KuEinrichten_Action);
    connect(KuLehrer_, &QPushButton::clicked, this, &KurseEinr1::KuLehrer_Action);
    connect(KuEinrichten1_, &QPushButton::clicked, this, &KurseEinr1::KuEinrichten1_Action);
    connect(Ausgang11_, &AutoButton::Action, this, &KurseEinr1::Ausgang11_Action);
    // The key handlers receive just a row number and ask platform::arrowkeys which arrow is down.
    platform::arrowkeys::watch();
}

// --- Opening and closing ---

void KurseEinr1::Event_Open()
{
    context_ = WorkingContext::current();
    KuA = globalsModule::courseKindOfArea(context_.area);
    const bool electives = KuA == QLatin1String("N");
    FachList_->deleteAllRows();
    const globalsModule::SubjectNames names;
    for (const QString &code : context_.subjectCodesOfKind(KuA))
        FachList_->addRow({code, names.name(code)});
    // st_ is a map, and [] on a missing key would insert a nullptr, so label 2 must exist by now.
    st_[2]->setText(electives ? QStringLiteral("Neigungskurse / Projekte") : QStringLiteral("Förderkurse"));
    setWindowTitle(electives ? QStringLiteral("Neigungskurse / Projektkurse einrichten")
                             : QStringLiteral("Förderkurse einrichten"));
    KuEinrichten_->setText(electives ? QStringLiteral("Neue Kurse einrichten") : QStringLiteral("Neue Förderkurse einrichten"));
    KurseLoesch();
    globalsModule::WindowToCenter(*this);
}

void KurseEinr1::Ausgang11_Action()
{
    close();
}

// --- The courses of a subject ---

void KurseEinr1::KurseLoesch()
{
    // Rows are reused from one subject to the next, so each is emptied and hidden here and Eintrag
    // shows just those it fills. Kunummern, shownCode_ and KAnzahl are left as they are; Eintrag
    // sets them.
    Fachnam_->clear();
    KurseWP1_->clear();
    for (int row = 0; row < rowCount(); ++row) {
        for (QLineEdit *field : {Ort_[row], WK1_[row], WK1L_[row], WP1KuNr_[row], WK1Z_[row]}) {
            field->clear();
            field->hide();
        }
        WK1Tag_[row]->setCurrentIndex(0);
        WK1Tag_[row]->hide();
    }
}

void KurseEinr1::FachList_Change()
{
    if (FachList_->listIndex() >= 0)
        Eintrag();
}

void KurseEinr1::Eintrag()
{
    KurseLoesch();
    const QString code = FachList_->cell(FachList_->listIndex(), 0);
    Fachnam_->setText(globalsModule::FachnameN(code));
    // Saving uses this code and not the list's current row, so the rows stay tied to the subject
    // they were loaded for.
    shownCode_ = code;
    Kunummern.clear();
    // Without a database, or when the read fails, the list is empty and the window shows 0 courses
    // and no rows.
    const auto courses = KurseDB ? coursesetup::coursesOfSubject(*KurseDB, {context_.yearGroup, context_.halfYearKey, KuA}, code)
                                 : std::nullopt;
    const QList<coursesetup::CourseRow> rows = courses.value_or(QList<coursesetup::CourseRow>());
    // Must come before the loop, which indexes the field lists by course: 14 courses need 14 rows.
    ensureRows(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row) {
        const coursesetup::CourseRow &course = rows[row];
        Kunummern.append(course.number);
        Ort_[row]->setText(course.place);
        WK1_[row]->setText(code);
        WK1L_[row]->setText(course.teacher);
        WP1KuNr_[row]->setText(course.label);
        WK1Z_[row]->setText(course.time);
        WK1Tag_[row]->setCurrentIndex(course.weekday);
        for (QWidget *control : std::initializer_list<QWidget *>{Ort_[row], WK1_[row], WK1L_[row], WP1KuNr_[row],
                                                                  WK1Z_[row], WK1Tag_[row]})
            control->show();
    }
    KurseWP1_->setText(QString::number(rows.size()));
    KAnzahl[2] = int(rows.size());
}

// --- Creating courses ---

void KurseEinr1::KuEinrichten_Action()
{
    QString code;
    // There is no break, so with several subjects selected the last one in the list is used.
    for (int row = 0; row < FachList_->listCount(); ++row) {
        if (FachList_->isRowSelected(row))
            code = FachList_->cell(row, 0);
    }
    if (code.isEmpty() || !KurseDB)
        return;
    // The number typed is the total wanted, not the number to add: with 2 courses present, 5
    // creates 3 more, 2 creates none and 1 brings the message. The upper limit also keeps
    // int(wanted) in range.
    const qint64 wanted = platform::leadingInteger(KurseWP1_->text());
    if (wanted > MostCoursesPerSubject) {
        platform::dialogs().message(QStringLiteral("Es können höchstens %1 Kurse eines Fachs eingerichtet werden.")
                                        .arg(MostCoursesPerSubject));
    } else if (wanted > 0) {
        const auto existing = coursesetup::courseCount(*KurseDB, {context_.yearGroup, context_.halfYearKey, KuA}, code);
        if (existing && wanted < *existing)
            platform::dialogs().message(code + QStringLiteral(": Kurse können nur in der 'Kursedatei des Jahrgangs' gelöscht werden."));
        else if (existing && wanted > *existing)
            KursEinfueg(code, int(wanted) - *existing, *existing);
    }
    // Runs after a refusal too, which puts the real count back into KurseWP1_. Row edits not yet
    // saved are replaced by the stored values.
    if (FachList_->listIndex() >= 0)
        Eintrag();
}

void KurseEinr1::KuEinrichten1_Action()
{
    if (!KurseDB)
        return;
    bool created = false;
    for (int row = 0; row < FachList_->listCount(); ++row) {
        if (!FachList_->isRowSelected(row))
            continue;
        const QString code = FachList_->cell(row, 0);
        const auto existing = coursesetup::courseCount(*KurseDB, {context_.yearGroup, context_.halfYearKey, KuA}, code);
        // Just subjects without a course get one: selected subjects with 0, 2 and 0 courses lead
        // to two inserts, each labelled "1". A failed count is not taken for 0.
        if (existing && *existing == 0) {
            KursEinfueg(code, 1, 0);
            created = true;
        }
    }
    if (created && FachList_->listIndex() >= 0)
        Eintrag();
}

// Dereferences KurseDB unchecked, so callers test it first. The result is dropped because
// insertCourses reports its own failures.
void KurseEinr1::KursEinfueg(const QString &code, int count, int existing)
{
    coursesetup::insertCourses(*KurseDB, {context_.yearGroup, context_.halfYearKey, KuA}, code, count, existing);
}

// --- Saving the rows ---

void KurseEinr1::KuLehrer_Action()
{
    LehrerSpeichern();
}

void KurseEinr1::LehrerSpeichern()
{
    if (Kunummern.isEmpty() || !KurseDB)
        return;
    QList<coursesetup::CourseRow> rows;
    // There can be more rows than courses, for example ten rows for three courses; the surplus
    // rows hold nothing to save.
    for (int row = 0; row < Kunummern.size() && row < rowCount(); ++row) {
        rows.append({Kunummern[row], shownCode_, WP1KuNr_[row]->text(), WK1L_[row]->text(),
                     WK1Tag_[row]->currentIndex(), coursesetup::storedTime(WK1Z_[row]->text()), Ort_[row]->text()});
    }
    coursesetup::saveCourseRows(*KurseDB, KuA, shownCode_, rows);
}

// --- Keyboard navigation between the rows ---

bool KurseEinr1::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        // An object without the property gives row 0, so the pointer comparisons decide whether it
        // really is one of the fields.
        const int row = watched->property("row").toInt();
        if (WK1_.value(row) == watched)
            return WK1_KeyDown(row);
        if (WK1L_.value(row) == watched)
            return WK1L_KeyDown(row);
        if (WK1Z_.value(row) == watched)
            return WK1Z_KeyDown(row);
        if (Ort_.value(row) == watched)
            return Ort_KeyDown(row);
    }
    return QMainWindow::eventFilter(watched, event);
}

int KurseEinr1::navigableRows() const
{
    return qMin(KAnzahl[2], rowCount());
}

void KurseEinr1::focusOn(QLineEdit *field)
{
    field->setFocus(Qt::OtherFocusReason);
    rowArea_->ensureWidgetVisible(field, 0, 0);
}

void KurseEinr1::moveVertically(int row, const QList<QLineEdit *> &column)
{
    // Callers make sure n is above 0; otherwise Up in row 0 would index -1. With n = 3, Down in
    // row 2 goes to row 0 and Up in row 0 goes to row 2.
    const int n = navigableRows();
    if (platform::arrowkeys::downIsDown())
        focusOn(column[row < n - 1 ? row + 1 : 0]);
    if (platform::arrowkeys::upIsDown())
        focusOn(column[row > 0 ? row - 1 : n - 1]);
}

bool KurseEinr1::WK1_KeyDown(int row)
{
    if (navigableRows() <= 0)
        return false;
    if (platform::arrowkeys::rightIsDown())
        focusOn(WK1L_[row]);
    moveVertically(row, WK1_);
    // False lets the key event go on to the field, so typing still works.
    return false;
}

bool KurseEinr1::teacherColumnKeyDown(int row)
{
    if (navigableRows() <= 0)
        return false;
    if (platform::arrowkeys::leftIsDown())
        focusOn(WK1_[row]);
    moveVertically(row, WK1L_);
    return false;
}

bool KurseEinr1::WK1L_KeyDown(int row)
{
    return teacherColumnKeyDown(row);
}

bool KurseEinr1::WK1Z_KeyDown(int row)
{
    return teacherColumnKeyDown(row);
}

// Down in the place field of row 0, with three rows in use, moves to WK1L_[1], not Ort_[1].
bool KurseEinr1::Ort_KeyDown(int row)
{
    return teacherColumnKeyDown(row);
}
