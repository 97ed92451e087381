/*
 * Runs the year-group window: it joins the typed form, the list of stored year groups and the
 * program-wide current year group, and hands the work to functions in other modules. Choosing a
 * row loads that year group, makes it current and copies the working context into `context_`,
 * which later actions read. Whatever else changes the current year group must therefore refresh
 * `context_` as well. An empty number label means the form describes a new year group, a filled
 * one a stored one. Actions that change stored year groups refill the list, which drops the
 * selection, and closing the window applies the half-year chosen in it.
 */
#include "jahrgladen.h"

#include "core/context_rules.h"
#include "core/globals.h"
#include "core/window_helpers.h"
#include "core/year_group_lookups.h"
#include "imports/blocked_course_import.h"
#include "next_school_year.h"
#include "platform/busy_cursor.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "platform/dialogs.h"
#include "platform/list_box.h"
#include "platform/single_window.h"
#include "sibling_import.h"
#include "student_text_import.h"
#include "widgets/auto_button.h"
#include "widgets/required_input.h"
#include "widgets/window_placement.h"
#include "windows/menu/menu.h"
#include "windows/start/start_subject_lists.h"
#include "settings/subject_lists.h"
#include "windows/start/start_year_group.h"
#include "windows/start/startfenster.h"
#include "year_group_copy.h"
#include "year_group_editing.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using globalsModule::KurseDB;

namespace {

const QString InfoText = QStringLiteral(
    "\nWenn Sie Projektwochen mit diesem Programm planen, müssen Sie eine eigene Datei einrichten.\n"
    "Die Projekte werden wie Neigungskurse eingerichtet und auch so im Programm behandelt. Beim Druck "
    "und bei der Erzeugung von Zeugnisbemerkungen können Sie die Bezeichung auf den Ausdrucken anpassen "
    "(Haken bei 'Projektkurse' setzen).");

const QString GradeRecordsQuestion =
    QStringLiteral("Es existieren Notendatensätze, (möglich: Noten, Stunden, Lehrerkürzel).");

// True when a database object exists and is open. The pointer is tested first, so the call on it
// never runs on null.
bool hasDatabase()
{
    return KurseDB && KurseDB->isOpen();
}

} // namespace

JahrgLaden *JahrgLaden::instance()
{
    // The private constructor can be called here because the lambda is written inside a member
    // function. It has finished before `show`, so the window appears filled and already centred.
    return SingleWindow<JahrgLaden>::get([] {
        auto *window = new JahrgLaden;
        window->show();
        return window;
    });
}

void JahrgLaden::showWindow()
{
    globalsModule::bringToFront(*instance());
}

JahrgLaden *JahrgLaden::openWindow()
{
    return SingleWindow<JahrgLaden>::current();
}

JahrgLaden::JahrgLaden() : context_(WorkingContext::current())
{
    // A closed window is destroyed, so the next call of `instance` builds a new one with a new
    // copy of the context.
    setAttribute(Qt::WA_DeleteOnClose);
    // The order matters: the controls need the content widget from `Layout`, and tab order and
    // handlers need the controls, whose pointers are null until then. The list is filled last.
    Layout();
    CreateControls();
    setTabOrder();
    connectHandlers();
    JgList_Open();
    Event_Open();
}

void JahrgLaden::connectHandlers()
{
    connect(JgList_, &platform::ListBox::itemSelectionChanged, this, &JahrgLaden::JgList_Change);
    connect(JgNeu_, &QPushButton::clicked, this, &JahrgLaden::JgNeu_Action);
    connect(sem2_, &QRadioButton::clicked, this, &JahrgLaden::sem2_Action);
    connect(sem1_, &QRadioButton::clicked, this, &JahrgLaden::sem1_Action);
    connect(Einfuegen_, &QPushButton::clicked, this, &JahrgLaden::Einfuegen_Action);
    connect(ImportText_, &QCheckBox::clicked, this, &JahrgLaden::ImportText_Action);
    connect(JgNeu1_, &QPushButton::clicked, this, &JahrgLaden::JgNeu1_Action);
    // A QLabel has no click signal, so the window watches the icon's events itself and picks out
    // mouse presses in `eventFilter`.
    InfoKomp151_->installEventFilter(this);
    connect(Ausgang11_, &AutoButton::Action, this, &JahrgLaden::Ausgang11_Action);
    connect(FaecherSpeichern1_, &AutoButton::Action, this, &JahrgLaden::FaecherSpeichern1_Action);
    connect(JgSpeichern_, &AutoButton::Action, this, &JahrgLaden::JgSpeichern_Action);
    connect(JgLoeschen_, &AutoButton::Action, this, &JahrgLaden::JgLoeschen_Action);
    Menu::instance()->setControlEnabler(JgList_, [this](Menu &) { JgList_EnableMenuItems(); });
    connect(Blockung12_, &QPushButton::clicked, this, &JahrgLaden::Blockung12_Action);
    connect(Blockung121_, &QPushButton::clicked, this, &JahrgLaden::Blockung121_Action);
    connect(Blockung1211_, &QPushButton::clicked, this, &JahrgLaden::Blockung1211_Action);
    connect(Blockung1212_, &QPushButton::clicked, this, &JahrgLaden::Blockung1212_Action);
}

