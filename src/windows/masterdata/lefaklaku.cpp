/*
 * Runs the life of the master-data window and gives its tabs their common helpers. showOnTab is
 * the way in: it gets the single window, creating it when needed, picks the tab and brings it to
 * the front. The constructor builds the controls, connects them, fills the lists and menus, and
 * lets Event_Open set the starting state from context_. Tab handlers reach the database through
 * db() and read list rows through chosenNumbers and listCells. Closing makes SingleWindow forget
 * the window, so the next opening starts afresh.
 */
#include "lefaklaku.h"

#include "core/globals.h"
#include "platform/database.h"
#include "platform/single_window.h"
#include "widgets/auto_button.h"
#include "widgets/autolistbox.h"
#include "widgets/required_input.h"
#include "widgets/window_placement.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

// The window as a whole: opening on a tab, the opening's settings from the context, the tab
// change, the preview toggle and closing. The tabs' handlers are in lefaklaku_subjects.cpp,
// lefaklaku_teachers.cpp, lefaklaku_classes.cpp and lefaklaku_courses.cpp.

LeFaKlaKu *LeFaKlaKu::instance()
{
    return SingleWindow<LeFaKlaKu>::get([] { return new LeFaKlaKu; });
}

LeFaKlaKu *LeFaKlaKu::openWindow()
{
    return SingleWindow<LeFaKlaKu>::current();
}

void LeFaKlaKu::showOnTab(int tab)
{
    if (!globalsModule::KurseDB)
        return;   // the window edits the open database; without one it stays closed
    LeFaKlaKu *window = instance();
    // A negative tab leaves the current one as it is.
    if (tab >= 0)
        window->TabPanel1_->setCurrentIndex(tab);
    globalsModule::bringToFront(*window);
}

LeFaKlaKu::~LeFaKlaKu() = default;

LeFaKlaKu::LeFaKlaKu() : context_(WorkingContext::current())
{
    // Qt deletes the window once its closing is accepted, so no pointer to it may be kept beyond
    // that; closeEvent sees to the one in SingleWindow.
    setAttribute(Qt::WA_DeleteOnClose);
    // The order matters: connectHandlers needs the finished controls, and it runs before the lists
    // are filled, so a signal raised during filling already reaches its handler. Event_Open comes
    // last and settles the state the window shows.
    Layout();
    CreateControls();
    connectHandlers();
    FaecherList_Open();
    LehrerList_Open();
    KlassLibo_Open();
    KurseList_Open();
    PopupWahl_Open();
    Fachart_Open();
    Fachkurz1_Open();
    Event_Open();
}

void LeFaKlaKu::connectHandlers()
{
    // Qt sends this signal only when the index really changes. Asking for the tab already shown
    // therefore runs neither the page switch nor TabPanel1_Change.
    connect(TabPanel1_, &QTabWidget::currentChanged, this, [this](int tab) {
        for (int page = 0; page < 4; ++page)
            pages_[page]->setVisible(page == tab);
        TabPanel1_Change();
    });
    // The clicked signal carries a checked flag that Qt drops for handlers without parameters.
    const auto onClick = [this](QPushButton *button, void (LeFaKlaKu::*handler)()) {
        connect(button, &QPushButton::clicked, this, handler);
    };
    // These buttons are connected by their own Action signal, not by clicked.
    const auto onAction = [this](AutoButton *button, void (LeFaKlaKu::*handler)()) {
        connect(button, &AutoButton::Action, this, handler);
    };
    const auto onChange = [this](Autolistbox *list, void (LeFaKlaKu::*handler)()) {
        connect(list, &platform::ListBox::itemSelectionChanged, this, handler);
    };
    onChange(FaecherList(), &LeFaKlaKu::FaecherList_Change);
    onClick(FachNeu(), &LeFaKlaKu::FachNeu_Action);
    // The combo box and the menus fit none of the three helpers and are connected directly. One
    // connection serves a whole menu, as triggered passes on the chosen entry.
    connect(PopupWahl(), &QComboBox::currentIndexChanged, this, &LeFaKlaKu::PopupWahl_Change);
    connect(Fachart()->menu(), &QMenu::triggered, this, &LeFaKlaKu::Fachart_Action);
    onAction(FachSpeichern(), &LeFaKlaKu::FachSpeichern_Action);
    onAction(FachLoeschen(), &LeFaKlaKu::FachLoeschen_Action);
    onClick(BevelButton1(), &LeFaKlaKu::BevelButton1_Action);
    onClick(PushButton4(), &LeFaKlaKu::PushButton4_Action);
    onClick(Fachimport(), &LeFaKlaKu::Fachimport_Action);
    onClick(Fachexport(), &LeFaKlaKu::Fachexport_Action);
    onClick(aendern1(), &LeFaKlaKu::aendern1_Action);

    onChange(LehrerList(), &LeFaKlaKu::LehrerList_Change);
    onClick(LehrerEinfuegen(), &LeFaKlaKu::LehrerEinfuegen_Action);
    onAction(LehrerSpeichern(), &LeFaKlaKu::LehrerSpeichern_Action);
    onAction(LehrerLoeschen(), &LeFaKlaKu::LehrerLoeschen_Action);
    onClick(LehrerImport(), &LeFaKlaKu::LehrerImport_Action);
    onClick(Lehrerexport(), &LeFaKlaKu::Lehrerexport_Action);
    onClick(LehrerAendern(), &LeFaKlaKu::LehrerAendern_Action);

    onChange(KlassLibo(), &LeFaKlaKu::KlassLibo_Change);
    onClick(KlasNeu(), &LeFaKlaKu::KlasNeu_Action);
    onAction(KlasSpeichern(), &LeFaKlaKu::KlasSpeichern_Action);
    onAction(KlasLoesch(), &LeFaKlaKu::KlasLoesch_Action);
    onClick(KlLesen(), &LeFaKlaKu::KlLesen_Action);
    onClick(PushButton3(), &LeFaKlaKu::PushButton3_Action);
    onClick(KlasPlus1(), &LeFaKlaKu::KlasPlus1_Action);
    onAction(aendern(), &LeFaKlaKu::aendern_Action);

    onChange(KurseList(), &LeFaKlaKu::KurseList_Change);
    onClick(KursNeu(), &LeFaKlaKu::KursNeu_Action);
    connect(Fachkurz1()->menu(), &QMenu::triggered, this, &LeFaKlaKu::Fachkurz1_Action);
    onAction(KursSpeichern(), &LeFaKlaKu::KursSpeichern_Action);
    onAction(Kursloeschen(), &LeFaKlaKu::Kursloeschen_Action);
    onClick(PushButton1(), &LeFaKlaKu::PushButton1_Action);
    onClick(KlassSuch1(), &LeFaKlaKu::KlassSuch1_Action);
    onClick(KursEinrichten(), &LeFaKlaKu::KursEinrichten_Action);
    onClick(KursEinrichten1(), &LeFaKlaKu::KursEinrichten1_Action);

    onAction(AutoButton1(), &LeFaKlaKu::AutoButton1_Action);
    onAction(Ausgang11(), &LeFaKlaKu::Ausgang11_Action);
    connectPrintButtons();
}

