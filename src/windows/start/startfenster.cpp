/*
 * Runs the start window: it fills the year-group list, shows the chosen year group, saves its
 * subject codes and opens the other windows. Choosing a row loads the year group into the global
 * context, and the fields, group buttons and File menu caption then follow from the loaded record.
 * The number label doubles as the key for saving, so it has to match the year group on show. Code
 * that fills the list or selects a row without meaning a user's choice blocks the list's signals,
 * since its handler changes the global context.
 */
#include "startfenster.h"

#include "core/context_rules.h"
#include "core/globals.h"
#include "core/year_group_lookups.h"
#include "editor/test_window.h"
#include "platform/dates.h"
#include "platform/list_box.h"
#include "settings/subject_list_changes.h"
#include "start_button.h"
#include "start_subject_lists.h"
#include "start_targets.h"
#include "start_year_group.h"
#include "typed_code_list.h"
#include "widgets/auto_button.h"
#include "platform/single_window.h"
#include "widgets/window_placement.h"
#include "windows/menu/menu.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>

using startwindow::GroupButton;
using startwindow::Target;

namespace {

const QColor White(0xFF, 0xFF, 0xFF);
const QColor Highlight(0xFF, 0xFF, 0xB5);   // both frames pass through it while a group is chosen
const QColor Chosen(0xEF, 0xED, 0xB7);      // the frame of the chosen working area

// setGroupButtonsEnabled walks this table, so an array left out of it would never have its buttons
// switched on or off.
constexpr GroupButton AllGroupButtons[] = {GroupButton::faecherDef, GroupButton::Sch,     GroupButton::Ku,
                                           GroupButton::KurseEinr,  GroupButton::SchKurs, GroupButton::KursSch,
                                           GroupButton::Auswe,      GroupButton::exp};

// Only tests whether there is an opener; nothing is opened.
bool hasOpener(Target target)
{
    return bool(startwindow::openerFor(target));
}

void setFill(QFrame *frame, const QColor &colour)
{
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, colour);
    frame->setPalette(palette);
}

} // namespace

Startfenster *Startfenster::instance()
{
    return SingleWindow<Startfenster>::get([] {
        auto *window = new Startfenster;
        window->show();
        return window;
    });
}

Startfenster *Startfenster::openWindow()
{
    return SingleWindow<Startfenster>::current();
}

void Startfenster::showWindow()
{
    Startfenster *window = instance();
    globalsModule::bringToFront(*window);
}

Startfenster::Startfenster()
{
    // Qt deletes the window after an accepted close, so it has to live on the heap and nobody else
    // may delete it.
    setAttribute(Qt::WA_DeleteOnClose);
    // The controls must exist before the tab order and the connections are made, because both work
    // on the control pointers. The list is filled last.
    Layout();
    CreateControls();
    setTabOrder();
    connectHandlers();
    JgList_Open(JgList_);
    Event_Open();
}

// A closing window is forgotten at once, not only when it is deleted later: until then
// the accessors would hand out a window on its way out.
void Startfenster::closeEvent(QCloseEvent *event)
{
    // The base class goes first because its answer decides: a refused close leaves the window
    // registered as the open one.
    QMainWindow::closeEvent(event);
    if (event->isAccepted())
        SingleWindow<Startfenster>::forget();
}

// Creates an empty member map the first time an array is asked for, which the const overload
// cannot do.
QMap<int, StartButton *> &Startfenster::members(GroupButton array)
{
    return groupButtons_[int(array)];
}

const QMap<int, StartButton *> &Startfenster::members(GroupButton array) const
{
    // The function returns a reference, so an array without members needs an empty map that
    // outlives the call.
    static const QMap<int, StartButton *> none;
    const auto found = groupButtons_.constFind(int(array));
    return found == groupButtons_.constEnd() ? none : *found;
}

