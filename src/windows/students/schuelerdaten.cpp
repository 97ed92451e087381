/*
 * Runs the student window: it reacts to the list, the filter, the tabs and the buttons, and passes
 * the work on to the loading, saving, deleting and import functions. Choosing a list row loads
 * that student into the fields, and saving reads the fields back, with the selected tab deciding
 * what is stored. The year group and half-year key come from context_, the window's own copy, so
 * they stay the same while it is open. The handlers that use KurseDB test it first and do nothing
 * without a connection.
 */
#include "schuelerdaten.h"

#include "platform/single_window.h"

#include "core/questions.h"
#include "core/globals.h"
#include "lomar_import.h"
#include "mail_link.h"
#include "note_text_removal.h"
#include "platform/arrow_keys.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "settings/confirmations.h"
#include "student_list.h"
#include "student_loading.h"
#include "student_saving.h"
#include "widgets/auto_button.h"
#include "widgets/autolistbox.h"
#include "widgets/list_fillers.h"
#include "widgets/required_input.h"
#include "widgets/select_cell_list_box.h"
#include "widgets/text_viewer.h"
#include "widgets/window_placement.h"
#include "windows/menu/menu.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>

using globalsModule::KurseDB;


namespace {

// The grid row height that shows both letter rows in the grid's height.
constexpr int LetterRowHeight = 14;

} // namespace

// The returned pointer is good only until the window closes, because closing deletes it.
// closeEvent drops the stored window, so the next call after that builds a new one with a newly
// copied context_.
Schuelerdaten *Schuelerdaten::instance()
{
    return SingleWindow<Schuelerdaten>::get([] {
        auto *window = new Schuelerdaten;
        window->show();
        return window;
    });
}

// Out of line: members hold types that are only declared in the header.
Schuelerdaten::~Schuelerdaten() = default;

void Schuelerdaten::showWindow()
{
    // A negative tab fails the test in showOnTab, so the tab selected last stays.
    showOnTab(-1);
}

void Schuelerdaten::showOnTab(int tab)
{
    Schuelerdaten *window = instance();
    // If this really changes the tab, the currentChanged handler runs too: it swaps the visible
    // controls and loads the chosen student again.
    if (tab >= 0)
        window->TabPanel1_->setCurrentIndex(tab);
    globalsModule::bringToFront(*window);
}

// The order of the steps matters. Layout makes the content widget that the controls are placed on,
// CreateControls sets the control pointers, and connectHandlers dereferences them. Connecting
// after the controls are built also keeps the tab signals sent while pages are added away from the
// handlers.
Schuelerdaten::Schuelerdaten()
    : context_(WorkingContext::current())
{
    setAttribute(Qt::WA_DeleteOnClose);
    Layout();
    CreateControls();
    connectHandlers();
    // The popup's opening fills the list with every student (its entry 0), so the list's own
    // opening would only fill it a second time.
    PopupWahl_Open();
    Alpha_Open();
    KlasseStufe_Open();
    Event_Open();
}

void Schuelerdaten::connectHandlers()
{
    // The controls of a tab are not children of its page, so QTabWidget does not hide or show
    // them; showTabControls has to do it on each change. TabPanel1_Change then fills the fields
    // from the database again.
    connect(TabPanel1_, &QTabWidget::currentChanged, this, [this](int tab) {
        showTabControls(tab);
        TabPanel1_Change();
    });
    connect(NotizLoesch_, &QPushButton::clicked, this, &Schuelerdaten::NotizLoesch_Action);
    // eventFilter tells these four fields apart by their pointers. A further field needs both an
    // entry here and a branch there.
    for (QLineEdit *field : {SchName_, SchVorname_, SchGebtag_, Schemail_})
        field->installEventFilter(this);
    platform::arrowkeys::watch();
    connect(AutoButton4_, &AutoButton::Action, this, &Schuelerdaten::AutoButton4_Action);
    connect(PushButton1_, &QPushButton::clicked, this, &Schuelerdaten::PushButton1_Action);
    connect(SchLoesch2_, &AutoButton::Action, this, &Schuelerdaten::SchLoesch2_Action);
    connect(SchuelerList_, &platform::ListBox::itemSelectionChanged, this, &Schuelerdaten::SchuelerList_Change);
    connect(PopupWahl_, &QComboBox::currentIndexChanged, this, &Schuelerdaten::PopupWahl_Change);
    connect(Alpha_, &SelectCellLB::CellClick, this, &Schuelerdaten::Alpha_CellClick);
    connect(Ausgang11_, &AutoButton::Action, this, &Schuelerdaten::Ausgang11_Action);
    connect(SchSpeichern_, &AutoButton::Action, this, &Schuelerdaten::SchSpeichern_Action);
    connect(SchLoesch_, &AutoButton::Action, this, &Schuelerdaten::SchLoesch_Action);
    Menu::instance()->setWindowEnabler(this, [this](Menu &menu) { Event_EnableMenuItems(menu); });
}