void LeFaKlaKu::Event_Open()
{
    CheckPreviewL()->setChecked(globalsModule::vorschau);
    // There are 26 boxes in each of the two rows, so 30 classes fill all 26 and the last four are
    // not shown; with 5 classes, slots 0 to 4 are visible and the rest hidden.
    const int classes = int(std::min<qsizetype>(context_.classes.size(), 26));
    for (int slot = 0; slot < 26; ++slot) {
        const bool used = slot < classes;
        Klass(slot)->setVisible(used);
        Klass1(slot)->setVisible(used);
        if (used)
            Klass1(slot)->setText(context_.classes.at(slot));
    }
    // Saving and deleting start out disabled for courses, teachers and subjects; the buttons of
    // the classes tab are not among them.
    for (AutoButton *button : {Kursloeschen(), LehrerLoeschen(), FachLoeschen(), KursSpeichern(), LehrerSpeichern(),
                               FachSpeichern()})
        button->setEnabled(false);
    Jga()->setText(QStringLiteral("Jahrgang ") + context_.yearGroup);
    Hjahr()->setText(QString::number(context_.halfYear));
    KursJahrgang()->setText(context_.yearGroup);
    // Areas 1 and 2 choose the second entry, any other value the first. The handler is already
    // connected, so PopupWahl_Change runs if this changes the index.
    PopupWahl()->setCurrentIndex(context_.area == 1 || context_.area == 2 ? 1 : 0);
    Kursart()->setText(context_.area == 1 ? QStringLiteral("Neigungskurs") : QStringLiteral("Förderkurs"));
    StaticText721()->setVisible(context_.area == 2);
    // For any other area the heading keeps the text it was created with.
    if (context_.area == 1)
        st(42)->setText(QStringLiteral("Ausgewählte Neigungskurs-fächer"));
    else if (context_.area == 2)
        st(42)->setText(QStringLiteral("Ausgewählte Förderfächer"));
    // The size is settled after the boxes are shown or hidden and before centring, which depends
    // on it.
    adjustSize();
    globalsModule::WindowToCenter(*this);
}

void LeFaKlaKu::TabPanel1_Change()
{
    // Entering the courses tab puts the context's half-year back into the field, whatever it held
    // before.
    if (TabPanel1_->currentIndex() == CoursesTab)
        Hjahr()->setText(QString::number(context_.halfYear));
}

void LeFaKlaKu::AutoButton1_Action()
{
    CheckPreviewL()->setChecked(!CheckPreviewL()->isChecked());
}

void LeFaKlaKu::Ausgang11_Action()
{
    // Takes the same way out as the window's own close button, through closeEvent.
    close();
}

void LeFaKlaKu::closeEvent(QCloseEvent *event)
{
    event->accept();
    // Without this, instance() could hand out a window that Qt is about to delete.
    SingleWindow<LeFaKlaKu>::forget();
}

bool LeFaKlaKu::CheckMandatoryFields(const QList<QWidget *> &fields, const QStringList &labels)
{
    return DateiverwaltungUa::CheckEingabe(fields, labels);
}

platform::Database &LeFaKlaKu::db() const
{
    // Needs an open database, as the pointer is not tested here; showOnTab refuses to open the
    // window without one.
    return *globalsModule::KurseDB;
}

QList<int> LeFaKlaKu::chosenNumbers(const Autolistbox *list) const
{
    QList<int> numbers;
    for (int row = 0; row < list->listCount(); ++row) {
        if (list->isRowSelected(row))
            numbers.append(int(platform::leadingInteger(list->cell(row, 0))));
    }
    return numbers;
}

QStringList LeFaKlaKu::listCells(const Autolistbox *list, int column, bool chosenOnly) const
{
    QStringList cells;
    for (int row = 0; row < list->listCount(); ++row) {
        // With chosenOnly false every row counts, selected or not; the cells come in row order,
        // and duplicates and empty texts are kept.
        if (!chosenOnly || list->isRowSelected(row))
            cells.append(list->cell(row, column));
    }
    return cells;
}