StartButton *Startfenster::faecherDef(int index) const { return members(GroupButton::faecherDef).value(index); }
StartButton *Startfenster::KurseEinr(int index) const { return members(GroupButton::KurseEinr).value(index); }
StartButton *Startfenster::SchKurs(int index) const { return members(GroupButton::SchKurs).value(index); }
StartButton *Startfenster::Auswe(int index) const { return members(GroupButton::Auswe).value(index); }
StartButton *Startfenster::KursSch(int index) const { return members(GroupButton::KursSch).value(index); }
StartButton *Startfenster::Sch(int index) const { return members(GroupButton::Sch).value(index); }
StartButton *Startfenster::Ku(int index) const { return members(GroupButton::Ku).value(index); }
StartButton *Startfenster::exp(int index) const { return members(GroupButton::exp).value(index); }

void Startfenster::connectHandlers()
{
    using Handler = void (Startfenster::*)(StartButton *);
    const QList<QPair<GroupButton, Handler>> handlers{
        {GroupButton::faecherDef, &Startfenster::faecherDef_Action}, {GroupButton::Sch, &Startfenster::Sch_Action},
        {GroupButton::Ku, &Startfenster::Ku_Action},                 {GroupButton::KurseEinr, &Startfenster::KurseEinr_Action},
        {GroupButton::SchKurs, &Startfenster::SchKurs_Action},       {GroupButton::KursSch, &Startfenster::KursSch_Action},
        {GroupButton::Auswe, &Startfenster::Auswe_Action},           {GroupButton::exp, &Startfenster::exp_Action}};
    // Connects only the buttons that exist at this moment. The handler is copied into the lambda
    // under a new name because a structured binding cannot be captured directly before C++20. Each
    // lambda keeps its own button, which is how a shared handler learns which member was pressed.
    for (const auto &[array, handler] : handlers) {
        for (StartButton *button : members(array))
            connect(button, &QPushButton::clicked, this, [this, action = handler, button] { (this->*action)(button); });
    }
    connect(JahrgNeu_, &QPushButton::clicked, this, [this] { JahrgNeu_Action(JahrgNeu_); });
    connect(ende1_, &QPushButton::clicked, this, [this] { ende1_Action(ende1_); });
    connect(ende11_, &QPushButton::clicked, this, [this] { ende11_Action(ende11_); });
    connect(sem1_, &QRadioButton::clicked, this, [this] { sem1_Action(sem1_); });
    connect(sem2_, &QRadioButton::clicked, this, [this] { sem2_Action(sem2_); });
    connect(JgList_, &platform::ListBox::itemSelectionChanged, this, [this] { JgList_Change(JgList_); });
    connect(FaecherSpeichern_, &AutoButton::Action, this, [this] { FaecherSpeichern_Action(FaecherSpeichern_); });
    Menu::instance()->setControlEnabler(JgList_, [this](Menu &) { JgList_EnableMenuItems(JgList_); });
    // With this window as the receiver, Qt drops the connection when the window is deleted, so a
    // later announcement cannot reach a dead window.
    connect(&SubjectListChanges::instance(), &SubjectListChanges::stored, this, &Startfenster::showStoredSubjectLists);
}

// --- Opening and the year-group list ---

void Startfenster::Event_Open()
{
    JgListUpdate1();
    // No row has been chosen yet, so the working-area buttons start disabled. The navigation
    // buttons need no year group and depend only on their windows.
    setGroupButtonsEnabled(false);
    enableNavigationButtons();
    // The size is settled before centring; a later change of size would leave the window off
    // centre.
    adjustSize();
    globalsModule::WindowToCenter(*this);
}

void Startfenster::JgList_Open(platform::ListBox *)
{
    JgListUpdate1();
}

void Startfenster::JgListUpdate1()
{
    // No answer means the database could not be reached, and the old rows stay. An empty answer
    // goes on and clears the list.
    const std::optional<QVector<startwindow::YearGroupListRow>> rows = startwindow::yearGroupListRows();
    if (!rows)
        return;
    // The refill is no choice of the user's: the current year group stays as it is.
    const QSignalBlocker quiet(JgList_);
    JgList_->deleteAllRows();
    for (const startwindow::YearGroupListRow &row : *rows)
        JgList_->addRow({row.number, row.name, row.startYear});
}

