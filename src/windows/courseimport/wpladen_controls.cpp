// Building the course-import window: its frame and its controls at the places of its layout,
// in their order of creation.

#include "wpladen.h"

#include "widgets/auto_button.h"
#include "widgets/control_builders.h"
#include "widgets/icons.h"
#include "windows/menu/fixed_window.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using controls::LabelLook;

namespace {

const QColor ImportRed(0xFF, 0x00, 0x00);
const QColor ImportBlue(0x00, 0x00, 0xFF);
const QColor ImportNavy(0x00, 0x00, 0x80);
const QColor ImportNoteYellow(0xFF, 0xFF, 0xBF);

// Gives both the window its size and the exit button its corner; the other controls stand at fixed
// coordinates and do not follow a change made here.
constexpr QSize ImportWindowSize(786, 387);

// The boxes start unticked, so a transfer started right after opening passes false for both of its
// blocks.
QCheckBox *makeImportCheckBox(QWidget *parent, const QString &name, const QString &text, const QRect &geometry)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    box->setChecked(false);
    return box;
}

// Hands back the label it was given, so that a label can be made and named in one expression.
QLabel *importLabelNamed(QLabel *label, const QString &name)
{
    label->setObjectName(name);
    return label;
}

} // namespace

// Runs once, before the constructor connects the buttons and Event_Open writes into the fields.
// The content widget is the parent of the controls, so the members are plain pointers that are not
// deleted here. The order of creation matters: by default it is also the order the Tab key
// follows, and among overlapping siblings the later one lies on top.
void WPLaden::CreateControls()
{
    QWidget *content = setUpFixedWindow(this, QStringLiteral("Kursimport aus 'Morsand'"), ImportWindowSize);

    JgBezeichnung_ = controls::makeField(content, {84, 44, 110, 22});
    JgBezeichnung_->setObjectName(QStringLiteral("JgBezeichnung"));
    importLabelNamed(controls::makeLabel(content, QStringLiteral("Jahrgang"), {20, 46, 62, 18}, {.colour = ImportRed}),
          QStringLiteral("StaticText1"));
    importLabelNamed(controls::makeLabel(content, QStringLiteral("Neigungskursfächer"), {20, 198, 220, 18},
                              {.colour = ImportNavy, .pointSize = 10, .bold = true, .underline = true}),
          QStringLiteral("StaticText10"));
    WP_ = new QPlainTextEdit(content);
    WP_->setObjectName(QStringLiteral("WP"));
    WP_->setGeometry(20, 220, 354, 116);
    // Read-only stops typing alone: Event_Open can still set the text, and the user can still
    // select and copy it.
    WP_->setReadOnly(true);
    WP_->setToolTip(QStringLiteral("Kürzel aller Fächer, die in dieser Klassenstufe unterrichtet werden."));

    // The index serves as the end of the object name and as the key in Blockung_. The constructor
    // connects each entry of that map, so a button made through this helper needs no connection of
    // its own, but it does need an index that is not yet taken.
    auto button = [this, content](int index, const QString &text, const QRect &geometry) {
        QPushButton *pushButton = controls::makePushButton(content, text, geometry);
        pushButton->setObjectName(QStringLiteral("Blockung%1").arg(index));
        Blockung_.insert(index, pushButton);
    };
    button(1, QStringLiteral("Wahl 1/2"), {402, 100, 95, 20});
    CheckBox_.insert(1, makeImportCheckBox(content, QStringLiteral("CheckBox1"), QStringLiteral(" Block 1"), {508, 92, 86, 18}));
    CheckBox_.insert(2, makeImportCheckBox(content, QStringLiteral("CheckBox2"), QStringLiteral(" Block 2"), {508, 112, 86, 18}));
    // Box 4 is created before box 3 and so comes first in the Tab order. Lookups go by the map key
    // and do not depend on this.
    CheckBox_.insert(4, makeImportCheckBox(content, QStringLiteral("CheckBox4"), QStringLiteral(" Block 2"), {508, 172, 86, 18}));
    CheckBox_.insert(3, makeImportCheckBox(content, QStringLiteral("CheckBox3"), QStringLiteral(" Block 1"), {508, 152, 86, 18}));
    button(2, QStringLiteral("Wahl 3/4"), {402, 160, 95, 20});
    // The index, not the place or the order of creation, tells Blockung_Action which button was
    // clicked, so these numbers must stay with their texts.
    button(4, QStringLiteral("Wahl A1"), {676, 92, 95, 20});
    button(5, QStringLiteral("Wahl A2"), {676, 118, 95, 20});
    button(3, QStringLiteral("Wahl 1-6"), {402, 240, 95, 20});

    JgBezeichnung1_ = controls::makeField(content, {652, 20, 118, 22});
    JgBezeichnung1_->setObjectName(QStringLiteral("JgBezeichnung1"));
    importLabelNamed(controls::makeLabel(content, QStringLiteral("Abweichende Bezeichnung des Jahrgangs in 'Morsand':"),
                              {402, 12, 244, 38},
                              {.colour = ImportRed, .pointSize = 11, .bold = true, .multiLine = true}),
          QStringLiteral("StaticText110"));
    importLabelNamed(controls::makeLabel(content, QStringLiteral("Bereich in 'Brenvik' aus dem importiert werden soll:"),
                              {402, 62, 372, 18}, {.colour = ImportBlue, .pointSize = 11, .bold = true}),
          QStringLiteral("StaticText181211"));
    // The six boxes fill two columns of three from top to bottom. Index 5, for example, gives
    // column 1 and row 1 and so the place 598, 240.
    for (int index = 1; index <= 6; ++index) {
        const int column = (index - 1) / 3;
        const int row = (index - 1) % 3;
        CheckBlock_.insert(index, makeImportCheckBox(content, QStringLiteral("CheckBlock%1").arg(index),
                                               QStringLiteral(" Block %1").arg(index),
                                               {508 + column * 90, 220 + row * 20, 86, 18}));
    }

    auto *separator = new QFrame(content);
    separator->setObjectName(QStringLiteral("Separator1"));
    separator->setFrameShape(QFrame::VLine);
    separator->setFrameShadow(QFrame::Sunken);
    separator->setGeometry(386, 8, 4, 346);

    JgBezeichnung2_ = controls::makeField(content, {254, 44, 100, 22});
    JgBezeichnung2_->setObjectName(QStringLiteral("JgBezeichnung2"));
    importLabelNamed(controls::makeLabel(content, QStringLiteral("Stufe"), {210, 46, 42, 18}, {.colour = ImportRed}),
          QStringLiteral("StaticText111"));
    importLabelNamed(controls::makeLabel(content, QStringLiteral("Import für:"), {20, 14, 120, 18}, {.colour = ImportBlue}),
          QStringLiteral("StaticText11"));

    // The frame is created before the note's label because both are children of the same widget:
    // made later, it would cover the text with its filled background.
    auto *note = new QFrame(content);
    note->setObjectName(QStringLiteral("Rectangle1"));
    note->setGeometry(20, 82, 354, 100);
    note->setFrameShape(QFrame::Box);
    // Without this the palette's window colour would not be painted and the parent's background
    // would show through.
    note->setAutoFillBackground(true);
    // This is a copy, so the new colour reaches the frame only through setPalette.
    QPalette palette = note->palette();
    palette.setColor(QPalette::Window, ImportNoteYellow);
    note->setPalette(palette);
    // The label lies inside the frame, 8 points from its sides and 6 from its top and bottom, so
    // the border stays visible.
    importLabelNamed(controls::makeLabel(content,
                              QStringLiteral("Bitte vor einer Datenübernahme die vorgesehenen Fächer für die "
                                             "Neigungskurse eintragen. Die Fächer können in 'Morsand' exportiert "
                                             "werden."),
                              {28, 88, 338, 88},
                              {.colour = ImportRed, .pointSize = 12, .bold = true, .alignment = Qt::AlignHCenter,
                               .multiLine = true, .shrinkToFit = true}),
          QStringLiteral("StaticText1101"));

    // Placed from the window size, 8 points from the right and the lower edge: 786 - 29 - 8 = 749
    // and 387 - 22 - 8 = 357.
    Ausgang11_ = controls::makePictureButton(content, icons::Exit1(),
                                             {ImportWindowSize.width() - 29 - 8, ImportWindowSize.height() - 22 - 8, 29, 22});
    Ausgang11_->setObjectName(QStringLiteral("Ausgang11"));
}
