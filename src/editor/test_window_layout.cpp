/*
 * Builds the editor window's controls from a table of rows holding name, kind, rectangle, text and
 * anchors. CreateControls makes the text display first, then passes each row to build, which
 * chooses the widget by kind and, for a bevel button, finds its look by name in a second table.
 * The finished control is registered in controls_ under its row's name, the key by which the
 * window looks it up later. Rows are handled in order, so a box has to stand before the rows that
 * name it as their parent.
 */
#include "editor/test_window.h"

#include "editor/editor_display.h"

#include "richtext/control/ft_scrollbar.h"
#include "richtext/control/vezevozad_ezid.h"
#include "widgets/auto_button.h"
#include "widgets/bevel_button.h"
#include "widgets/control_builders.h"
#include "widgets/icons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The window size the rectangles of layoutRows are written for. It goes to anchors_ as the
// reference size of every anchored control, so it and the rectangles must change together.
const QSize editorWindowSize(792, 662);
const QColor red(0xD2, 0x06, 0x0B);
const QColor blue(0x05, 0x11, 0xFF);

// A Canvas is a bare label that shows a picture or a drawn swatch; a Box is a filled frame that
// can hold other rows' controls.
enum class Kind { Label, Field, Push, Bevel, Canvas, Check, Popup, Picture, Box };
// Bits that can be combined: Bold | Underlined gives 5, and each is tested on its own with `&`.
enum Style { Plain = 0, Bold = 1, Italic = 2, Underlined = 4 };
// The right-hand column changes from TR to RB between steuerz and FindButton111, so extra window
// height goes into the gap between these two.
constexpr int TR = Anchors::Top | Anchors::Right;
constexpr int RB = Anchors::Right | Anchors::Bottom;
constexpr int LB = Anchors::Left | Anchors::Bottom;

struct ControlRow {
    const char *name;
    Kind kind;
    QRect rect;
    // UTF-8. A line break separates the lines of a label, but the entries of a popup.
    const char *text;
    // For the kinds that pass through applyFont this is a pixel size, and 0 keeps the control's
    // own; labels and push buttons hand it to their builders.
    int size;
    int style;
    // A function instead of an image, so that the picture is made when build runs and not while
    // the static table is initialised.
    QImage (*picture)();
    // 0 keeps the control out of anchors_. The controls inside Rectangle1 use it: they are placed
    // relative to the box and move with it.
    int anchors;
    Qt::Alignment align = Qt::AlignLeft;
    QColor colour = Qt::black;
    // Name of an earlier row; null puts the control directly into content_.
    const char *parent = nullptr;
};

