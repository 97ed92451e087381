/*
 * Opens the print window, finds its controls, wires them to their handlers and moves settings
 * between them and the program's globals. Controls are not kept as members: the accessors go
 * through element() to control(), which searches the widgets below content_ by object name and
 * index. Construction runs in a fixed order: the controls are created first, then the handlers
 * connected, then the lists and combos filled, and Event_Open comes last. The window works on its
 * own copy of the working context, in which the constructor sets the course kind. Closing it
 * deletes it and clears the single-window slot, so the next instance() builds a new one.
 */
#include "drucken.h"

#include "core/globals.h"
#include "platform/single_window.h"
#include "printing/student_list_data.h"
#include "settings/preferences.h"
#include "widgets/auto_button.h"
#include "widgets/autolistbox.h"
#include "widgets/code_columns.h"
#include "widgets/date_field.h"
#include "widgets/select_cell_list_box.h"
#include "widgets/window_placement.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEvent>
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// Must not exceed the five rows of bemerku, which fillEndTextCombo indexes up to this number.
constexpr int EndTextSlots = 3;

// Gives nullptr both when no control matches and when the match is not a T. An index of -1 asks
// for a control that stands alone.
template <class T>
T *element(const Drucken &window, const char *name, int index)
{
    return qobject_cast<T *>(window.control(QString::fromLatin1(name), index));
}

} // namespace

const char *const Drucken::ShownOnPage = "shownOnPage";

Drucken *Drucken::instance()
{
    // The function passed in runs only when no window is open, so a window already open is
    // returned as it is.
    return SingleWindow<Drucken>::get([] {
        auto *window = new Drucken;
        window->show();
        return window;
    });
}

void Drucken::showOnPage(int page)
{
    Drucken *window = instance();
    // A page other than the current one emits currentChanged, so TabPanel1_Change runs before the
    // window comes to the front.
    if (page >= 0)
        window->TabPanel1()->setCurrentIndex(page);
    globalsModule::bringToFront(*window);
}

Drucken::~Drucken() = default;

Drucken::Drucken()
    : context_(WorkingContext::current())
{
    // Closing destroys the object, so a pointer from instance() must not be kept beyond that.
    setAttribute(Qt::WA_DeleteOnClose);
    // The course kind follows the working area before the course list fills.
    context_.kind = context_.area == 1 ? QStringLiteral("N") : QStringLiteral("F");
    // From here the accessors are usable; the column widths and connections below dereference what
    // they return.
    Layout();
    CreateControls();
    ListBox2()->setColumnWidths({0, 90, 70});
    ListBox1()->setColumnWidths({0, 40});
    controls::fitCodeColumns(*ListBox1(), {3}, 2);   // the teacher's code; the course's name takes the rest
    // Connected before the lists fill, so index changes made by the opening methods below already
    // reach the change handlers.
    connectHandlers();
    ListBox2_Open();
    ListBox1_Open();
    SchWahl_Open();
    spalten11_Open();
    ComboBem_Open();
    ComboBem1_Open();
    Alpha_Open();
    Event_Open();
}

void Drucken::connectHandlers()
{
    const auto onClick = [this](const char *name, void (Drucken::*handler)()) { connectClick(name, handler); };
    const auto onAction = [this](const char *name, void (Drucken::*handler)()) {
        connect(element<AutoButton>(*this, name, -1), &AutoButton::Action, this, handler);
    };
    // currentIndexChanged fires for changes made by code as well as by the user, unlike clicked,
    // which setChecked does not emit. The handlers take no argument, so the new index is dropped
    // and they read the combo themselves.
    const auto onChange = [this](QComboBox *popup, void (Drucken::*handler)()) {
        connect(popup, &QComboBox::currentIndexChanged, this, handler);
    };
    connect(TabPanel1(), &QTabWidget::currentChanged, this, &Drucken::TabPanel1_Change);
    onAction("AutoButton3", &Drucken::AutoButton3_Action);
    onAction("AutoButton2", &Drucken::AutoButton2_Action);
    onAction("Ausgang11", &Drucken::Ausgang11_Action);
    onAction("TexteSichern1", &Drucken::TexteSichern1_Action);
    onAction("TexteSichern", &Drucken::TexteSichern_Action);
    onAction("BemLaden", &Drucken::BemLaden_Action);
    // Index 1 is left out, so a click on that member does not run Wahl_Action.
    for (int index : {0, 2, 3, 4, 5, 6, 7})
        connect(Wahl(index), &QRadioButton::clicked, this, &Drucken::Wahl_Action);
    onChange(OrdnLehrer(), &Drucken::OrdnLehrer_Change);
    onClick("CheckProwo", &Drucken::CheckProwo_Action);
    onClick("CheckProwo1", &Drucken::CheckProwo1_Action);
    line("Beginn")->installEventFilter(this);
    onClick("PushButton1", &Drucken::PushButton1_Action);
    onChange(spalten11(), &Drucken::spalten11_Change);
    onChange(spalten(), &Drucken::spalten_Change);
    onChange(zeichen(), &Drucken::zeichen_Change);
    onChange(ComboBem(), &Drucken::ComboBem_Change);
    onChange(ComboBem1(), &Drucken::ComboBem1_Change);
    onClick("korrektur", &Drucken::korrektur_Action);
    onClick("gleich", &Drucken::gleich_Action);
    onClick("ListeSichern", &Drucken::ListeSichern_Action);
    onClick("Listeladen", &Drucken::Listeladen_Action);
    // The index is captured by value, because the loop variable is gone by the time a box is
    // clicked.
    for (int index = 1; index <= 4; ++index)
        connect(Check(index), &QCheckBox::clicked, this, [this, index] { Check_Action(index); });
    connectSelection();
}

