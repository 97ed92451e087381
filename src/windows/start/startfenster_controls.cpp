// Building the start window: its frame and its controls at the positions of its layout,
// in the order in which they are stacked (a later control lies on top of an earlier one).

#include "startfenster.h"

#include "app/icons.h"
#include "platform/list_box.h"
#include "start_button.h"
#include "start_targets.h"
#include "widgets/auto_button.h"
#include "windows/menu/menu.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>

using startwindow::GroupButton;

namespace {

constexpr int ContentWidth = 805;
constexpr int ContentHeight = 476;

const QColor Red(0xFF, 0x00, 0x00);
const QColor Navy(0x00, 0x00, 0x80);
const QColor Blue(0x00, 0x00, 0xFF);
const QColor White(0xFF, 0xFF, 0xFF);

const QString SubjectListTip = QStringLiteral("Kürzel aller Fächer, die in dieser Klassenstufe unterrichtet werden.");

// How a label looks; a label without colour is black, one without size has the system's.
struct LabelLook {
    bool bold = false;
    bool underline = false;
    QColor colour = Qt::black;
    int pointSize = 0;
    bool centred = false;
    bool transparent = false;   // opaque labels paint the window's background
    bool multiLine = false;
};

// The layout's font sizes are points of a 72-dpi screen, where a point is a pixel; taken as
// pixels, the texts fit the controls on any screen.
void setPointSize(QWidget *control, int pointSize)
{
    if (pointSize > 0) {
        QFont font = control->font();
        font.setPixelSize(pointSize);
        control->setFont(font);
    }
}

QLabel *makeLabel(QWidget *parent, const QString &text, const QRect &geometry, const LabelLook &look)
{
    auto *label = new QLabel(text, parent);
    setPointSize(label, look.pointSize);
    QFont font = label->font();
    font.setBold(look.bold);
    font.setUnderline(look.underline);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, look.colour);
    label->setPalette(palette);
    label->setAutoFillBackground(!look.transparent);
    label->setAlignment((look.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    label->setWordWrap(look.multiLine);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setGeometry(geometry);
    return label;
}

QFrame *makeSeparator(QWidget *parent, const QRect &geometry)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);   // one pixel high: a plain line in the dark shade
    QPalette palette = line->palette();
    palette.setColor(QPalette::WindowText, palette.color(QPalette::Dark));
    line->setPalette(palette);
    line->setGeometry(geometry);
    return line;
}

QFrame *makeGroupFrame(QWidget *parent, const QRect &geometry)
{
    auto *frame = new QFrame(parent);
    frame->setFrameShape(QFrame::NoFrame);
    frame->setAutoFillBackground(true);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, White);
    frame->setPalette(palette);
    frame->setGeometry(geometry);
    return frame;
}

QPushButton *makePushButton(QWidget *parent, const QString &text, const QRect &geometry, int pointSize = 0)
{
    auto *button = new QPushButton(text, parent);
    setPointSize(button, pointSize);
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setGeometry(geometry);
    return button;
}

QLineEdit *makeTextField(QWidget *parent, const QRect &geometry)
{
    auto *field = new QLineEdit(parent);
    field->setGeometry(geometry);
    return field;
}

QPlainTextEdit *makeTextArea(QWidget *parent, const QRect &geometry, bool scrollBar)
{
    auto *area = new QPlainTextEdit(parent);
    area->setTabChangesFocus(true);
    area->setVerticalScrollBarPolicy(scrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setToolTip(SubjectListTip);
    area->setGeometry(geometry);
    return area;
}

QRadioButton *makeRadioButton(QWidget *parent, const QString &text, const QRect &geometry)
{
    auto *button = new QRadioButton(text, parent);
    button->setGeometry(geometry);
    return button;
}

} // namespace

