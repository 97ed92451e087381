// Building the year-group window: its frame and its controls at the positions of its layout,
// in the order in which they are stacked (a later control lies on top of an earlier one).

#include "jahrgladen.h"

#include "platform/list_box.h"
#include "widgets/auto_button.h"
#include "widgets/control_builders.h"
#include "widgets/icons.h"
#include "widgets/year_group_controls.h"
#include "windows/menu/fixed_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using controls::LabelLook;
using controls::makeField;
using controls::makeLabel;
using controls::makePushButton;

namespace {

// Size of the content area, in the same units as the rectangles below, which are given as x, y,
// width, height. Controls are placed absolutely, so a new one has to end inside 779 by 541: label
// 9, for instance, starts at 588, is 183 wide and ends at 771.
constexpr int ContentWidth = 779;
constexpr int ContentHeight = 541;

const QColor Red(0xFF, 0x00, 0x00);
const QColor Navy(0x00, 0x00, 0x80);
const QColor Blue(0x00, 0x00, 0xFF);
const QColor NoteBlue(0x05, 0x11, 0xFF);
const QColor DarkGreen(0x00, 0x54, 0x00);
const QColor PaleYellow(0xFF, 0xFF, 0xBF);

const QString BlockedCoursesTip = QStringLiteral("Übernimmt die geblockten Kurse mit den Schülern.");

// Shared by the 'Brenvik' button and the three 'Morsand' buttons, so that they keep the same look
// and the same tooltip.
QPushButton *makeImportButton(QWidget *parent, const QString &text, const QRect &geometry)
{
    QPushButton *button = makePushButton(parent, text, geometry, 12);
    button->setToolTip(BlockedCoursesTip);
    return button;
}

} // namespace

void JahrgLaden::Layout()
{
    // Must run before any control is built: `content_` is null until this line, and the controls
    // take it as their parent.
    content_ = setUpFixedWindow(this, QStringLiteral("Jahrgänge/Tutoren"), {ContentWidth, ContentHeight});
}

void JahrgLaden::CreateControls()
{
    // The second half has to follow the first, since the order of creation is the stacking order
    // and some later fields lie on labels built earlier.
    CreateControls0();
    CreateControls1();
}

QLabel *JahrgLaden::addSt(int index, const QString &text, const QRect &geometry, const LabelLook &look)
{
    // The label is owned by the content widget; the map just finds it again by index. An index
    // must be used once: a second insert would replace the entry, while the first label stayed on
    // the window out of reach of `st`. The object name carries the index, as in "st(4)".
    QLabel *label = makeLabel(content_, text, geometry, look);
    label->setObjectName(QStringLiteral("st(%1)").arg(index));
    st_.insert(index, label);
    return label;
}