JahrgLaden::~JahrgLaden() = default;

// --- Course-choice imports ---

void JahrgLaden::importBlockedCourses(coursechoice::BlockedArea area)
{
    // Year group, half-year key and elective codes come from the window's context, not from the
    // form, so unsaved edits of the code list do not reach the import. The name typed in
    // `JgBezeichnung11_` goes along as a separate value.
    if (!globalsModule::KurseDB)
        return;
    coursechoice::BlockedImport request{{context_.yearGroup, context_.halfYearKey},
                                        context_.electiveCodes,
                                        JgBezeichnung11_->text()};
    coursechoice::runBlockedCourseImport(*globalsModule::KurseDB, BlockenDB, area, request);
}

void JahrgLaden::Blockung12_Action() { importBlockedCourses(coursechoice::BlockedArea::BrenvikWP14); }
void JahrgLaden::Blockung121_Action() { importBlockedCourses(coursechoice::BlockedArea::MorsandK); }
void JahrgLaden::Blockung1211_Action() { importBlockedCourses(coursechoice::BlockedArea::MorsandWP12); }
void JahrgLaden::Blockung1212_Action() { importBlockedCourses(coursechoice::BlockedArea::MorsandWP34); }

bool JahrgLaden::eventFilter(QObject *watched, QEvent *event)
{
    // The position is relative to the icon. The handler answers false, so the label still receives
    // the press after the message; all other events go to the base class.
    if (watched == InfoKomp151_ && event->type() == QEvent::MouseButtonPress) {
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        return InfoKomp151_MouseDown(at.x(), at.y());
    }
    return QMainWindow::eventFilter(watched, event);
}

// --- Opening, the list and leaving ---

void JahrgLaden::Event_Open()
{
    // The start state matches an unticked `ImportText_` with no year group loaded: transfer and
    // encoding controls are hidden. The size is adjusted before centring, because centring depends
    // on the final size.
    showTransferControls(false);
    JgListUpdate();
    PopCode1_->setVisible(false);
    Lizenz11_->setVisible(false);
    adjustSize();
    globalsModule::WindowToCenter(*this);
}

// Clearing the number also removes the text "ID" with which the label is built. Left there,
// `JgSpeichern_Action` would take the form for a stored year group and try to change it.
void JahrgLaden::JgList_Open()
{
    JgListUpdate();
    JgBezeichnung_->clear();
    JgNummer_->clear();
}

void JahrgLaden::JgListUpdate()
{
    // No value means the rows could not be had: the old list and its selection then stay. An empty
    // list of rows, by contrast, empties the control.
    const std::optional<QVector<startwindow::YearGroupListRow>> rows = startwindow::yearGroupListRows();
    if (!rows)
        return;
    const bool hadSelection = JgList_->listIndex() >= 0;
    {
        // Without the blocker, removing rows could run `JgList_Change` on a half-filled list. The
        // handler is called once by hand below, when the refill is complete, and then finds no
        // selection and clears the form.
        const QSignalBlocker quiet(JgList_);
        JgList_->deleteAllRows();
        for (const startwindow::YearGroupListRow &row : *rows)
            JgList_->addRow({row.number, row.name, row.startYear});
    }
    // The chosen row went with the old rows: the form no longer shows a stored year group.
    if (hadSelection)
        JgList_Change();
}

