/*
 * Turns clicks, drags and key presses of the check and export window into calls to the check and
 * export modules, passing along a context copied at construction. The constructor builds the
 * controls, connects them and then fills them, in that order, because the handlers need existing
 * controls and filling relies on connected signals. For the field export, the clicked table sets
 * CurrentTable, which decides asFieldName and the rows of lbFieldExport_; the check marks and sort
 * rows are read back just before exporting. The handlers test the global database pointer before
 * passing it on.
 */
#include "statistik_kontrolle.h"

#include "checks/course_check.h"
#include "checks/course_export.h"
#include "checks/field_export.h"
#include "checks/report_remarks.h"
#include "core/context_rules.h"
#include "core/globals.h"
#include "core/window_helpers.h"
#include "field_list_boxes.h"
#include "platform/busy_cursor.h"
#include "platform/single_window.h"
#include "widgets/auto_button.h"
#include "widgets/autolistbox.h"
#include "widgets/course_list_filler.h"
#include "widgets/list_fillers.h"
#include "widgets/window_placement.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>

namespace {

const QString SortInfo = QStringLiteral(
    "\nWichtig!!\n\nDie Sortierung legt fest, nach welchem Feld / welchen Feldern\ndie exportierten Zeilen geordnet "
    "werden sollen.\n\nBitte die gewünschten Felder für die die Sortierung per\n'drag and drop' auswählen und ordnen.");

} // namespace

StatistikKontrolle *StatistikKontrolle::instance()
{
    return SingleWindow<StatistikKontrolle>::get([] {
        auto *window = new StatistikKontrolle;
        window->show();
        return window;
    });
}

void StatistikKontrolle::showOnTab(int tab)
{
    // Must be read before instance(), which creates a window when there is none. A new window has
    // already taken over the working area in Event_Open, so only one that was open before needs
    // applyWorkingArea.
    const bool open = SingleWindow<StatistikKontrolle>::current() != nullptr;
    StatistikKontrolle *window = instance();
    if (open)
        window->applyWorkingArea();
    if (tab >= 0)
        window->TabPanel1_->setCurrentIndex(tab);
    // Called directly because currentChanged is not emitted when the requested tab is already
    // current, as with tab 0 in a new window; BevelButton1_ would then stay visible there. A
    // negative tab keeps the current page.
    window->TabPanel1_Change();
    globalsModule::bringToFront(*window);
}

StatistikKontrolle::StatistikKontrolle()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("StatistikKontrolle"));
    context_ = WorkingContext::current();
    CreateControls();
    connectHandlers();
    Event_Open();
    CheckBox1_Open();
    Prowo_->setChecked(false);
    Engage_->setChecked(false);
    SchWahl_Open();
    // Has to follow SchWahl_Open, because it selects an entry of the combo box filled there.
    ListBox2_Open();
    ListBox1_Open();
}

StatistikKontrolle::~StatistikKontrolle() = default;

// Defined here and not in the header, which only forward-declares SortListBox: converting the
// pointer to its base class needs the full type.
platform::ListBox *StatistikKontrolle::lbSortField() const
{
    return lbSortField_;
}

platform::ListBox *StatistikKontrolle::lbFieldExport() const
{
    return lbFieldExport_;
}

// Reads the global pointer on each call and keeps no copy, so callers must test the result for
// null each time.
platform::Database *StatistikKontrolle::database() const
{
    return globalsModule::KurseDB;
}