void Startfenster::Layout()
{
    setWindowTitle(QStringLiteral("Was ist wo?"));
    // A fixed-size document window: minimise and close, no maximise or full screen.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    content_ = new QWidget(this);
    content_->setFixedSize(ContentWidth, ContentHeight);
    setCentralWidget(content_);
    Menu::instance()->installOn(this);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void Startfenster::CreateControls()
{
    CreateControls0();
    CreateControls1();
}

StartButton *Startfenster::makeGroupButton(GroupButton array, int index, const QString &text, const QRect &geometry,
                                           int pointSize)
{
    auto *button = new StartButton(index, text, content_);
    setPointSize(button, pointSize);
    button->setGeometry(geometry);
    members(array).insert(index, button);
    return button;
}

void Startfenster::CreateControls0()
{
    QWidget *w = content_;
    const LabelLook redHeading{.bold = true, .underline = true, .colour = Red};
    const LabelLook groupTitle{.bold = true, .colour = Blue, .centred = true, .transparent = true};

    StaticText17_ = makeLabel(w, QStringLiteral("Jahrgang wählen:"), {26, 4, 149, 26}, redHeading);
    JahrgNeu_ = makePushButton(w, QStringLiteral("neuer Jahrgang"), {225, 37, 121, 20}, 11);

    // Group 1 "Neigungskurse"
    Rectangle1_.insert(1, makeGroupFrame(w, {410, 25, 182, 405}));
    Label11_ = makeLabel(w, QStringLiteral("Neigungskurse"), {448, 30, 106, 20}, groupTitle);
    makeGroupButton(GroupButton::faecherDef, 1, QStringLiteral("Bezeichnungen"), {440, 63, 122, 24});
    makeGroupButton(GroupButton::KurseEinr, 1, QStringLiteral("Kurse einrichten"), {440, 192, 122, 24}, 11);
    makeGroupButton(GroupButton::SchKurs, 1, QStringLiteral("Schüler - Kurse"), {439, 268, 122, 24});
    makeGroupButton(GroupButton::Auswe, 1, QStringLiteral("Drucken"), {440, 357, 122, 24});
    makeGroupButton(GroupButton::KursSch, 1, QStringLiteral("Kurse - Schüler"), {439, 302, 122, 24});
    makeGroupButton(GroupButton::Sch, 1, QStringLiteral("Schüler"), {440, 110, 124, 24});
    makeGroupButton(GroupButton::Ku, 1, QStringLiteral("Kurse"), {440, 146, 124, 24});
    makeGroupButton(GroupButton::exp, 1, QStringLiteral("Datenexport"), {440, 393, 124, 24});
    Separator1_ = makeSeparator(w, {420, 182, 164, 1});
    Separator3_ = makeSeparator(w, {420, 345, 164, 1});
    makeGroupButton(GroupButton::KurseEinr, 3, QStringLiteral("Kursimport aus 'Brenvik'"), {440, 228, 122, 24}, 9);

    // Group 2 "Förderkurse"
    Rectangle1_.insert(2, makeGroupFrame(w, {610, 25, 182, 404}));
    Label12_ = makeLabel(w, QStringLiteral("Förderkurse"), {647, 30, 108, 20}, groupTitle);
    makeGroupButton(GroupButton::faecherDef, 2, QStringLiteral("Fächer"), {637, 63, 135, 24});
    makeGroupButton(GroupButton::KurseEinr, 2, QStringLiteral("Kurse einrichten"), {637, 192, 135, 24}, 11);
    makeGroupButton(GroupButton::SchKurs, 2, QStringLiteral("Schüler - Kurse"), {636, 268, 135, 24});
    makeGroupButton(GroupButton::Auswe, 2, QStringLiteral("Drucken"), {637, 356, 135, 24});
    makeGroupButton(GroupButton::Sch, 2, QStringLiteral("Schüler/Förderbedarf"), {637, 110, 135, 24}, 11);
    makeGroupButton(GroupButton::KursSch, 2, QStringLiteral("Kurse - Schüler"), {636, 302, 135, 24});
    makeGroupButton(GroupButton::Ku, 2, QStringLiteral("Kurse"), {637, 146, 135, 24});
    makeGroupButton(GroupButton::exp, 2, QStringLiteral("Datenexport"), {637, 392, 135, 24});
    Separator2_ = makeSeparator(w, {622, 181, 164, 1});
    Separator4_ = makeSeparator(w, {622, 345, 164, 1});

    // Year-group list: number (hidden), name, start year
    JgList_ = new platform::ListBox(w);
    JgList_->setGeometry(20, 31, 196, 145);
    JgList_->setHeadings({QString(), QStringLiteral("Bezeichnung"), QStringLiteral("Beginn")});
    JgList_->setColumnWidths({0, 100});
    JgList_->header()->setStretchLastSection(true);
    JgList_->header()->setSectionResizeMode(QHeaderView::Fixed);
    JgList_->header()->setSectionsMovable(false);
    JgList_->header()->setSectionsClickable(false);
    JgList_->setSortingEnabled(false);
    JgList_->setMultipleSelection(true);
    JgList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    JgList_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    JgList_->setDragEnabled(false);

    Label1_ = makeLabel(w, QStringLiteral("Fächer, Bezeich-\nnungen speichern"), {267, 365, 68, 58},
                        {.bold = true, .colour = Red, .pointSize = 11, .transparent = true, .multiLine = true});
    Foe1_ = makeTextArea(w, {20, 425, 326, 37}, false);
}

void Startfenster::CreateControls1()
{
    QWidget *w = content_;
    const LabelLook listHeading{.bold = true, .underline = true, .colour = Navy, .pointSize = 11};

    Label13_ = makeLabel(w, QStringLiteral("Kürzel der Fächer mit Förderbedarf"), {20, 401, 207, 19}, listHeading);
    Ng1_ = makeTextArea(w, {20, 288, 326, 74}, true);
    Label14_ = makeLabel(w, QStringLiteral("Kürzel der Neigungskursbezeichnungen bzw. Projekte"), {20, 265, 317, 21},
                         listHeading);
    sem2_ = makeRadioButton(w, QStringLiteral("2. Halbjahr"), {208, 230, 91, 20});
    StaticText2_ = makeLabel(w, QStringLiteral("Beginn des Schuljahres"), {20, 225, 66, 32},
                             {.colour = Red, .pointSize = 11, .multiLine = true});
    JgBegin_ = makeTextField(w, {94, 229, 68, 22});
    JgBegin_->setMaxLength(4);
    JgBegin_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), JgBegin_));
    sem1_ = makeRadioButton(w, QStringLiteral("1."), {168, 230, 32, 20});
    JgNummer_ = makeLabel(w, QStringLiteral("ID"), {192, 201, 44, 20}, {.centred = true});
    JgNummer_->setEnabled(false);
    StaticText1_ = makeLabel(w, QStringLiteral("Datei"), {20, 203, 50, 22}, {.colour = Red});
    JgBezeichnung_ = makeTextField(w, {94, 202, 93, 22});
    StaticText11_ = makeLabel(w, QStringLiteral("In Arbeit:"), {20, 180, 136, 22},
                              {.bold = true, .underline = true, .colour = Red, .transparent = true});
    ende1_ = makePushButton(w, QStringLiteral("Ende"), {466, 440, 67, 20});
    ende11_ = makePushButton(w, QStringLiteral("Sicherungskopie und Ende"), {588, 440, 197, 20});

    FaecherSpeichern_ = new AutoButton(w);
    FaecherSpeichern_->setGeometry(322, 379, 26, 26);
    FaecherSpeichern_->setIcon(icons::DataIn());
    FaecherSpeichern_->setFocusPolicy(Qt::NoFocus);

    StaticText171_ = makeLabel(w, QStringLiteral("Bearbeiten:"), {530, -1, 149, 26},
                               {.bold = true, .underline = true, .colour = Red, .centred = true});
}

void Startfenster::setTabOrder()
{
    const QList<QWidget *> order{JahrgNeu_, JgList_, Foe1_, Ng1_, sem2_, JgBegin_, sem1_, JgBezeichnung_, ende1_, ende11_};
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}
