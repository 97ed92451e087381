// Building the start window: its frame and its controls at the positions of its layout,
// in the order in which they are stacked (a later control lies on top of an earlier one).

#include "startfenster.h"

#include "platform/list_box.h"
#include "start_button.h"
#include "start_targets.h"
#include "widgets/auto_button.h"
#include "widgets/control_builders.h"
#include "widgets/icons.h"
#include "widgets/year_group_controls.h"
#include "windows/menu/fixed_window.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <algorithm>

using controls::LabelLook;
using controls::LineStyle;
using controls::makeField;
using controls::makeLabel;
using controls::makePushButton;
using startwindow::GroupButton;

namespace {

// The content area must hold every rectangle below: the second group frame ends at x 791 (610 +
// 182 - 1), and the list area at the bottom ends at y 461 (425 + 37 - 1).
constexpr int StartContentWidth = 805;
constexpr int StartContentHeight = 476;

const QColor StartRed(0xFF, 0x00, 0x00);
const QColor StartNavy(0x00, 0x00, 0x80);
const QColor StartBlue(0x00, 0x00, 0xFF);
const QColor StartWhite(0xFF, 0xFF, 0xFF);

// The window's labels keep their text at the top.
constexpr Qt::Alignment TopLeft = Qt::AlignLeft | Qt::AlignTop;
constexpr Qt::Alignment TopCentre = Qt::AlignHCenter | Qt::AlignTop;

// The subject-list save button lies over the right edge of its caption.
const QRect SubjectSaveButton(322, 379, 26, 26);

// The caption's lines stand as its text breaks them, never wrapped: the label keeps its top and
// height and ends just before the save button, reaching as far left as its longest line needs.
void fitLinesBeforeSaveButton(QLabel *label)
{
    // The width is measured with the label's current font, so text size and weight must be set
    // before this runs. Each line counts separately, and the longest one decides.
    int widest = 0;
    for (const QString &line : label->text().split(QLatin1Char('\n')))
        widest = std::max(widest, label->fontMetrics().horizontalAdvance(line));
    // QRect's right edge is inclusive, and setRight() and setLeft() each move one edge only. The
    // right edge is therefore fixed first, at 322 - 2 = 320, because the left edge is computed
    // from it. With a longest line of 90 pixels the left becomes min(267, 320 - 90 - 1) = 229,
    // giving a width of 92. With 40 pixels the result would be 279, so the left stays at 267: the
    // label grows leftwards but never gives up its starting position.
    QRect geometry = label->geometry();
    geometry.setRight(SubjectSaveButton.left() - 2);
    geometry.setLeft(std::min(geometry.left(), geometry.right() - widest - 1));
    label->setGeometry(geometry);
}


// White background panel for one group. The group's title, buttons and separators are siblings of
// this frame, not its children, so their coordinates are relative to the content area and the
// frame has to be created before them; otherwise it would cover them.
QFrame *makeGroupFrame(QWidget *parent, const QRect &geometry)
{
    auto *frame = new QFrame(parent);
    frame->setFrameShape(QFrame::NoFrame);
    // Without a frame shape the widget draws nothing itself; the white shows only because Qt fills
    // the background from the palette's Window role.
    frame->setAutoFillBackground(true);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, StartWhite);
    frame->setPalette(palette);
    frame->setGeometry(geometry);
    return frame;
}

} // namespace

// Has to run before CreateControls(), because content_ is the parent handed to every control
// there.
void Startfenster::Layout()
{
    content_ = setUpFixedWindow(this, QStringLiteral("Was ist wo?"), {StartContentWidth, StartContentHeight});
}

// The order of the two calls is part of the stacking: whatever the second step creates lies above
// the controls of the first.
void Startfenster::CreateControls()
{
    CreateControls0();
    CreateControls1();
}

// Creates one start button and files it under its index in the members of the given array. Index 1
// stands for the "Neigungskurse" group and 2 for "Förderkurse", so the same array holds the
// matching button of both groups. A pair of array and index should be used once, as the index is
// the key under which the button is found again.
StartButton *Startfenster::makeGroupButton(GroupButton array, int index, const QString &text, const QRect &geometry,
                                           int pointSize)
{
    auto *button = new StartButton(index, text, content_);
    controls::setTextSize(button, pointSize);
    button->setGeometry(geometry);
    members(array).insert(index, button);
    return button;
}