void StatistikKontrolle::connectHandlers()
{
    connect(TabPanel1_, &QTabWidget::currentChanged, this, &StatistikKontrolle::TabPanel1_Change);
    connect(KursKontr_, &QPushButton::clicked, this, &StatistikKontrolle::KursKontr_Action);
    connect(LehrerKontrolle1_, &QPushButton::clicked, this, &StatistikKontrolle::LehrerKontrolle1_Action);
    connect(Kursexport1_, &QPushButton::clicked, this, &StatistikKontrolle::Kursexport1_Action);
    connect(Kursexport_, &QPushButton::clicked, this, &StatistikKontrolle::Kursexport_Action);
    connect(CheckBox1_, &QCheckBox::toggled, this, &StatistikKontrolle::CheckBox1_Action);
    connect(SchKontr_, &QPushButton::clicked, this, &StatistikKontrolle::SchKontr_Action);
    connect(KlassSuch_, &QPushButton::clicked, this, &StatistikKontrolle::KlassSuch_Action);
    connect(AutoButton2_, &AutoButton::Action, this, &StatistikKontrolle::AutoButton2_Action);
    lbSortField_->installEventFilter(this);
    lbSortField_->dropped = [this](const QStringList &texts) { lbSortField_DropObject(texts); };
    connect(pbExpTAB1_, &QPushButton::clicked, this, &StatistikKontrolle::pbExpTAB1_Action);
    connect(pbExpTAB_, &QPushButton::clicked, this, &StatistikKontrolle::pbExpTAB_Action);
    InfoKomp_->installEventFilter(this);
    connect(lbTable_, &QAbstractItemView::clicked, this, [this](const QModelIndex &cell) { lbTable_CellClick(cell.row()); });
    lbFieldExport_->dragTexts = [this] { return lbFieldExport_DragRow(); };
    // The signal carries only the row, so the state of the Alt key is asked for while the signal
    // is being handled.
    connect(lbFieldExport_, &platform::ListBox::rowCheckStateChanged, this, [this](int row) {
        lbFieldExport_CellAction(row, QApplication::keyboardModifiers().testFlag(Qt::AltModifier));
    });
    connect(Kursexport2_, &QPushButton::clicked, this, &StatistikKontrolle::Kursexport2_Action);
    connect(SchWahl_, &QComboBox::currentIndexChanged, this, &StatistikKontrolle::SchWahl_Change);
    connect(KuWahl_, &QComboBox::currentIndexChanged, this, &StatistikKontrolle::KuWahl_Change);
    connect(BevelButton1_, &QToolButton::clicked, this, &StatistikKontrolle::BevelButton1_Action);
    connect(Ausgang11_, &AutoButton::Action, this, &StatistikKontrolle::Ausgang11_Action);
}

// DisplayTables sets CurrentTable, SetFieldNamesAndNum reads the fields of that table into
// asFieldName, and DisplayAllFieldNames shows them, so these three calls must keep their order.
void StatistikKontrolle::Event_Open()
{
    lbTable_->setHeadings({QStringLiteral("Tabellen")});
    applyWorkingArea();
    DisplayTables();
    SetFieldNamesAndNum();
    DisplayAllFieldNames();
    globalsModule::WindowToCenter(*this);
}

// Updates only the area and the kind in the copied context; its other values stay as they were
// when the window was built. The labels must already exist, since s(17) returns null before
// CreateControls has run.
void StatistikKontrolle::applyWorkingArea()
{
    globalsModule::selectWorkingArea(globalsModule::ArbBer);
    const QString previousKind = context_.kind;
    context_.area = globalsModule::ArbBer;
    context_.kind = globalsModule::KuA;
    s(17)->setText(context_.area == 1 ? QStringLiteral("Neigungskurse") : QStringLiteral("Förderkurse"));
    // The course list depends on the kind, so it is reloaded when the kind changes. During
    // construction the list is still empty, and the constructor's final ListBox1_Open fills it.
    if (previousKind != context_.kind && ListBox1_->listCount() > 0)
        ListBox1_Open();
}

// The controls are children of the content area and not of the tab pages, so QTabWidget does not
// hide them; this loop does. Controls that were not registered with onTab are left untouched.
void StatistikKontrolle::showTabControls(int tab)
{
    for (int t = 0; t < 3; ++t) {
        for (QWidget *control : std::as_const(tabControls_[t]))
            control->setVisible(t == tab);
    }
}

void StatistikKontrolle::TabPanel1_Change()
{
    const int tab = TabPanel1_->currentIndex();
    showTabControls(tab);
    BevelButton1_->setVisible(tab == ExportTab);
}

// Checks.

void StatistikKontrolle::KursKontr_Action()
{
    if (platform::Database *db = database())
        coursecheck::KursKontr(*db, context_);
}

void StatistikKontrolle::LehrerKontrolle1_Action()
{
    if (platform::Database *db = database())
        coursecheck::LehrerKontrolle(*db, context_);
}

void StatistikKontrolle::KlassSuch_Action()
{
    if (platform::Database *db = database())
        coursecheck::KlassSuch(*db, context_);
}

// Course export and report remarks.

QList<int> StatistikKontrolle::selectedCourses() const
{
    // Column 0 has zero width and holds the course number. The result follows the row order and is
    // empty when no row is selected.
    QList<int> numbers;
    for (int row = 0; row < ListBox1_->listCount(); ++row) {
        if (ListBox1_->isRowSelected(row))
            numbers << ListBox1_->cell(row, 0).toInt();
    }
    return numbers;
}

void StatistikKontrolle::Kursexport_Action()
{
    export_();
}

void StatistikKontrolle::export_()
{
    platform::Database *db = database();
    const QString folder = courseexport::chooseFolder();
    if (!db || folder.isEmpty())
        return;
    // Created after the folder has been chosen, so the dialog does not run under the busy cursor;
    // it lasts until the function returns. An empty folder name ends the export before this point.
    const platform::BusyCursor wait;
    courseexport::exportCourses(*db, context_, selectedCourses(), folder, verschluesselt);
}