void JahrgLaden::CreateControls0()
{
    QWidget *w = content_;
    // Designated initialisers must name the members in the order of their declaration, so keep
    // that order when adding one. Members left out keep their defaults. Both code-list headings
    // use this look.
    const LabelLook listHeading{.colour = Navy, .pointSize = 11, .bold = true, .underline = true};

    JgList_ = controls::makeYearGroupList(w, {20, 14, 196, 147});
    JgBezeichnung_ = makeField(w, {340, 19, 93, 22});
    addSt(4, QStringLiteral("Datei-\nbezeichnung"), {235, 14, 84, 33}, {.colour = Red, .multiLine = true});
    JgNeu_ = makePushButton(w, QStringLiteral("neue Datei"), {235, 92, 125, 20});
    // The heading runs up to the info icon: at the layout's width of 312 its bold text would be cut.
    addSt(0, QStringLiteral("Kürzel der Neigungskursbezeichnungen oder Projekte"), {24, 217, 346, 21}, listHeading);
    Ng1_ = controls::makeCodeListArea(w, {20, 259, 397, 146}, false);
    addSt(2, QStringLiteral("Fächer, Bezeichnungen speichern"), {237, 410, 145, 31},
          {.pointSize = 11, .bold = true, .alignment = Qt::AlignRight, .multiLine = true});
    addSt(12, QStringLiteral("Datei löschen"), {55, 172, 84, 19}, {.pointSize = 11, .alignment = Qt::AlignHCenter});
    addSt(9, QStringLiteral("Kursimport als Neigungs-\nkurse aus 'Morsand'"), {588, 15, 183, 40},
          {.colour = Blue, .bold = true, .underline = true, .alignment = Qt::AlignHCenter, .multiLine = true});
    addSt(18, QStringLiteral("Datei einrichten:"), {380, 92, 122, 20}, {.colour = DarkGreen, .bold = true});
    // "ID" is a placeholder that `JgList_Open` clears before the window is shown. The handlers
    // read this label to tell a stored year group from a new one, so its text is state and not
    // mere decoration.
    JgNummer_ = makeLabel(w, QStringLiteral("ID"), {437, 20, 44, 20}, {.alignment = Qt::AlignHCenter});
    JgNummer_->setEnabled(false);
    Blockung12_ = makeImportButton(w, QStringLiteral("Import"), {686, 188, 68, 20});
    addSt(8, QStringLiteral("Aus 'Brenvik'\n(Bereich 1-6)"), {606, 185, 84, 32},
          {.pointSize = 11, .bold = true, .multiLine = true});
    JgBegin_ = controls::makeStartYearField(w, {340, 55, 80, 22});
    addSt(13, QStringLiteral("Jahr (Beginn des Schuljahres)"), {235, 51, 93, 32},
          {.colour = Red, .pointSize = 11, .multiLine = true});
    // Both buttons have the same parent, so by Qt's default for radio buttons checking one
    // unchecks the other. Neither is checked here: the half-year is unknown until a year group is
    // loaded or the user clicks.
    sem2_ = controls::makeRadioButton(w, QStringLiteral("2. Halbjahr"), {472, 57, 91, 20});
    sem1_ = controls::makeRadioButton(w, QStringLiteral("1."), {432, 57, 32, 20});
    Einfuegen_ = makePushButton(w, QStringLiteral("Daten laden"), {338, 171, 93, 20});
    Einfuegen_->setToolTip(QStringLiteral("fügt eine Jahrgangsdatenbank ein"));
    // This label ends at 230 + 104 = 334, just left of the field at 338. `ImportText_Action` hides
    // and shows the two together.
    addSt(15, QStringLiteral("Jahrgangsbezeich-\nnung im Herkunfts-programm :"), {230, 122, 104, 41},
          {.pointSize = 10, .multiLine = true});
    JgBezeichnung1_ = makeField(w, {338, 130, 93, 22});
    Lizenz11_ = makeLabel(w, QStringLiteral("Codierung"), {693, 221, 61, 14}, {.pointSize = 11});
    PopCode1_ = new QComboBox(w);
    controls::setTextSize(PopCode1_, 10);   // the small system font
    // The entries are more than captions: the chosen text itself is passed to the text import as
    // the encoding. Changing the wording here changes what the import receives.
    PopCode1_->addItems({QStringLiteral("UTF-8"), QStringLiteral("WindowsLatin1"), QStringLiteral("Mac")});
    PopCode1_->setCurrentIndex(0);
    PopCode1_->setGeometry(688, 237, 70, 22);
    addSt(10, QStringLiteral("Import aus Text-\ndateien"), {622, 221, 53, 38}, {.pointSize = 10, .multiLine = true});
    ImportText_ = controls::makeCheckBox(w, QString(), {599, 227, 20, 20}, 9);
    addSt(5,
          QStringLiteral("Wenn Förderkurse eingerichtet werden: \nDie Schüler mit Förderbedarf können in den Schülerdaten "
                         "eingelesen werden, wenn sie in 'Lomar' gekennzeichnet sind."),
          {20, 474, 405, 61}, {.colour = Red, .pointSize = 11, .bold = true, .multiLine = true});
    addSt(1, QStringLiteral("Zuvor bitte die Kürzel in der Fächerdatei definieren."), {24, 240, 424, 16},
          {.colour = Navy, .pointSize = 11});
    addSt(3, QStringLiteral("Kürzel der Förderfächer"), {20, 420, 155, 21}, listHeading);
    // The support codes get a single low box, 24 high against 146 for the elective codes above.
    Foe1_ = controls::makeCodeListArea(w, {20, 443, 397, 24}, false);
    addSt(6,
          QStringLiteral("Für jahrgnagsübergrei-\nfende Kurse  können die Schülerdaten mehrerer Jahrgänge aus 'Lomar' und "
                         "'Quendar' in eine Datei importiert werden."),
          {440, 125, 143, 85},
          {.colour = NoteBlue, .pointSize = 11, .bold = true, .multiLine = true, .shrinkToFit = true});
    addSt(14, QStringLiteral("abweichende\nDateibezeich-\nnung in 'Brenvik'/ 'Morsand'"), {599, 132, 172, 57},
          {.pointSize = 11, .multiLine = true});
}