void Startfenster::JgList_Change(platform::ListBox *list)
{
    const int row = list->listIndex();
    if (row < 0) {
        // The half-year handlers and the menu enabler take an empty name to mean that no year
        // group is current.
        globalsModule::Jhrg.clear();
        return;
    }
    // Column 1 holds the name. Today's date picks the half-year, so choosing a row replaces a
    // half-year that was clicked before.
    const std::optional<startwindow::LoadedYearGroup> loaded =
        startwindow::loadYearGroup(list->cell(row, 1), platform::today());
    if (!loaded) {
        // The row could not be read: no year group is current, and nothing can be saved
        // into or opened for the one shown before.
        showNoYearGroup();
        return;
    }
    showYearGroupFields(*loaded);
}

void Startfenster::showCurrentYearGroup()
{
    JgListUpdate1();
    // The refill does not select anything, so the row is looked up again by name. The fields are
    // then read from the database, not from the list.
    selectYearGroupRow(globalsModule::Jhrg);
    if (const std::optional<startwindow::LoadedYearGroup> current = startwindow::currentYearGroup()) {
        showYearGroupFields(*current);
        return;
    }
    showNoYearGroup();
}

// Selects the row of the year group without running the list's handler; no row is
// selected when the list does not hold it.
void Startfenster::selectYearGroupRow(const QString &name)
{
    const QSignalBlocker quiet(JgList_);
    for (int row = 0; row < JgList_->listCount(); ++row) {
        if (JgList_->cell(row, 1) == name) {
            JgList_->setListIndex(row);
            return;
        }
    }
    JgList_->setListIndex(-1);
}

// Checking a half-year button raises none of their handlers: they run on a click only.
void Startfenster::showYearGroupFields(const startwindow::LoadedYearGroup &yearGroup)
{
    JgBezeichnung_->setText(yearGroup.name);
    JgBegin_->setText(QString::number(yearGroup.startYear));
    // FaecherSpeichern_Action and showStoredSubjectLists read this text back as the key of the
    // year group on show.
    JgNummer_->setText(QString::number(yearGroup.number));
    showCodeLists(yearGroup.electiveCodes, yearGroup.supportCodes, false);
    (yearGroup.halfYear == 1 ? sem1_ : sem2_)->setChecked(true);
    setGroupButtonsEnabled(true);
    nameFileMenu(startwindow::fileMenuCaption());
}

void Startfenster::JgList_EnableMenuItems(platform::ListBox *)
{
    // This handler only switches entries on. Without a current year group it leaves them as they
    // are.
    if (globalsModule::Jhrg.trimmed().isEmpty())
        return;
    Menu *menu = Menu::instance();
    for (const char *name : {"FileSchuelerdatei", "DateiKursedatei", "NKursSch"})
        menu->setEnabled(QLatin1String(name), true);
}

void Startfenster::showNoYearGroup()
{
    clearYearGroupFields();
    setGroupButtonsEnabled(false);
    nameFileMenu(startwindow::FileMenuStartCaption);
}

void Startfenster::clearYearGroupFields()
{
    JgBezeichnung_->clear();
    JgBegin_->clear();
    // The text is deliberately not a number: the conversion in FaecherSpeichern_Action and
    // showStoredSubjectLists fails on it, and both return without doing anything.
    JgNummer_->setText(QStringLiteral("ID"));
    showCodeLists(QString(), QString(), false);
    for (QRadioButton *button : {sem1_, sem2_}) {
        // Qt does not let the checked button of an exclusive group be unchecked, so exclusivity is
        // lifted for the moment of clearing. Otherwise one half-year would stay marked with no
        // year group shown.
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
    }
}

// --- Half-year ---

void Startfenster::sem1_Action(QRadioButton *)
{
    // Without a current year group there is nothing to reload, and the File menu keeps its start
    // caption.
    if (!globalsModule::Jhrg.isEmpty())
        ausgang();
}