// Rectangles are relative to the parent: StaticText13 at (0, 2) in Rectangle1 at (464, 589)
// appears at (464, 591) of the content area. A new row of kind Bevel also needs its name in
// bevelRows.
const ControlRow layoutRows[] = {
    {"StaticText21", Kind::Label, {652, 14, 45, 16}, "Suche :", 11, Plain, nullptr, TR},
    {"SearchText", Kind::Field, {649, 31, 134, 22}, "", 11, Plain, nullptr, TR},
    {"StaticText20", Kind::Label, {653, 53, 84, 16}, "Ersetze durch:", 11, Plain, nullptr, TR},
    {"ReplaceText", Kind::Field, {649, 70, 134, 22}, "", 11, Plain, nullptr, TR},
    {"FindButton", Kind::Push, {652, 99, 58, 20}, "Suchen", 11, Plain, nullptr, TR},
    {"ReplaceButton", Kind::Push, {720, 99, 63, 20}, "Ersetzen", 11, Plain, nullptr, TR},
    {"Schrift", Kind::Bevel, {649, 131, 131, 20}, "", 0, Plain, nullptr, TR},
    {"StaticText6", Kind::Label, {652, 158, 31, 26}, "Text-\ngröße", 10, Plain, nullptr, TR},
    {"SizeMenu", Kind::Bevel, {684, 158, 43, 24}, "", 0, Plain, nullptr, TR},
    {"ColorButton", Kind::Canvas, {744, 158, 36, 24}, "", 0, Plain, nullptr, TR},
    {"BoldButton", Kind::Bevel, {649, 194, 24, 24}, "F", 0, Bold, nullptr, TR},
    {"UnderlineButton", Kind::Bevel, {676, 194, 24, 24}, "U", 0, Underlined, nullptr, TR},
    {"UnderlineButton1", Kind::Bevel, {703, 194, 24, 24}, "I", 0, Italic, nullptr, TR},
    {"SuperscriptButton11", Kind::Bevel, {730, 194, 24, 24}, "H", 9, Bold, nullptr, TR},
    {"SubsriptButton", Kind::Bevel, {756, 194, 24, 24}, "T", 9, Bold, nullptr, TR},
    {"AlignLeft", Kind::Bevel, {649, 227, 24, 20}, "", 0, Bold, &icons::alignlinks, TR},
    {"AlignCenter", Kind::Bevel, {676, 227, 24, 20}, "", 0, Bold, &icons::alignzent, TR},
    {"Kleinschrift", Kind::Bevel, {711, 227, 30, 20}, "abc", 11, Bold, nullptr, TR},
    {"Grussschrift", Kind::Bevel, {748, 227, 30, 20}, "ABC", 11, Bold, nullptr, TR},
    {"raender", Kind::Push, {648, 252, 131, 20}, "Absatzformat", 11, Plain, nullptr, TR},
    {"SizeMenu1", Kind::Bevel, {649, 280, 52, 24}, "", 0, Plain, nullptr, TR},
    {"SizeMenu11", Kind::Bevel, {728, 280, 52, 24}, "", 0, Plain, nullptr, TR},
    {"StaticText61", Kind::Label, {652, 305, 41, 28}, "Zeilen-\nabstand", 10, Plain, nullptr, TR, Qt::AlignRight},
    {"StaticText611", Kind::Label, {734, 307, 41, 15}, "Zoom", 11, Plain, nullptr, TR, Qt::AlignHCenter},
    {"steuerz", Kind::Check, {649, 334, 130, 20}, "zeige Steuerzeichen", 11, Plain, nullptr, TR},
    {"FindButton111", Kind::Push, {649, 359, 131, 20}, "Seitenumbruch", 11, Plain, nullptr, RB},
    {"raender1", Kind::Push, {649, 388, 131, 20}, "Seitenränder", 11, Plain, nullptr, RB},
    {"StaticText6112", Kind::Label, {649, 417, 87, 24}, "Hintergrundfarbe\nfür Auswahl", 10, Plain, nullptr, RB, Qt::AlignRight, blue},
    {"ColorButton1", Kind::Canvas, {744, 417, 36, 24}, "", 0, Plain, nullptr, RB},
    {"StaticText61121", Kind::Label, {649, 445, 87, 24}, "Auswahl farbig\nunterstreichen", 10, Plain, nullptr, RB, Qt::AlignRight, blue},
    {"ColorButton11", Kind::Canvas, {744, 445, 36, 24}, "", 0, Plain, nullptr, RB},
    {"StaticText6111", Kind::Label, {652, 481, 57, 16}, "Auswahl", 11, Bold, nullptr, RB, Qt::AlignHCenter, blue},
    {"AutoButton2", Kind::Picture, {716, 481, 28, 30}, "", 0, Plain, &icons::editselall, RB},
    {"AutoButton3", Kind::Picture, {752, 481, 28, 30}, "", 0, Plain, &icons::editdeslectall, RB},
    {"StaticText61111", Kind::Label, {649, 524, 34, 16}, "Undo", 11, Plain, nullptr, RB, Qt::AlignRight},
    {"Undo1", Kind::Bevel, {690, 520, 24, 21}, "", 0, Plain, &icons::undo, RB},
    {"StaticText611111", Kind::Label, {716, 524, 34, 16}, "Redo", 11, Plain, nullptr, RB, Qt::AlignRight},
    {"Redo1", Kind::Bevel, {756, 520, 24, 21}, "", 0, Plain, &icons::redo, RB},
    {"StaticText81", Kind::Label, {649, 555, 99, 28}, "Gesamten Text\nlöschen", 11, Plain, nullptr, RB, Qt::AlignRight},
    {"TextLoesch", Kind::Bevel, {756, 558, 24, 21}, "", 0, Plain, &icons::close, RB},
    {"StyledTextLaden", Kind::Bevel, {25, 591, 30, 34}, "", 0, Plain, &icons::txtin, LB},
    {"StaticText82", Kind::Label, {10, 636, 60, 14}, "Text laden", 11, Bold, nullptr, LB, Qt::AlignHCenter},
    {"StaticText15", Kind::Label, {82, 591, 115, 16}, "Codierung (.txt)", 11, Bold, nullptr, LB, Qt::AlignHCenter, red},
    {"PopCode", Kind::Popup, {82, 611, 115, 19}, "UTF-8\nWindowsLatin1\nMacRoman", 0, Plain, nullptr, LB},
    {"StaticText161", Kind::Label, {207, 588, 59, 42}, "Als RTF-Text speichern:", 11, Plain, nullptr, LB, Qt::AlignRight, red},
    {"export", Kind::Bevel, {275, 590, 30, 34}, "", 0, Plain, &icons::txtout, LB},
    {"FindButton1111", Kind::Push, {209, 633, 99, 20}, "HTML-Export", 11, Plain, nullptr, LB},
    {"StaticText16", Kind::Label, {326, 598, 126, 14}, "RTF-Text umwandeln", 11, Bold, nullptr, LB, Qt::AlignHCenter, red},
    {"PushButton1", Kind::Push, {331, 617, 113, 20}, "-> reiner Text", 0, Plain, nullptr, LB},
    {"Rectangle1", Kind::Box, {464, 589, 165, 61}, "", 0, Plain, nullptr, RB},
    {"StaticText13", Kind::Label, {0, 2, 157, 17}, "Als reinen Text sichern:", 12, Bold | Underlined, nullptr, 0, Qt::AlignRight, red, "Rectangle1"},
    {"StaticText9", Kind::Label, {11, 22, 79, 39}, "Zeugnis-\nbemerkungen\nu.ä.", 11, Bold, nullptr, 0, Qt::AlignRight, red, "Rectangle1"},
    {"export1", Kind::Bevel, {111, 21, 34, 37}, "", 0, Plain, &icons::txtout, 0, Qt::AlignLeft, Qt::black, "Rectangle1"},
    {"AutoButton1", Kind::Picture, {655, 597, 30, 27}, "", 0, Plain, &icons::Print, RB},
    {"Label1", Kind::Label, {642, 629, 58, 14}, "Drucken", 11, Plain, nullptr, RB, Qt::AlignHCenter},
    {"InfoKomp1211", Kind::Canvas, {702, 604, 20, 20}, "", 0, Plain, &icons::InfominiRot2, RB},
    {"Ausgang1", Kind::Bevel, {738, 595, 32, 30}, "", 0, Plain, &icons::ausgang, RB},
    {"StaticText2", Kind::Label, {729, 629, 50, 14}, "Ausgang", 11, Plain, nullptr, RB, Qt::AlignHCenter},
};