void Drucken::connectClick(const char *name, void (Drucken::*handler)())
{
    // The cast to the common base QAbstractButton lets check boxes and push buttons share this
    // path.
    connect(qobject_cast<QAbstractButton *>(control(QString::fromLatin1(name))), &QAbstractButton::clicked, this, handler);
}

bool Drucken::eventFilter(QObject *watched, QEvent *event)
{
    // Beginn_MouseDown answers false, so the line edit still receives the press after the date has
    // been handled.
    if (watched == line("Beginn") && event->type() == QEvent::MouseButtonPress)
        return Beginn_MouseDown();
    return QMainWindow::eventFilter(watched, event);
}

// Searches all descendants of content_ on each call, so content_ must be set first. Names compare
// without regard to case, and the first match wins.
QWidget *Drucken::control(const QString &name, int index) const
{
    const QList<QWidget *> found = content_->findChildren<QWidget *>();
    for (QWidget *widget : found) {
        if (widget->objectName().compare(name, Qt::CaseInsensitive) != 0)
            continue;
        const QVariant element = widget->property("elementIndex");
        // A negative index matches only widgets without an elementIndex, so control("Wahl") does
        // not find the member with index 0; that takes control("Wahl", 0).
        if (index < 0 ? !element.isValid() : element.isValid() && element.toInt() == index)
            return widget;
    }
    return nullptr;
}

QTabWidget *Drucken::TabPanel1() const { return element<QTabWidget>(*this, "TabPanel1", -1); }
QComboBox *Drucken::zeichen() const { return element<QComboBox>(*this, "zeichen", -1); }
QComboBox *Drucken::OrdnLehrer() const { return element<QComboBox>(*this, "OrdnLehrer", -1); }
QRadioButton *Drucken::Wahl(int index) const { return element<QRadioButton>(*this, "Wahl", index); }
QLabel *Drucken::st(int index) const { return element<QLabel>(*this, "st", index); }
QCheckBox *Drucken::CheckAusw(int index) const { return element<QCheckBox>(*this, "CheckAusw", index); }
QLineEdit *Drucken::Ueberschr(int index) const { return element<QLineEdit>(*this, "Ueberschr", index); }
QLineEdit *Drucken::Spaltebr(int index) const { return element<QLineEdit>(*this, "Spaltebr", index); }
QCheckBox *Drucken::Check(int index) const { return element<QCheckBox>(*this, "Check", index); }
QRadioButton *Drucken::Logik(int index) const { return element<QRadioButton>(*this, "Logik", index); }
QCheckBox *Drucken::Kla(int index) const { return element<QCheckBox>(*this, "Kla", index); }
QLabel *Drucken::Klas1(int index) const { return element<QLabel>(*this, "Klas1", index); }
Autolistbox *Drucken::ListBox1() const { return element<Autolistbox>(*this, "ListBox1", -1); }
Autolistbox *Drucken::ListBox2() const { return element<Autolistbox>(*this, "ListBox2", -1); }
QComboBox *Drucken::SchWahl() const { return element<QComboBox>(*this, "SchWahl", -1); }
QComboBox *Drucken::KuWahl() const { return element<QComboBox>(*this, "KuWahl", -1); }
QComboBox *Drucken::spalten() const { return element<QComboBox>(*this, "spalten", -1); }
QComboBox *Drucken::spalten11() const { return element<QComboBox>(*this, "spalten11", -1); }
QComboBox *Drucken::ComboBem() const { return element<QComboBox>(*this, "ComboBem", -1); }
QComboBox *Drucken::ComboBem1() const { return element<QComboBox>(*this, "ComboBem1", -1); }
QComboBox *Drucken::PopCode2() const { return element<QComboBox>(*this, "PopCode2", -1); }
QLabel *Drucken::SchZahl() const { return element<QLabel>(*this, "SchZahl", -1); }
QLabel *Drucken::Sbreite() const { return element<QLabel>(*this, "Sbreite", -1); }
QLineEdit *Drucken::line(const char *name) const { return element<QLineEdit>(*this, name, -1); }
QCheckBox *Drucken::box(const char *name) const { return element<QCheckBox>(*this, name, -1); }
QPlainTextEdit *Drucken::Zusatztext() const { return element<QPlainTextEdit>(*this, "Zusatztext", -1); }
QPlainTextEdit *Drucken::Zusatztext1() const { return element<QPlainTextEdit>(*this, "Zusatztext1", -1); }
QPushButton *Drucken::gleich() const { return element<QPushButton>(*this, "gleich", -1); }
SelectCellLB *Drucken::Alpha() const { return element<SelectCellLB>(*this, "Alpha", -1); }