void Startfenster::sem2_Action(QRadioButton *)
{
    if (!globalsModule::Jhrg.isEmpty())
        ausgang();
}

void Startfenster::ausgang()
{
    // Qt changes the check mark before it emits the click, so sem1_ already shows the new choice.
    // The caption comes second because it contains the half-year text that applyHalfYear has just
    // set.
    startwindow::applyHalfYear(sem1_->isChecked() ? 1 : 2);
    nameFileMenu(startwindow::fileMenuCaption());
}

void Startfenster::nameFileMenu(const QString &caption)
{
    Menu::instance()->item(QStringLiteral("FileMenu"))->setText(caption);
}

// --- Subject-code lists ---

void Startfenster::FaecherSpeichern_Action(AutoButton *)
{
    bool isNumber = false;
    const qint64 number = JgNummer_->text().toLongLong(&isNumber);
    if (!isNumber)
        return;
    // Remembered before the save, because the refill below removes the rows and the selection with
    // them.
    const int selected = JgList_->listIndex();
    const QString selectedNumber = selected >= 0 ? JgList_->cell(selected, 0) : QString();

    // The result is not needed: after a save, a refusal or an error alike, the code below shows
    // what is stored.
    startwindow::saveSubjectLists(number, Ng1_->toPlainText(), Foe1_->toPlainText(), sem1_->isChecked() ? 1 : 2);

    // Show what the database holds now: reload the year group that was selected (found by
    // its number, since the refilled list may have changed around it).
    JgListUpdate1();
    if (!selectedNumber.isEmpty()) {
        for (int row = 0; row < JgList_->listCount(); ++row) {
            if (JgList_->cell(row, 0) == selectedNumber) {
                // Signals are not blocked here, unlike in selectYearGroupRow. The selection runs
                // JgList_Change, which loads the year group again and overwrites both areas, so
                // text that was refused gives way to the stored list.
                JgList_->setListIndex(row);
                break;
            }
        }
    }
    // Covers the case where no row was selected or found again: JgList_Change has not run then,
    // and the subject lists would not be reloaded.
    globalsModule::SucheFachreihe();
}

// The areas never drop a code stored elsewhere: the save button writes back what they show.
void Startfenster::showStoredSubjectLists(const QString &yearGroup)
{
    bool isNumber = false;
    const qint64 number = JgNummer_->text().toLongLong(&isNumber);
    if (!isNumber)
        return;
    const std::optional<startwindow::LoadedYearGroup> stored = startwindow::storedYearGroup(number, globalsModule::Hj);
    // The row is found by the number on show and the announcement carries a name. If the two
    // differ, apart from upper and lower case, another year group was stored and the areas stay
    // untouched.
    if (!stored || stored->name.compare(yearGroup, Qt::CaseInsensitive) != 0)
        return;
    showCodeLists(stored->electiveCodes, stored->supportCodes, true);
}

// Every change to the two areas made here also records the stored text as given, so typing can be
// told apart later. Say "D,E" was given, the user typed "D,E,F" and "D,E,G" is now stored: with
// keepTyping the typing stays and gains G, without it the area shows "D,E,G".
void Startfenster::showCodeLists(const QString &elective, const QString &support, bool keepTyping)
{
    const auto show = [keepTyping](QPlainTextEdit *area, QString &given, const QString &stored) {
        area->setPlainText(keepTyping ? startwindow::codeListAfterStore(given, area->toPlainText(), stored) : stored);
        // Updated last, because the merge above still needs the list given before.
        given = stored;
    };
    show(Ng1_, givenElective_, elective);
    show(Foe1_, givenSupport_, support);
}

// --- Working areas and navigation ---

void Startfenster::setGroupButtonsEnabled(bool yearGroupLoaded)
{
    for (GroupButton array : AllGroupButtons) {
        for (StartButton *button : members(array)) {
            // Member 3 of KurseEinr is passed over; enableNavigationButtons sets it, as it does
            // not depend on a year group.
            if (button->index() == 1 || button->index() == 2)
                button->setEnabled(yearGroupLoaded && hasOpener(startwindow::targetOf(array, button->index()).target));
        }
    }
}