// Unlike export_, this passes no course selection: the rows marked in ListBox1_ have no influence
// here.
void StatistikKontrolle::Kursexport1_Action()
{
    platform::Database *db = database();
    const QString folder = courseexport::chooseFolder();
    if (!db || folder.isEmpty())
        return;
    const platform::BusyCursor wait;
    courseexport::exportTeacherFolders(*db, context_, folder, verschluesselt);
}

void StatistikKontrolle::CheckBox1_Open()
{
    // The flag is set directly because setChecked(false) emits toggled only if the box was checked
    // before.
    verschluesselt = false;
    CheckBox1_->setChecked(false);
}

void StatistikKontrolle::CheckBox1_Action()
{
    verschluesselt = CheckBox1_->isChecked();
}

void StatistikKontrolle::Kursexport2_Action()
{
    ExportBem();
}

// Courses are taken by selection but students by presence: each row of ListBox2_ is passed on,
// selected or not, so the filter set with SchWahl_ decides which students are included.
void StatistikKontrolle::ExportBem()
{
    platform::Database *db = database();
    const QString folder = courseexport::chooseFolder();
    if (!db || folder.isEmpty())
        return;
    const platform::BusyCursor wait;
    QList<int> students;
    for (int row = 0; row < ListBox2_->listCount(); ++row)
        students << ListBox2_->cell(row, 0).toInt();
    reportremarks::exportRemarks(*db, context_, students, selectedCourses(), folder,
                                 {.projectWeek = Prowo_->isChecked(), .commitment = Engage_->isChecked()});
}

void StatistikKontrolle::SchWahl_Open()
{
    MenueListboxPopup::PopFuellSch(*SchWahl_);
}

void StatistikKontrolle::SchWahl_Change()
{
    MenueListboxPopup::PopSchAuswahl(*SchWahl_, *ListBox2_, context_.yearGroup);
}

void StatistikKontrolle::ListBox2_Open()
{
    MenueListboxPopup::ListFuellSch(*ListBox2_);
    // When this changes the index, the connected signal runs SchWahl_Change, which applies the
    // chosen entry to the list filled one line earlier.
    SchWahl_->setCurrentIndex(1);
}

void StatistikKontrolle::ListBox1_Open()
{
    globalsModule::OrdneKurse(*ListBox1_, 3, context_.kind, context_.subjectCodes());
}

void StatistikKontrolle::KuWahl_Change()
{
    ListBox1_Open();
}

void StatistikKontrolle::BevelButton1_Action()
{
    for (int row = 0; row < ListBox1_->listCount(); ++row)
        ListBox1_->setRowSelected(row, true);
}

void StatistikKontrolle::Ausgang11_Action()
{
    close();
}

void StatistikKontrolle::closeEvent(QCloseEvent *event)
{
    event->accept();
    // Deletion on close is deferred by Qt, so the window is dropped from SingleWindow at once;
    // otherwise instance() could still return the closing window.
    SingleWindow<StatistikKontrolle>::forget();
}

// A true result stops the event and false lets it go on to the control. Backspace in the sort list
// is therefore consumed, while a click on the info picture is still delivered after its message.
bool StatistikKontrolle::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lbSortField_ && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Backspace)
            return lbSortField_KeyDown(QString(QChar(8)));
    }
    if (watched == InfoKomp_ && event->type() == QEvent::MouseButtonPress)
        return InfoKomp_MouseDown();
    return QMainWindow::eventFilter(watched, event);
}

// Table and field chooser, and the field export.

void StatistikKontrolle::DisplayTables()
{
    platform::Database *db = database();
    if (!db)
        return;
    const QStringList tables = fieldexport::tableNames(*db);
    // With no tables the method returns before clearing anything, so the old rows and CurrentTable
    // remain.
    if (tables.isEmpty())
        return;
    lbTable_->deleteAllRows();
    for (const QString &table : tables)
        lbTable_->addRow({table});
    lbTable_->setListIndex(0);
    // Set by hand because lbTable_ reports clicks by the user, and choosing row 0 in code is not a
    // click.
    CurrentTable = tables.first();
}

void StatistikKontrolle::SetFieldNamesAndNum()
{
    // Cleared first, so that without a database the list ends up empty instead of keeping the
    // fields of the previous table.
    asFieldName.clear();
    if (platform::Database *db = database())
        asFieldName = fieldexport::fieldNames(*db, CurrentTable);
}