void Drucken::showPageControls(int page)
{
    // Goes through every page, so the controls of the pages left behind are hidden in the same
    // pass. A control whose property was never set reads as false and stays hidden.
    for (auto it = pageControls_.cbegin(); it != pageControls_.cend(); ++it)
        for (QWidget *widget : it.value())
            widget->setVisible(it.key() == page && widget->property(ShownOnPage).toBool());
}

void Drucken::setShownOnPage(QWidget *control, bool shown)
{
    // The property is stored first because showPageControls reads it. For a control of another
    // page only the stored value changes for now; it stays hidden until its page is shown.
    control->setProperty(ShownOnPage, shown);
    showPageControls(TabPanel1()->currentIndex());
}

void Drucken::fillEndTextCombo(QComboBox &combo)
{
    // Every call resets the first three rows of bemerku, whichever combo is passed, so end texts
    // loaded earlier are lost. Row 0 gets the name "1:" in column 1 and an empty text in column 2.
    BemAnz = EndTextSlots;
    // Clearing and refilling can emit currentIndexChanged, so a connected change handler may run
    // before all rows of bemerku are written.
    combo.clear();
    for (int row = 0; row < EndTextSlots; ++row) {
        const QString name = QStringLiteral("%1:").arg(row + 1);
        combo.addItem(name);
        bemerku[row][1] = name;
        bemerku[row][2].clear();
    }
    combo.setCurrentIndex(0);
}

void Drucken::Event_Open()
{
    const bool elective = context_.area == 1;
    setWindowTitle(elective ? QStringLiteral("Drucken - Neigungskurse / Projektkurse") : QStringLiteral("Drucken - Förderkurse"));
    globalsModule::KuA = context_.kind;
    line("RandOben2")->setText(QString::number(globalsModule::RaOb));
    line("RandLinks2")->setText(QString::number(globalsModule::RaLi));
    // The combo's first row stands for size 7, so size 10 selects row 3 and size 12 row 5. A size
    // outside 7 to 12 leaves the selection alone.
    if (globalsModule::FontSize >= 7 && globalsModule::FontSize <= 12)
        zeichen()->setCurrentIndex(globalsModule::FontSize - 7);
    // There are 26 class slots. With five classes, slots 0 to 4 get a caption and are shown while
    // 5 to 25 are hidden; classes beyond the 26th get no check box.
    for (int i = 0; i < 26; ++i) {
        const bool hasClass = i < context_.classes.size();
        if (hasClass)
            Klas1(i)->setText(context_.classes.at(i));
        setShownOnPage(Klas1(i), hasClass);
        setShownOnPage(Kla(i), hasClass);
    }
    // Comes after the combos were filled in the constructor, since filling them empties the texts.
    BemerkungLaden1();
    globalsModule::WindowToCenter(*this);
}

void Drucken::TexteSichern1_Action()
{
    // The margins are whole numbers, so the cast drops any fraction. Both globals are set before
    // prefspeichern, which receives no values of its own.
    globalsModule::RaOb = int(studentlists::leadingNumber(line("RandOben2")->text()));
    globalsModule::RaLi = int(studentlists::leadingNumber(line("RandLinks2")->text()));
    DateiverwaltungUa::prefspeichern();
}

bool Drucken::Beginn_MouseDown()
{
    globalsModule::datum(*line("Beginn"));
    return false;
}

void Drucken::CheckProwo_Action()
{
    globalsModule::Prowo = box("CheckProwo")->isChecked();
}

void Drucken::Ausgang11_Action()
{
    // Goes through closeEvent, so the button and the window's own close box end the same way.
    close();
}

void Drucken::closeEvent(QCloseEvent *event)
{
    event->accept();
    // Must happen before the object is deleted, which follows once the close is accepted;
    // otherwise instance() could return the dead window.
    SingleWindow<Drucken>::forget();
}