void JahrgLaden::JgList_Change()
{
    const int row = JgList_->listIndex();
    if (row < 0) {
        JgBezeichnung_->clear();
        JgBegin_->clear();
        JgNummer_->clear();
        return;
    }
    // Column 1 holds the name, since rows are added as number, name, start year and columns count
    // from 0. Loading comes before the context is copied, because loading is what makes the year
    // group current.
    const std::optional<startwindow::LoadedYearGroup> loaded =
        startwindow::loadYearGroup(JgList_->cell(row, 1), platform::today());
    context_ = WorkingContext::current();
    if (!loaded)
        return;
    JgBezeichnung_->setText(loaded->name);
    JgBegin_->setText(QString::number(loaded->startYear));
    JgNummer_->setText(QString::number(loaded->number));
    Ng1_->setPlainText(loaded->electiveCodes);
    Foe1_->setPlainText(loaded->supportCodes);
    // Checking the button by program raises no handler: the transfer controls follow here.
    (loaded->halfYear == 1 ? sem1_ : sem2_)->setChecked(true);
    showTransferControls(loaded->halfYear == 2);
}

void JahrgLaden::JgList_EnableMenuItems()
{
    // Entries are enabled here, never disabled: without a current year group the menu keeps the
    // state it already has.
    if (globalsModule::Jhrg.trimmed().isEmpty())
        return;
    Menu *menu = Menu::instance();
    for (const char *name : {"FileSchuelerdatei", "DateiKursedatei", "NKursSch"})
        menu->setEnabled(QLatin1String(name), true);
}

void JahrgLaden::sem1_Action()
{
    if (sem1_->isChecked())
        chooseHalfYear(1);
}

void JahrgLaden::sem2_Action()
{
    if (sem2_->isChecked())
        chooseHalfYear(2);
}

// The half-year and its key change together, so that no window sees the one without the other.
void JahrgLaden::chooseHalfYear(int halfYear)
{
    // The transfer controls follow the choice even when no year group is current; the half-year is
    // applied just when there is one. `context_` is copied afterwards so that it holds the new
    // half-year and key.
    showTransferControls(halfYear == 2);
    if (globalsModule::Jhrg.isEmpty())
        return;
    startwindow::applyHalfYear(halfYear);
    context_ = WorkingContext::current();
}

void JahrgLaden::showTransferControls(bool visible)
{
    // The casts give the list one element type, which the loop needs. `st` answers nullptr for an
    // unknown index, so labels 16 and 17 must have been built before this runs.
    for (QWidget *control : {static_cast<QWidget *>(JgNeu1_), static_cast<QWidget *>(JgBezeichnung12_),
                             static_cast<QWidget *>(st(16)), static_cast<QWidget *>(st(17))})
        control->setVisible(visible);
}

int JahrgLaden::chosenHalfYear() const
{
    // Gives 2 whenever the first button is unchecked, also when neither is checked; `ausgang`
    // rules that case out before it asks.
    return sem1_->isChecked() ? 1 : 2;
}

bool JahrgLaden::InfoKomp151_MouseDown(int, int)
{
    globalsModule::ShowMessage(InfoText);
    return false;
}

void JahrgLaden::Ausgang11_Action()
{
    close();   // closing runs `ausgang`
}

void JahrgLaden::Event_Close()
{
    ausgang();
}

void JahrgLaden::closeEvent(QCloseEvent *event)
{
    // The half-year is applied while the controls still exist. The window is forgotten last, and
    // from then on `openWindow` no longer returns it.
    Event_Close();
    QMainWindow::closeEvent(event);
    SingleWindow<JahrgLaden>::forget();
}

// Leaving the window makes the half-year chosen in it current, with the year group's classes,
// and names the year group in the File menu; the start window shows them too.
// Nothing changes while no year group is current or no half-year is chosen in the window.
void JahrgLaden::ausgang()
{
    if (globalsModule::Jhrg.isEmpty() || (!sem1_->isChecked() && !sem2_->isChecked()))
        return;
    startwindow::applyHalfYear(chosenHalfYear());
    Menu::instance()->item(QStringLiteral("FileMenu"))->setText(startwindow::fileMenuCaption());
    if (Startfenster *start = Startfenster::openWindow())
        start->showCurrentYearGroup();
}

// --- Creating, renaming and deleting ---

QStringList JahrgLaden::listedNames() const
{
    // The names are read from the list control, not from the database, so the checks for a new
    // name compare against what the list showed at its latest refill.
    QStringList names;
    for (int row = 0; row < JgList_->listCount(); ++row)
        names.append(JgList_->cell(row, 1));
    return names;
}