// The bevel buttons' kinds: type, menu, bevel, caption placement, picture alignment.
using BevelLook = BevelButton::Look;
using BevelPlacement = BevelButton::CaptionPlacement;
constexpr auto PushBevel = BevelButton::Type::Push;
constexpr auto ToggleBevel = BevelButton::Type::Toggle;
constexpr auto SmallBevel = BevelButton::Bevel::Small;
constexpr auto RoundedBevel = BevelButton::Bevel::Rounded;
constexpr auto DefaultPicture = BevelButton::PictureAlignment::Default;
constexpr auto CentredPicture = BevelButton::PictureAlignment::Centred;

struct BevelRow {
    const char *names;   // separated by blanks
    BevelLook look;
};

// Each Bevel row of layoutRows has its name here; if a name stood in two rows, the first would
// win.
const BevelRow bevelRows[] = {
    {"Schrift SizeMenu SizeMenu1 SizeMenu11", {PushBevel, true, SmallBevel, BevelPlacement::Normal, DefaultPicture}},
    {"BoldButton UnderlineButton UnderlineButton1", {ToggleBevel, false, SmallBevel, BevelPlacement::Normal, DefaultPicture}},
    {"SuperscriptButton11", {ToggleBevel, false, SmallBevel, BevelPlacement::Above, CentredPicture}},
    {"SubsriptButton", {ToggleBevel, false, SmallBevel, BevelPlacement::Below, DefaultPicture}},
    {"Kleinschrift Grussschrift", {ToggleBevel, false, SmallBevel, BevelPlacement::Above, DefaultPicture}},
    {"AlignLeft AlignCenter", {PushBevel, false, SmallBevel, BevelPlacement::Normal, DefaultPicture}},
    {"StyledTextLaden export export1", {PushBevel, false, SmallBevel, BevelPlacement::Normal, CentredPicture}},
    {"TextLoesch Undo1 Redo1", {PushBevel, false, RoundedBevel, BevelPlacement::Left, CentredPicture}},
    {"Ausgang1", {PushBevel, false, RoundedBevel, BevelPlacement::Normal, CentredPicture}},
};

