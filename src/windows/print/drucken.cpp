#include "drucken.h"

#include "core/globals.h"
#include "core/window_helpers.h"
#include "platform/single_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

constexpr int EndTextSlots = 3;
constexpr int BlankColumns = 8;


template <class T>
T *element(const Drucken &window, const char *name, int index)
{
    return qobject_cast<T *>(window.control(QString::fromLatin1(name), index));
}

} // namespace

const char *const Drucken::ShownOnPage = "shownOnPage";

Drucken *Drucken::instance()
{
    return SingleWindow<Drucken>::get([] {
        auto *window = new Drucken;
        window->show();
        return window;
    });
}

void Drucken::showOnPage(int page)
{
    Drucken *window = instance();
    if (page >= 0)
        window->TabPanel1()->setCurrentIndex(page);
    globalsModule::bringToFront(*window);
}

Drucken::~Drucken() = default;

Drucken::Drucken()
    : context_(WorkingContext::current())
{
    setAttribute(Qt::WA_DeleteOnClose);
    Layout();
    CreateControls();
    connectHandlers();
    spalten11_Open();
    ComboBem_Open();
    ComboBem1_Open();
    Event_Open();
}

void Drucken::connectHandlers()
{
    connect(TabPanel1(), &QTabWidget::currentChanged, this, &Drucken::showPageControls);
    connect(element<QPushButton>(*this, "PushButton1", -1), &QPushButton::clicked, this, &Drucken::PushButton1_Action);
    connect(element<QComboBox>(*this, "spalten11", -1), &QComboBox::currentIndexChanged, this, &Drucken::spalten11_Change);
    connect(element<QComboBox>(*this, "ComboBem", -1), &QComboBox::currentIndexChanged, this, &Drucken::ComboBem_Change);
    connect(element<QComboBox>(*this, "ComboBem1", -1), &QComboBox::currentIndexChanged, this, &Drucken::ComboBem1_Change);
}

QWidget *Drucken::control(const QString &name, int index) const
{
    const QList<QWidget *> found = content_->findChildren<QWidget *>(name);
    for (QWidget *widget : found) {
        const QVariant element = widget->property("elementIndex");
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

void Drucken::showPageControls(int page)
{
    for (auto it = pageControls_.cbegin(); it != pageControls_.cend(); ++it)
        for (QWidget *widget : it.value())
            widget->setVisible(it.key() == page && widget->property(ShownOnPage).toBool());
}

void Drucken::setShownOnPage(QWidget *control, bool shown)
{
    control->setProperty(ShownOnPage, shown);
    showPageControls(TabPanel1()->currentIndex());
}

void Drucken::PushButton1_Action()
{
    for (int i = 0; i < context_.classes.size(); ++i)
        if (QCheckBox *box = Kla(i))
            box->setChecked(true);
}

void Drucken::spalten11_Open()
{
    element<QComboBox>(*this, "spalten11", -1)->setCurrentIndex(0);
    spalten11_Change();
}

void Drucken::spalten11_Change()
{
    const int shown = element<QComboBox>(*this, "spalten11", -1)->currentText().toInt();
    for (int i = 0; i < BlankColumns; ++i) {
        setShownOnPage(Spaltebr(i), i < shown);
        setShownOnPage(Ueberschr(i), i < shown);
    }
}

void Drucken::fillEndTextCombo(QComboBox &combo)
{
    BemAnz = EndTextSlots;
    const QSignalBlocker quiet(combo);
    combo.clear();
    for (int row = 0; row < EndTextSlots; ++row) {
        const QString name = QStringLiteral("%1:").arg(row + 1);
        combo.addItem(name);
        bemerku[row][1] = name;
        bemerku[row][2].clear();
    }
    combo.setCurrentIndex(0);
}

void Drucken::ComboBem_Open()
{
    fillEndTextCombo(*element<QComboBox>(*this, "ComboBem", -1));
}

void Drucken::ComboBem1_Open()
{
    fillEndTextCombo(*element<QComboBox>(*this, "ComboBem1", -1));
}

void Drucken::ComboBem_Change()
{
    const int row = element<QComboBox>(*this, "ComboBem", -1)->currentIndex();
    if (row >= 0 && row < bemerku.size())
        element<QPlainTextEdit>(*this, "Zusatztext", -1)->setPlainText(bemerku[row][2]);
}

void Drucken::ComboBem1_Change()
{
    const int row = element<QComboBox>(*this, "ComboBem1", -1)->currentIndex();
    if (row >= 0 && row < bemerku.size())
        element<QPlainTextEdit>(*this, "Zusatztext1", -1)->setPlainText(bemerku[row][2]);
}

void Drucken::Event_Open()
{
    const bool elective = context_.area == 1;
    setWindowTitle(elective ? QStringLiteral("Drucken - Neigungskurse / Projektkurse") : QStringLiteral("Drucken - Förderkurse"));
    context_.kind = elective ? QStringLiteral("N") : QStringLiteral("F");
    globalsModule::KuA = context_.kind;
    if (globalsModule::FontSize >= 7 && globalsModule::FontSize <= 12)
        zeichen()->setCurrentIndex(globalsModule::FontSize - 7);
    for (int i = 0; i < 26; ++i) {
        const bool hasClass = i < context_.classes.size();
        if (QLabel *label = Klas1(i)) {
            if (hasClass)
                label->setText(context_.classes.at(i));
            setShownOnPage(label, hasClass);
        }
        if (QCheckBox *box = Kla(i))
            setShownOnPage(box, hasClass);
    }
    globalsModule::WindowToCenter(*this);
}

void Drucken::closeEvent(QCloseEvent *event)
{
    event->accept();
    SingleWindow<Drucken>::forget();
}