void JahrgLaden::JgNeu_Action()
{
    JgBezeichnung_->clear();
    JgBegin_->clear();
    // Emptying the number is what turns the next save into a creation instead of a change. The
    // code lists keep their text.
    JgNummer_->clear();
    JgBezeichnung_->setFocus();
}

void JahrgLaden::JgSpeichern_Action()
{
    const QStringList labels{QStringLiteral("Jahrgangsbezeichnung"), QStringLiteral(" Jahr")};
    // Fields and labels are parallel lists, so their order must agree: the second label belongs to
    // the start year.
    if (!DateiverwaltungUa::CheckEingabe({JgBezeichnung_, JgBegin_}, labels))
        return;
    const int startYear = int(platform::leadingInteger(JgBegin_->text()));
    // The year has to be above 2000: 2001 is accepted, while 2000 ends the save without a message.
    if (startYear <= 2000 || !hasDatabase())
        return;
    const QString name = JgBezeichnung_->text();

    if (JgNummer_->text().isEmpty()) {
        const QString refusal = yeargroups::refusalOfNewName(name, listedNames());
        if (!refusal.isEmpty()) {
            platform::dialogs().message(refusal);
            return;
        }
        // A year group that was made is the current one, in the start window too.
        if (yeargroups::createYearGroup(*KurseDB, name, startYear)) {
            startwindow::loadYearGroup(name, platform::today());
            context_ = WorkingContext::current();
            refreshStartWindowList();
        }
        // The form is emptied whether or not the creation succeeded, ready for another new year
        // group. A refused name returns earlier and leaves the typed text for correction.
        JgListUpdate();
        JgNeu_Action();
        return;
    }

    yeargroups::YearGroupChange change;
    change.number = platform::leadingInteger(JgNummer_->text());
    change.name = name;
    change.startYear = startYear;
    // The elective codes are filled in for area 1 alone. Otherwise the value stays unset, and the
    // test after the change then skips `followStoredSubjectLists`.
    if (context_.area == 1)
        change.electiveCodes = Ng1_->toPlainText();
    change.listedNames = listedNames();
    const yeargroups::ChangeResult result = yeargroups::changeYearGroup(*KurseDB, change);
    if (result.outcome == yeargroups::ChangeOutcome::Missing || result.outcome == yeargroups::ChangeOutcome::Refused)
        return;
    if (result.outcome == yeargroups::ChangeOutcome::Committed && result.name != result.oldName) {
        // The global name and the window's copy are separate strings, so each is tested and
        // renamed on its own. If "Q1" becomes "Q2" while another year group is current, the global
        // stays and just a context still naming "Q1" follows.
        if (globalsModule::Jhrg == result.oldName)
            globalsModule::Jhrg = result.name;
        if (context_.yearGroup == result.oldName)
            context_.yearGroup = result.name;
    }
    if (result.outcome == yeargroups::ChangeOutcome::Committed && change.electiveCodes)
        DateiverwaltungUa::followStoredSubjectLists(*KurseDB, result.name);
    refreshStartWindowList();
    // The texts are saved before the refill, because `JgListUpdate` clears the form if a row was
    // selected. Afterwards the form shows the year group with no row selected, and the kept number
    // makes a second save a change again.
    const QString shownName = JgBezeichnung_->text();
    const QString shownYear = JgBegin_->text();
    const QString shownNumber = JgNummer_->text();
    JgListUpdate();
    // The form keeps the year group it shows.
    JgBezeichnung_->setText(shownName);
    JgBegin_->setText(shownYear);
    JgNummer_->setText(shownNumber);
}

void JahrgLaden::JgLoeschen_Action()
{
    const QString name = JgBezeichnung_->text();
    if (!yeargroups::confirmYearGroupDeletion(name) || !hasDatabase())
        return;
    bool deleted = false;
    {
        // The braces end the busy cursor as soon as the rows are deleted, before menu and lists
        // are refreshed.
        const platform::BusyCursor waiting;
        deleted = yeargroups::deleteYearGroupRows(*KurseDB, name);
    }
    // A deleted year group is no longer current anywhere.
    if (deleted && globalsModule::Jhrg == name) {
        globalsModule::clearYearGroup();
        Menu::instance()->item(QStringLiteral("FileMenu"))->setText(startwindow::FileMenuStartCaption);
    }
    // The context is copied after the global year group has been cleared; in the reverse order it
    // could pick up the deleted one again.
    if (deleted && context_.yearGroup == name)
        context_ = WorkingContext::current();
    JgListUpdate();
    refreshStartWindowList();
}