void JahrgLaden::CreateControls1()
{
    QWidget *w = content_;
    const LabelLook setUp{.colour = DarkGreen, .alignment = Qt::AlignHCenter, .multiLine = true};

    // The field lies inside the area of label 14, which spans 599 to 771 across and 132 to 189
    // down. It has to be created after that label so that it is on top and can be clicked.
    JgBezeichnung11_ = makeField(w, {686, 134, 80, 22});
    // A coloured background for the transfer controls, built before them so that they lie on top.
    // It is not among the controls `showTransferControls` switches, so the area stays visible in
    // the first half-year too.
    Rectangle1_ = new QFrame(w);
    Rectangle1_->setFrameShape(QFrame::NoFrame);
    // A frame without a border paints no background of its own by default; the fill makes the
    // palette colour visible. The palette is a copy, so it must be set again after the change.
    Rectangle1_->setAutoFillBackground(true);
    QPalette fill = Rectangle1_->palette();
    fill.setColor(QPalette::Window, PaleYellow);
    Rectangle1_->setPalette(fill);
    Rectangle1_->setGeometry(472, 345, 274, 79);
    JgBezeichnung12_ = makeField(w, {631, 389, 93, 22});
    addSt(16, QStringLiteral("neue Datei-\nbezeichnung"), {631, 355, 88, 30}, {.colour = DarkGreen, .pointSize = 11,
                                                                               .alignment = Qt::AlignHCenter,
                                                                               .multiLine = true});
    JgNeu1_ = makePushButton(w, QStringLiteral("übertragen"), {497, 390, 122, 20});
    addSt(17, QStringLiteral("Jahrgangsdatei in das\nnächste Schuljahr"), {487, 351, 143, 34}, setUp);
    // A line one unit wide at x = 586. It parts the year-group controls on the left, where label 6
    // ends at 440 + 143 = 583, from the course and text imports on the right, which begin at 588.
    Separator1_ = new QFrame(w);
    Separator1_->setFrameShape(QFrame::VLine);
    Separator1_->setFrameShadow(QFrame::Plain);
    Separator1_->setGeometry(586, 14, 1, 263);
    addSt(19, QStringLiteral("Bereich:"), {641, 53, 77, 16},
          {.colour = Blue, .pointSize = 11, .bold = true, .alignment = Qt::AlignHCenter});
    Blockung121_ = makeImportButton(w, QStringLiteral("gr. Bereich"), {597, 83, 77, 20});
    Blockung1211_ = makeImportButton(w, QStringLiteral("Bereich 1/2"), {684, 74, 86, 20});
    Blockung1212_ = makeImportButton(w, QStringLiteral("Bereich 3/4"), {684, 102, 84, 20});
    ImportQuend_ = controls::makeCheckBox(w, QStringLiteral("'Quendar'"), {226, 172, 107, 20}, 12);
    InfoKomp151_ = new QLabel(w);
    // The picture is scaled into 20 by 20 to fit the label's size. It sits at x = 372, two units
    // after the heading, which ends at 24 + 346 = 370.
    InfoKomp151_->setPixmap(QPixmap::fromImage(icons::InfominiRot2()).scaled(20, 20, Qt::KeepAspectRatio,
                                                                              Qt::SmoothTransformation));
    InfoKomp151_->setFocusPolicy(Qt::NoFocus);
    InfoKomp151_->setGeometry(372, 223, 20, 20);
    // The picture buttons are built without text. Labels beside three of them say what they do:
    // label 2 for saving the codes, label 18 for setting up a file and label 12 for deleting one.
    Ausgang11_ = controls::makePictureButton(w, icons::Exit1(), {730, 499, 29, 22});
    FaecherSpeichern1_ = controls::makePictureButton(w, icons::DataIn(), {389, 410, 26, 26});
    JgSpeichern_ = controls::makePictureButton(w, icons::DataIn(), {514, 91, 26, 26});
    JgLoeschen_ = controls::makePictureButton(w, icons::DataDel(), {24, 169, 26, 26});

    // The object names equal the accessor names, so a control can be found by name through Qt. A
    // new control needs an entry here; the `st` labels get their names in `addSt`.
    const QList<QPair<QObject *, const char *>> names{
        {JgList_, "JgList"},           {JgBezeichnung_, "JgBezeichnung"},   {JgNeu_, "JgNeu"},
        {Ng1_, "Ng1"},                 {JgNummer_, "JgNummer"},             {Blockung12_, "Blockung12"},
        {JgBegin_, "JgBegin"},         {sem2_, "sem2"},                     {sem1_, "sem1"},
        {Einfuegen_, "Einfuegen"},     {JgBezeichnung1_, "JgBezeichnung1"}, {Lizenz11_, "Lizenz11"},
        {PopCode1_, "PopCode1"},       {ImportText_, "ImportText"},         {Foe1_, "Foe1"},
        {JgBezeichnung11_, "JgBezeichnung11"}, {Rectangle1_, "Rectangle1"}, {JgBezeichnung12_, "JgBezeichnung12"},
        {JgNeu1_, "JgNeu1"},           {Separator1_, "Separator1"},         {Blockung121_, "Blockung121"},
        {Blockung1211_, "Blockung1211"}, {Blockung1212_, "Blockung1212"},   {ImportQuend_, "ImportQuend"},
        {InfoKomp151_, "InfoKomp151"}, {Ausgang11_, "Ausgang11"},           {FaecherSpeichern1_, "FaecherSpeichern1"},
        {JgSpeichern_, "JgSpeichern"}, {JgLoeschen_, "JgLoeschen"}};
    for (const auto &[control, name] : names)
        control->setObjectName(QLatin1String(name));
}

void JahrgLaden::setTabOrder()
{
    // The order is spelled out because Tab would otherwise follow the order of creation. The
    // picture buttons are not listed, so this chain does not place them.
    const QList<QWidget *> order{JgList_,         JgBezeichnung_, JgNeu_,          Ng1_,         Blockung12_,
                                 JgBegin_,        sem2_,          sem1_,           Einfuegen_,   JgBezeichnung1_,
                                 PopCode1_,       ImportText_,    Foe1_,           JgBezeichnung11_,
                                 JgBezeichnung12_, JgNeu1_,       Blockung121_,    Blockung1211_, Blockung1212_,
                                 ImportQuend_};
    // Each step links a control to its predecessor, hence the start at 1: the 20 entries give 19
    // links, from `JgList_` to `JgBezeichnung_` up to `Blockung1212_` to `ImportQuend_`. The call
    // is qualified because the member function of the same name hides Qt's.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}