BevelLook bevelLookOf(const char *name)
{
    for (const BevelRow &row : bevelRows) {
        // Splitting at the blanks compares whole names. A plain substring search would find
        // `SizeMenu1` inside `SizeMenu11` as well.
        if (QString::fromLatin1(row.names).split(u' ').contains(QLatin1String(name)))
            return row.look;
    }
    // Reached when a Bevel row's name is missing from bevelRows. Builds without assertions go on
    // with a default look.
    Q_ASSERT_X(false, "bevelLookOf", name);
    return {};
}

void applyFont(QWidget *control, int size, int style)
{
    // Starting from the control's own font keeps its family.
    QFont font = control->font();
    // QFont takes only pixel sizes above zero, so rows with 0 must not reach setPixelSize.
    if (size > 0)
        font.setPixelSize(size);
    // Each attribute is set either way, so one the control's font already had is cleared unless
    // the row asks for it.
    font.setBold(style & Bold);
    font.setItalic(style & Italic);
    font.setUnderline(style & Underlined);
    control->setFont(font);
}

// A label whose layout breaks its text into lines: a line wider than the label (a single long
// word, which wrapping cannot break) is drawn a pixel smaller at a time until every line fits.
void fitLayoutLines(QLabel *label)
{
    const QStringList lines = label->text().split(u'\n');
    // Without a line break there is nothing to measure here; such a label keeps the font its
    // builder gave it.
    if (lines.size() < 2)
        return;
    QFont font = label->font();
    // The font is captured by reference, so each call measures with the size the loop has just
    // set.
    const auto widest = [&lines, &font] {
        int width = 0;
        for (const QString &line : lines)
            width = std::max(width, QFontMetrics(font).horizontalAdvance(line));
        return width;
    };
    constexpr int smallestSize = 7;
    // QFontInfo gives the pixel size in use even when the font was set in points, where
    // QFont::pixelSize() returns -1. Starting at 10, the loop tries 9, 8 and 7 at most, and stops
    // at 7 even if a line is still too wide.
    while (widest() > label->width() && QFontInfo(font).pixelSize() > smallestSize)
        font.setPixelSize(QFontInfo(font).pixelSize() - 1);
    label->setFont(font);
}