void JahrgLaden::refreshStartWindowList()
{
    if (Startfenster *start = Startfenster::openWindow())
        start->showCurrentYearGroup();
}

// --- Subject-code lists ---

void JahrgLaden::selectRow(int row)
{
    if (row >= 0 && row < JgList_->listCount())
        JgList_->setListIndex(row);   // runs the change handler: the year group is loaded again
}

void JahrgLaden::FaecherSpeichern1_Action()
{
    if (JgNummer_->text().isEmpty() || !hasDatabase())
        return;
    // The index is noted before the refill drops the selection. It is -1 when the form was kept
    // without a selected row; `selectRow` then does nothing and the form stays as it is.
    const int selected = JgList_->listIndex();
    startwindow::saveSubjectLists(platform::leadingInteger(JgNummer_->text()), Ng1_->toPlainText(), Foe1_->toPlainText(),
                                  chosenHalfYear(), GradeRecordsQuestion);
    JgListUpdate();
    selectRow(selected);
    globalsModule::SucheFachreihe();
}

// --- Next school year ---

void JahrgLaden::JgNeu1_Action()
{
    // The number label serves as the sign that a stored year group is loaded. The source name and
    // start year are then taken from `context_`, while the code lists are taken as they stand in
    // the form, saved or not.
    if (JgNummer_->text().isEmpty()) {
        platform::dialogs().message(QStringLiteral("Welcher Jahrgang soll übertragen werden?"));
        refreshStartWindowList();
        JgListUpdate();
        return;
    }
    const QString newName = JgBezeichnung12_->text();
    const QString refusal = yeargroups::refusalOfNewName(newName, listedNames());
    if (!refusal.isEmpty()) {
        platform::dialogs().message(refusal);
        return;
    }
    if (!hasDatabase())
        return;
    {
        const platform::BusyCursor waiting;
        yeargroups::carryIntoNextSchoolYear(*KurseDB, {context_.yearGroup, context_.startYear, newName,
                                                       Ng1_->toPlainText(), Foe1_->toPlainText()});
    }
    refreshStartWindowList();
    JgListUpdate();
}

// --- Imports ---

void JahrgLaden::ImportText_Action()
{
    // Text import and sibling import need different inputs: the tick swaps the encoding box and
    // its label for the field with the name used in the source program, and back.
    const bool text = ImportText_->isChecked();
    PopCode1_->setVisible(text);
    Lizenz11_->setVisible(text);
    st(15)->setVisible(!text);
    JgBezeichnung1_->setVisible(!text);
}

// Students arrive only in a saved year group. An import writes nothing into the year groups, so
// the list and the form stay as they are, after a refused file too.
void JahrgLaden::Einfuegen_Action()
{
    if (!hasDatabase())
        return;
    // The target is the name in the form, not the current year group. It is checked before any
    // source is read, and the current year group changes just when the import reports success.
    const QString target = JgBezeichnung_->text();
    if (const QString refusal = yeargroups::refusalOfImportTarget(*KurseDB, target); !refusal.isEmpty()) {
        platform::dialogs().message(refusal);
        return;
    }
    bool imported = false;
    if (ImportText_->isChecked()) {
        imported = yeargroups::ImportDat(*KurseDB, target, PopCode1_->currentText());
    } else {
        const yeargroups::SiblingImport request{
            target, JgBezeichnung1_->text(),
            ImportQuend_->isChecked() ? yeargroups::SiblingLayout::Quendar : yeargroups::SiblingLayout::Lomar};
        imported = yeargroups::runSiblingImport(*KurseDB, request);
    }
    // The filled year group becomes the current one.
    if (imported) {
        startwindow::loadYearGroup(target, platform::today());
        context_ = WorkingContext::current();
    }
}

// --- Copy into a file of its own ---

bool JahrgLaden::CopyToDisk(const QString &target, bool yearGroupOnly, int mode)
{
    if (!hasDatabase())
        return false;
    // Mode 1 outranks `yearGroupOnly`: with mode 1 and true the result is still `AllButXXX`. With
    // mode 0, true selects the context's year group and false the others.
    const yeargroups::CopySelection selection = mode == 1 ? yeargroups::CopySelection::AllButXXX
                                                : yearGroupOnly ? yeargroups::CopySelection::YearGroup
                                                                : yeargroups::CopySelection::OtherYearGroups;
    return yeargroups::CopyToDisk(*KurseDB, target, context_.yearGroup, selection);
}