// --- Opening, menus and closing ---

void Schuelerdaten::Event_Open()
{
    // Saving and deleting stay off until SchuelerList_Change finds a chosen row. SchLoesch2_Action
    // turns on saving alone, for a new student.
    SchSpeichern_->setEnabled(false);
    SchLoesch_->setEnabled(false);
    adjustSize();
    globalsModule::WindowToCenter(*this);
}

// The two entries switched off here are switched on again in Event_Close; an entry added to one
// function needs its counterpart in the other.
void Schuelerdaten::Event_EnableMenuItems(Menu &menu)
{
    menu.setEnabled(QStringLiteral("DateienJhrg"), false);
    menu.setEnabled(QStringLiteral("DateiJgladen"), false);
}

// The answer means "keep the window open": true would make closeEvent ignore the event, while
// false lets the closing go on.
bool Schuelerdaten::Event_CancelClose(bool)
{
    Preview1::closeWindow();
    return false;
}

void Schuelerdaten::Event_Close()
{
    Menu *menu = Menu::instance();
    menu->setEnabled(QStringLiteral("DateienJhrg"), true);
    menu->setEnabled(QStringLiteral("DateiJgladen"), true);
    Preview1::closeWindow();
}

void Schuelerdaten::closeEvent(QCloseEvent *event)
{
    if (Event_CancelClose(false)) {
        event->ignore();
        return;
    }
    Event_Close();
    event->accept();
    // With WA_DeleteOnClose, Qt deletes the window after the accepted close. It is forgotten here
    // so that instance() builds a new window instead of answering the one about to go.
    SingleWindow<Schuelerdaten>::forget();
}

void Schuelerdaten::Ausgang11_Action()
{
    // close() leads through closeEvent, so this button and the window frame's close button share
    // the same clean-up.
    close();
}

// --- Student list, filter and letter grid ---

void Schuelerdaten::PopupWahl_Open()
{
    {
        const QSignalBlocker quiet(PopupWahl_);   // the filler selects entry 0; that change follows once
        MenueListboxPopup::PopFuellSch(*PopupWahl_);
    }
    // The fill has just read the year group's classes, which the popup's rows stand for.
    context_.classes = WorkingContext::current().classes;
    PopupWahl_Change();
}

// Refills the list for the popup's current entry and brings everything that depends on its length
// up to date. The letter grid appears only above the threshold; a list of exactly
// LetterGridThreshold students does without it.
void Schuelerdaten::PopupWahl_Change()
{
    MenueListboxPopup::PopSchAuswahl(*PopupWahl_, *SchuelerList_, context_.yearGroup);
    const int count = SchuelerList_->listCount();
    SchZahl_->setText(QString::number(count));
    Alpha_->setVisible(count > studentrecords::LetterGridThreshold);
}

void Schuelerdaten::SchuelerList_Change()
{
    const int row = SchuelerList_->listIndex();
    // Without a current row the buttons and SchNumber keep their state, and the fields keep what
    // they show.
    if (row < 0)
        return;
    // Column 0 holds the student's number. The user does not see it, since createListPanel gives
    // that column a width of 0.
    SchNumber = int(platform::leadingInteger(SchuelerList_->cell(row, 0)));
    SchDaten();
    SchSpeichern_->setEnabled(true);
    SchLoesch_->setEnabled(true);
}