// The switch has two ways out. Label, Push, Canvas, Picture and Box return at once, because their
// builder sets the font or they need none. Field, Bevel, Check and Popup set `made` and break, and
// get their font after the switch.
QWidget *build(QWidget *parent, const ControlRow &row)
{
    const QString text = QString::fromUtf8(row.text);
    const QImage picture = row.picture ? row.picture() : QImage();
    QWidget *made = nullptr;
    switch (row.kind) {
    case Kind::Label: {
        controls::LabelLook look;
        look.colour = row.colour;
        look.pointSize = row.size;
        look.bold = row.style & Bold;
        look.underline = row.style & Underlined;
        look.alignment = row.align;
        // A tall label counts as multi-line even without a break in its text: StaticText161 is 42
        // high and its single string has to wrap. StaticText6 is only 26 high, but qualifies
        // through its line break.
        look.multiLine = text.contains(u'\n') || row.rect.height() >= 28;
        look.shrinkToFit = true;
        QLabel *label = controls::makeLabel(parent, text, row.rect, look);
        // Runs after the label is made, since it measures with the label's actual font and width.
        fitLayoutLines(label);
        return label;
    }
    case Kind::Field:
        made = controls::makeField(parent, row.rect);
        break;
    case Kind::Push:
        return controls::makePushButton(parent, text, row.rect, row.size);
    case Kind::Bevel: {
        auto *button = new BevelButton(bevelLookOf(row.name), parent);
        button->setText(text);
        button->setGeometry(row.rect);
        button->setPicture(picture);
        made = button;
        break;
    }
    case Kind::Canvas: {
        auto *canvas = new QLabel(parent);
        canvas->setGeometry(row.rect);
        // The colour canvases have no picture in their rows; setUpColourCanvases draws their
        // swatches once all controls exist. InfoKomp1211 gets its picture here.
        if (!picture.isNull())
            canvas->setPixmap(QPixmap::fromImage(picture));
        canvas->setAutoFillBackground(true);
        return canvas;
    }
    case Kind::Check: {
        auto *box = new QCheckBox(text, parent);
        box->setGeometry(row.rect);
        box->setChecked(true);
        made = box;
        break;
    }
    case Kind::Popup: {
        auto *popup = new QComboBox(parent);
        popup->setGeometry(row.rect);
        // The order of the lines gives the indexes, so the popup opens on UTF-8 at index 0.
        popup->addItems(text.split(u'\n'));
        popup->setCurrentIndex(0);
        made = popup;
        break;
    }
    case Kind::Picture:
        return controls::makePictureButton(parent, picture, row.rect);
    case Kind::Box: {
        auto *box = new QFrame(parent);
        box->setGeometry(row.rect);
        // A plain frame does not paint its background by itself; without this the palette colour
        // set below would not show.
        box->setAutoFillBackground(true);
        QPalette palette = box->palette();
        palette.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xB5));
        box->setPalette(palette);
        return box;
    }
    }
    // A kind that breaks out of the switch must have set `made`, which applyFont uses without a
    // test.
    applyFont(made, row.size, row.style);
    return made;
}

} // namespace

void TestWindow::CreateControls()
{
    testDisplay_ = makeEditorDisplay(content_, QStringLiteral("Arial"), 12, QStringLiteral("arial"));
    testDisplay_->setGeometry(20, 12, 620, 567);
    anchors_.anchor(testDisplay_, Anchors::All, editorWindowSize);
    controls_.insert(QStringLiteral("TestDisplay"), testDisplay_);
    for (const ControlRow &row : layoutRows) {
        // A parent name not registered yet would yield a null parent, and the control would become
        // a window of its own.
        QWidget *parent = row.parent ? controls_.value(QLatin1String(row.parent)) : content_;
        QWidget *control = build(parent, row);
        // eventFilter recognises the canvases by this object name, so it must match the row's
        // name.
        control->setObjectName(QLatin1String(row.name));
        controls_.insert(control->objectName(), control);
        if (row.anchors)
            anchors_.anchor(control, row.anchors, editorWindowSize);
    }
}