void StatistikKontrolle::DisplayAllFieldNames()
{
    // Setting the check states below would otherwise reach lbFieldExport_CellAction for rows the
    // user never touched.
    const QSignalBlocker quiet(lbFieldExport_);
    lbFieldExport_->deleteAllRows();
    for (const QString &field : std::as_const(asFieldName)) {
        lbFieldExport_->setRowCheckState(lbFieldExport_->addRow({field}), Qt::Unchecked);
    }
}

bool StatistikKontrolle::lbTable_CellClick(int row)
{
    if (row < 0)
        return false;
    // Changing the table rebuilds the field rows unchecked, so earlier check marks and a dragged
    // order are lost, even when the same table is clicked again.
    CurrentTable = lbTable_->cell(row, 0);
    SetFieldNamesAndNum();
    DisplayAllFieldNames();
    return false;
}

void StatistikKontrolle::lbFieldExport_CellAction(int row, bool optionKey)
{
    if (row < 0 || !optionKey)
        return;
    // The handler runs after the change, so this is already the new state. With three unchecked
    // fields, an Alt-click on the second makes it checked, and the loop then checks all three.
    const Qt::CheckState state = lbFieldExport_->rowCheckState(row);
    // Alt is still held during the loop, so without the blocker each changed row would start this
    // handler again.
    const QSignalBlocker quiet(lbFieldExport_);
    for (int r = 0; r < lbFieldExport_->listCount(); ++r)
        lbFieldExport_->setRowCheckState(r, state);
}

// Goes by the selected row and not by the check mark: an unchecked field can be dragged into the
// sort list as well.
QStringList StatistikKontrolle::lbFieldExport_DragRow() const
{
    QStringList texts;
    for (int row = 0; row < lbFieldExport_->listCount(); ++row) {
        if (lbFieldExport_->isRowSelected(row))
            texts << lbFieldExport_->cell(row, 0);
    }
    return texts;
}

void StatistikKontrolle::lbSortField_DropObject(const QStringList &texts)
{
    const int rowsBefore = lbSortField_->listCount();
    bool found = false;
    for (const QString &text : texts) {
        for (int row = 0; row < rowsBefore && !found; ++row)
            found = lbSortField_->cell(row, 0).compare(text, Qt::CaseInsensitive) == 0;
        if (!found)
            lbSortField_->addRow({text});
    }
}

bool StatistikKontrolle::lbSortField_KeyDown(const QString &key)
{
    if (key != QString(QChar(8)))
        return false;
    const int row = lbSortField_->listIndex();
    if (row >= 0)
        lbSortField_->removeRow(row);
    // Also true when no row was current, so Backspace never reaches the list's own key handling.
    return true;
}

bool StatistikKontrolle::InfoKomp_MouseDown()
{
    globalsModule::ShowMessage(SortInfo);
    return false;
}

// Collects the checked fields from top to bottom, so dragging rows in the list changes the order
// of the exported columns.
void StatistikKontrolle::SetChosenField()
{
    asChosenField.clear();
    for (int row = 0; row < lbFieldExport_->listCount(); ++row) {
        if (lbFieldExport_->rowCheckState(row) == Qt::Checked)
            asChosenField << lbFieldExport_->cell(row, 0);
    }
}

// The row order is kept, as it carries the order of the sort fields into the request.
void StatistikKontrolle::SetSortField()
{
    asSortField.clear();
    for (int row = 0; row < lbSortField_->listCount(); ++row)
        asSortField << lbSortField_->cell(row, 0);
}

// The two buttons differ only in separator and extension: here tabs with .xls, in pbExpTAB1_Action
// semicolons with .txt.
void StatistikKontrolle::pbExpTAB_Action()
{
    ExportSelectFields(QStringLiteral("\t"), QStringLiteral(".xls"));
}

void StatistikKontrolle::pbExpTAB1_Action()
{
    ExportSelectFields(QStringLiteral(";"), QStringLiteral(".txt"));
}

void StatistikKontrolle::ExportSelectFields(const QString &separator, const QString &extension)
{
    // Both lists are read from the controls here because checking, dragging and dropping change
    // only the rows, not asChosenField or asSortField.
    SetChosenField();
    SetSortField();
    platform::Database *db = database();
    if (!db)
        return;
    fieldexport::Request request;
    request.table = CurrentTable;
    request.chosenFields = asChosenField;
    request.sortFields = asSortField;
    request.separator = separator;
    request.extension = extension;
    // Only the first three letters count, in any case: "Windows" gives "Win" and true, "Mac" gives
    // false.
    request.windowsCharset = PopCode_->currentText().left(3).compare(QLatin1String("Win"), Qt::CaseInsensitive) == 0;
    fieldexport::ExportSelectFields(*db, context_, request);
}