void Startfenster::CreateControls0()
{
    QWidget *w = content_;
    const LabelLook redHeading{
        .colour = StartRed, .bold = true, .underline = true, .alignment = TopLeft, .transparent = false};
    const LabelLook groupTitle{.colour = StartBlue, .bold = true, .alignment = TopCentre};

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
    // The two lines split the group's buttons into three blocks: y 182 falls between "Kurse",
    // ending at 169, and "Kurse einrichten", starting at 192; y 345 falls between "Kurse -
    // Schüler" and "Drucken".
    Separator1_ = controls::makeSeparator(w, {420, 182, 164, 1}, LineStyle::Plain);
    Separator3_ = controls::makeSeparator(w, {420, 345, 164, 1}, LineStyle::Plain);
    // Index 3 is no third group: the button stands in the first group's frame, but KurseEinr
    // already uses 1 and 2 for the two "Kurse einrichten" buttons.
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
    Separator2_ = controls::makeSeparator(w, {622, 181, 164, 1}, LineStyle::Plain);
    Separator4_ = controls::makeSeparator(w, {622, 345, 164, 1}, LineStyle::Plain);

    // Year-group list: number (hidden), name, start year
    JgList_ = controls::makeYearGroupList(w, {20, 31, 196, 145});

    Label1_ = makeLabel(w, QStringLiteral("Fächer, Bezeich-\nnungen speichern"), {267, 365, 68, 58},
                        {.colour = StartRed, .pointSize = 11, .bold = true, .alignment = Qt::AlignRight | Qt::AlignTop});
    // Called only now because it measures the finished caption in its bold 11 point font. The
    // rectangle given above would reach x 334, under the save button that starts at 322.
    fitLinesBeforeSaveButton(Label1_);
    Foe1_ = controls::makeCodeListArea(w, {20, 425, 326, 37}, false);
}

void Startfenster::CreateControls1()
{
    QWidget *w = content_;
    const LabelLook listHeading{.colour = StartNavy, .pointSize = 11, .bold = true, .underline = true, .alignment = TopLeft,
                                .transparent = false};

    Label13_ = makeLabel(w, QStringLiteral("Kürzel der Fächer mit Förderbedarf"), {20, 401, 207, 19}, listHeading);
    Ng1_ = controls::makeCodeListArea(w, {20, 288, 326, 74}, true);
    Label14_ = makeLabel(w, QStringLiteral("Kürzel der Neigungskursbezeichnungen bzw. Projekte"), {20, 265, 317, 21},
                         listHeading);
    // Shares its parent with sem1_ below, and Qt by default lets only one of several sibling radio
    // buttons be checked. Another radio button placed directly on content_ would join that choice.
    sem2_ = controls::makeRadioButton(w, QStringLiteral("2. Halbjahr"), {208, 230, 91, 20});
    StaticText2_ = makeLabel(w, QStringLiteral("Beginn des Schuljahres"), {20, 225, 66, 32},
                             {.colour = StartRed, .pointSize = 11, .alignment = TopLeft, .multiLine = true,
                              .transparent = false});
    JgBegin_ = controls::makeStartYearField(w, {94, 229, 68, 22});
    sem1_ = controls::makeRadioButton(w, QStringLiteral("1."), {168, 230, 32, 20});
    JgNummer_ = makeLabel(w, QStringLiteral("ID"), {192, 201, 44, 20},
                          {.alignment = TopCentre, .transparent = false});
    JgNummer_->setEnabled(false);
    StaticText1_ = makeLabel(w, QStringLiteral("Datei"), {20, 203, 50, 22},
                              {.colour = StartRed, .alignment = TopLeft, .transparent = false});
    JgBezeichnung_ = makeField(w, {94, 202, 93, 22});
    StaticText11_ = makeLabel(w, QStringLiteral("In Arbeit:"), {20, 180, 136, 22},
                              {.colour = StartRed, .bold = true, .underline = true, .alignment = TopLeft});
    ende1_ = makePushButton(w, QStringLiteral("Ende"), {466, 440, 67, 20});
    ende11_ = makePushButton(w, QStringLiteral("Sicherungskopie und Ende"), {588, 440, 197, 20});

    // Uses the same rectangle that fitLinesBeforeSaveButton() measures against, so moving the
    // constant moves button and caption edge together.
    FaecherSpeichern_ = controls::makePictureButton(w, icons::DataIn(), SubjectSaveButton);

    // Starts at y -1 with height 26, so it ends at y 24, directly above the group frames that
    // begin at 25.
    StaticText171_ = makeLabel(w, QStringLiteral("Bearbeiten:"), {530, -1, 149, 26},
                               {.colour = StartRed, .bold = true, .underline = true, .alignment = TopCentre,
                                .transparent = false});
}

// Needs the controls of both creation steps. Qt takes the order as pairs, so the list is chained
// from front to back: ten entries give nine calls, each continuing from the widget placed last.
// The order is independent of creation order, which only decides the stacking.
void Startfenster::setTabOrder()
{
    const QList<QWidget *> order{JahrgNeu_, JgList_, Foe1_, Ng1_, sem2_, JgBegin_, sem1_, JgBezeichnung_, ende1_, ende11_};
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}