// Fills the grid from gridLetter, the same lookup Alpha_CellClick uses, so a cell's letter and the
// letter searched for agree. The size hint sets the row height: two rows of 14 take 28 of the
// grid's 30 pixels. The column widths must be set before, because the hint reads them.
void Schuelerdaten::Alpha_Open()
{
    Alpha_->deleteAllRows();
    for (int row = 0; row < studentrecords::LetterRows; ++row) {
        QStringList letters;
        for (int column = 0; column < studentrecords::LetterColumns; ++column)
            letters << QString(studentrecords::gridLetter(row, column));
        const int added = Alpha_->addRow(letters);
        for (int column = 0; column < studentrecords::LetterColumns; ++column) {
            Alpha_->setCellAlignment(added, column, Qt::AlignCenter);
            Alpha_->setCellData(added, column, Qt::SizeHintRole, QSize(Alpha_->columnWidth(column), LetterRowHeight));
        }
    }
}

bool Schuelerdaten::Alpha_CellClick(int row, int column, int, int)
{
    studentrecords::markSurnames(*SchuelerList_, studentrecords::gridLetter(row, column));
    return false;
}

// Lists the stored names of the whole year group, without asking the class popup. A negative count
// leaves the number on display as it was.
void Schuelerdaten::FuelleSchListbox()
{
    if (!KurseDB)
        return;
    const int count = studentrecords::fillWithStoredNames(*KurseDB, context_.yearGroup, *SchuelerList_);
    if (count >= 0)
        SchZahl_->setText(QString::number(count));
}

// --- Showing a student ---

void Schuelerdaten::TabPanel1_Change()
{
    SchDaten();
}

// Emptying the number label has effects elsewhere: NotizLoesch_Action takes an empty label to mean
// that no student is shown, and saveStudent is given its text. SchJahrg_ is left out because it
// shows the window's year group, not a value of the student.
void Schuelerdaten::SchClearData()
{
    for (QLineEdit *field : {SchName_, SchVorname_, SchGeschl_, SchKlasse_, SchGebtag_, SchTelefon_, Schemail_, SchLomarJg_})
        field->clear();
    SchNummer_->clear();
    SchNotiz_->clear();
    for (int slot = 0; slot < studentrecords::ElectiveSlots; ++slot) {
        for (QLabel *label : {KuZeit_[slot], KuOrt_[slot], KuTag_[slot], KuNam_[slot]})
            label->clear();
    }
    for (int slot = 0; slot < studentrecords::SupportCourseSlots; ++slot) {
        for (QLineEdit *field : {FFach1_[slot], FLhr1_[slot], FFach_[slot], FLhr_[slot]})
            field->clear();
        for (QLabel *label : {FKursTag_[slot], FKursort_[slot], FKursname_[slot], FKursZeit_[slot]})
            label->clear();
    }
}

// Every field shows the student's text, so the fields are cleared only when no student is shown.
void Schuelerdaten::SchDaten()
{
    // The optional stays empty in three cases: no current row, no connection, or no student
    // answered by loadStudent. All three end in cleared fields.
    const int row = SchuelerList_->listIndex();
    std::optional<studentrecords::StudentView> student;
    if (row >= 0 && KurseDB) {
        SchNumber = int(platform::leadingInteger(SchuelerList_->cell(row, 0)));
        student = studentrecords::loadStudent(*KurseDB, SchNumber, context_.halfYearKey);
    }
    if (!student) {
        SchClearData();
        return;
    }
    SchNumber = student->number;
    showStudent(*student);
}