void Startfenster::enableNavigationButtons()
{
    KurseEinr(3)->setEnabled(hasOpener(Target::WPLaden));
    JahrgNeu_->setEnabled(hasOpener(Target::JahrgLaden));
}

void Startfenster::LoeschFarbe(int i)
{
    for (int j = 1; j <= 2; ++j) {
        setFill(Rectangle1_.value(j), j == i ? Highlight : White);
        // Setting a palette only schedules painting. repaint() draws at once, so the intermediate
        // colour is seen before Basis sets the final one.
        Rectangle1_.value(j)->repaint();
    }
}

// The index must be 1 or 2: there is no frame for another one, and setFill would work on a null
// pointer.
void Startfenster::Basis(int i)
{
    LoeschFarbe(i);
    globalsModule::selectWorkingArea(i);
    setFill(Rectangle1_.value(i), Chosen);
}

void Startfenster::pressGroupButton(GroupButton array, StartButton *button)
{
    const startwindow::ButtonTarget target = startwindow::targetOf(array, button->index());
    const startwindow::Opener open = startwindow::openerFor(target.target);
    // Checked before Basis, so a window that cannot be opened leaves the working area and the
    // frame colours unchanged.
    if (!open)
        return;
    // The course-choice import belongs to no working area and leaves it as it is.
    if (button->index() == 1 || button->index() == 2)
        Basis(button->index());
    // Opened after Basis so that the window finds its working area already selected. Member 2 of
    // Sch, for example, selects area 2 and opens Schuelerdaten on tab 2; member 3 of KurseEinr
    // skips Basis and opens WPLaden with -1.
    open(target.tab);
}

// A button knows its index but not its array, so each array has a handler of its own that adds
// this.
void Startfenster::faecherDef_Action(StartButton *button) { pressGroupButton(GroupButton::faecherDef, button); }
void Startfenster::KurseEinr_Action(StartButton *button) { pressGroupButton(GroupButton::KurseEinr, button); }
void Startfenster::SchKurs_Action(StartButton *button) { pressGroupButton(GroupButton::SchKurs, button); }
void Startfenster::Auswe_Action(StartButton *button) { pressGroupButton(GroupButton::Auswe, button); }
void Startfenster::KursSch_Action(StartButton *button) { pressGroupButton(GroupButton::KursSch, button); }
void Startfenster::Sch_Action(StartButton *button) { pressGroupButton(GroupButton::Sch, button); }
void Startfenster::Ku_Action(StartButton *button) { pressGroupButton(GroupButton::Ku, button); }
void Startfenster::exp_Action(StartButton *button) { pressGroupButton(GroupButton::exp, button); }

void Startfenster::JahrgNeu_Action(QPushButton *)
{
    const startwindow::Opener open = startwindow::openerFor(Target::JahrgLaden);
    if (!open)
        return;
    // The other window comes up first, so one is already open when this one closes.
    open(-1);
    // Set before close(), which runs closeEvent straight away: code that asks handsOver() during
    // the close must already get true.
    handingOver_ = true;
    close();
}

// --- Exits ---

// Both exits end the program as the menu's "Ende" (Strg+Q) does, and so only when a changed
// text in the editor may go (its question). "Sicherungskopie und Ende" asks the backup question
// while this window is still open, over it and with the keyboard; "Ende" skips it.
void Startfenster::ende1_Action(QPushButton *)
{
    if (!TestWindow::mayProgramEnd())
        return;
    // Set only once the editor has agreed, and before the quit command runs. A refusal returns
    // above and leaves the flag as it was, so a later exit with a backup is not affected.
    globalsModule::ok_ende = true;
    Menu::instance()->choose(QStringLiteral("FileQuit"));
}

void Startfenster::ende11_Action(QPushButton *)
{
    // Leaves ok_ende alone, which is the difference from ende1_Action.
    Menu::instance()->choose(QStringLiteral("FileQuit"));
}