// Writes every slot, the empty ones too, so nothing of the student shown before is left standing.
// The slot numbers are the keys under which the create functions stored the controls. For a
// missing key, operator[] of QMap would insert a null pointer and the setText call would go
// through it, so both sides must count with the same constants.
void Schuelerdaten::showStudent(const studentrecords::StudentView &student)
{
    const studentrecords::PersonalData &p = student.personal;
    SchNummer_->setText(QString::number(student.number));
    SchName_->setText(p.name);
    SchVorname_->setText(p.firstName);
    SchGeschl_->setText(p.sex);
    SchKlasse_->setText(p.schoolClass);
    Schemail_->setText(p.email);
    SchJahrg_->setText(context_.yearGroup);
    SchLomarJg_->setText(p.yearLabel);
    SchGebtag_->setText(p.birthDate);
    SchTelefon_->setText(p.telephone);
    SchNotiz_->setPlainText(p.notes);
    for (int slot = 0; slot < studentrecords::ElectiveSlots; ++slot) {
        const studentrecords::ElectiveSlot &course = student.electives[size_t(slot)];
        KuNam_[slot]->setText(course.subjectName);
        KuOrt_[slot]->setText(course.place);
        KuZeit_[slot]->setText(course.time);
        KuTag_[slot]->setText(course.weekday);
    }
    for (int row = 0; row < studentrecords::SupportSubjectRows; ++row) {
        FFach1_[row]->setText(student.supportSubjects[size_t(row)].subject);
        FLhr1_[row]->setText(student.supportSubjects[size_t(row)].teacher);
    }
    for (int slot = 0; slot < studentrecords::SupportCourseSlots; ++slot) {
        const studentrecords::SupportCourseSlot &course = student.supportCourses[size_t(slot)];
        FFach_[slot]->setText(course.subjectCode);
        FLhr_[slot]->setText(course.teacher);
        FKursname_[slot]->setText(course.subjectName);
        FKursort_[slot]->setText(course.place);
        FKursZeit_[slot]->setText(course.time);
        FKursTag_[slot]->setText(course.weekday);
    }
}

// --- Saving, new student, deleting ---

studentrecords::PersonalData Schuelerdaten::personalData() const
{
    // The values are matched by position, and all nine are strings, so two swapped entries would
    // still compile and end up in the wrong fields. Keep this order equal to that of PersonalData.
    return {SchName_->text(),   SchVorname_->text(), SchGeschl_->text(),  SchGebtag_->text(),         SchKlasse_->text(),
            SchTelefon_->text(), Schemail_->text(),  SchLomarJg_->text(), SchNotiz_->toPlainText()};
}

void Schuelerdaten::SchSpeichern_Action()
{
    SchSpeichere();
}

// Saves only what belongs to the selected tab; on the elective tab nothing is written.
void Schuelerdaten::SchSpeichere()
{
    if (!KurseDB)
        return;
    const int tab = TabPanel1_->currentIndex();
    if (tab == SupportTab) {
        // All rows are handed over, blank ones included, each at the index of its pair of fields.
        std::array<studentrecords::SupportSubject, studentrecords::SupportSubjectRows> rows;
        for (int row = 0; row < studentrecords::SupportSubjectRows; ++row)
            rows[size_t(row)] = {FFach1_[row]->text(), FLhr1_[row]->text()};
        // The target here is the selection in the list, which may hold several students, whereas
        // the personal tab saves the one student in the form.
        studentrecords::saveSupportSubjects(*KurseDB, studentrecords::selectedStudents(*SchuelerList_), rows,
                                            context_.yearGroup, context_.halfYearKey);
    } else if (tab == PersonalTab) {
        if (!DateiverwaltungUa::CheckEingabe({SchName_, SchVorname_}, {QStringLiteral("Name"), QStringLiteral("Vorname")}))
            return;
        // The number comes from the label, not from SchNumber: after SchLoesch2_Action the label
        // is empty while SchNumber still holds the student chosen before.
        const auto saved = studentrecords::saveStudent(*KurseDB, personalData(), SchNummer_->text(),
                                                         context_.yearGroup);
        if (saved)
            SchNummer_->setText(QString::number(*saved));   // a second save changes this student
    }
}

// Prepares the form for a new student. The list keeps its selection, and SchLoesch_Action deletes
// by that selection, not by the form, so deleting is switched off while the form is blank.
void Schuelerdaten::SchLoesch2_Action()
{
    SchClearData();
    SchJahrg_->setText(context_.yearGroup);
    SchSpeichern_->setEnabled(true);
    SchLoesch_->setEnabled(false);
}

void Schuelerdaten::SchLoesch_Action()
{
    // The connection is tested first, so without one the user is not even asked.
    if (!KurseDB || !DateiverwaltungUa::ConfirmDelete(QStringLiteral("en die Schüler ")))
        return;
    studentrecords::deleteStudents(*KurseDB, studentrecords::selectedStudents(*SchuelerList_));
    FuelleSchListbox();
}

// --- Notes, support-needs import ---

void Schuelerdaten::NotizLoesch_Action()
{
    const QString text = NotizText_->text();
    // Trimming serves only to refuse a blank text. The search uses the text as typed, so " alt"
    // with its leading space does not match a note that begins with "alt".
    if (text.trimmed().isEmpty() || !KurseDB)
        return;
    if (!confirmDeletion(QStringLiteral("Soll der Text '") + text + QStringLiteral("' wirklich in allen Notizen gelöscht werden?")))
        return;
    // A result of 0 goes on, since the field may hold unsaved text that contains the string; only
    // -1 or an empty number label stops here.
    if (studentrecords::removeTextFromNotes(*KurseDB, context_.yearGroup, text) < 0 || SchNummer_->text().isEmpty())
        return;
    // The shown student's notes lose the text too, so that saving the form keeps it removed.
    SchNotiz_->setPlainText(studentrecords::withoutFirstOccurrence(SchNotiz_->toPlainText(), text));
}

void Schuelerdaten::KlasseStufe_Open()
{
    KlasseStufe_->addItems(studentrecords::lomarGradeCodes());
    // A code is selected from the start, so PushButton1_Action can read one even if the user never
    // opens the box.
    KlasseStufe_->setCurrentIndex(0);
}

void Schuelerdaten::PushButton1_Action()
{
    if (!KurseDB)
        return;
    // The four values are matched by position: grade code, Lomar year label, year group and
    // half-year key.
    studentrecords::runSupportImport(*KurseDB, LomarDB_,
                                     {KlasseStufe_->currentText(), JgBezeichnung1_->text(), context_.yearGroup, context_.halfYearKey});
}

// --- Field keys and the e-mail button ---

bool Schuelerdaten::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses are looked at. The four handlers answer false, so the field still receives
    // the key; answering true would swallow what the user types.
    if (event->type() == QEvent::KeyPress) {
        const QString key = static_cast<QKeyEvent *>(event)->text();
        if (watched == SchName_)
            return SchName_KeyDown(key);
        if (watched == SchVorname_)
            return SchVorname_KeyDown(key);
        if (watched == SchGebtag_)
            return SchGebtag_KeyDown(key);
        if (watched == Schemail_)
            return Schemail_KeyDown(key);
    }
    return QMainWindow::eventFilter(watched, event);
}

// Asks for the state of the arrow keys instead of looking at the event's key, which is why the
// handlers ignore their argument. The two tests are independent: with both keys down, the second
// call wins and the focus goes down.
void Schuelerdaten::moveFocus(QWidget *up, QWidget *down)
{
    if (platform::arrowkeys::upIsDown())
        up->setFocus(Qt::OtherFocusReason);
    if (platform::arrowkeys::downIsDown())
        down->setFocus(Qt::OtherFocusReason);
}

bool Schuelerdaten::SchName_KeyDown(const QString &)
{
    // The name is the top of the chain, so "up" stays on the field itself.
    moveFocus(SchName_, SchVorname_);
    return false;
}

bool Schuelerdaten::SchVorname_KeyDown(const QString &)
{
    moveFocus(SchName_, SchGebtag_);
    return false;
}

bool Schuelerdaten::SchGebtag_KeyDown(const QString &)
{
    // SchGeschl_ has no event filter, so this window's arrow key handling ends once the focus is
    // there.
    moveFocus(SchVorname_, SchGeschl_);
    return false;
}

bool Schuelerdaten::Schemail_KeyDown(const QString &)
{
    moveFocus(SchTelefon_, SchKlasse_);
    return false;
}

void Schuelerdaten::AutoButton4_Action()
{
    const QUrl url = studentrecords::mailtoUrl(Schemail_->text());
    // Without a valid address link the button does nothing.
    if (url.isValid())
        platform::openUrl(url);
}
