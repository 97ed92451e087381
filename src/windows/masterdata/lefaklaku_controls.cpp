// Building the master-data window: its frame and its controls at the positions of its layout
// (window coordinates, also for the controls of the tabs). The controls of a tab lie on a
// page of their own above the tab panel, shown only while that tab is selected, so a control
// that the opening hides stays hidden whichever tab is shown.

#include "lefaklaku.h"

#include "widgets/auto_button.h"
#include "widgets/autolistbox.h"
#include "widgets/code_columns.h"
#include "widgets/control_builders.h"
#include "widgets/grid_lines.h"
#include "widgets/icons.h"
#include "windows/menu/fixed_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

using controls::LabelLook;

namespace {

// Each page gets this full size at position 0, 0, which is what lets the builders use window
// coordinates for controls on a page.
constexpr int ContentWidth = 877;
constexpr int ContentHeight = 598;

const QColor Red(0xFF, 0x00, 0x00);
const QColor Blue(0x00, 0x00, 0xFF);
const QColor NoteBlue(0x05, 0x11, 0xFF);
const QColor Green(0x00, 0x80, 0x40);
const QColor DarkGreen(0x00, 0x54, 0x00);
const QColor PaleYellow(0xFF, 0xFF, 0xBF);

// Designated initialisers: members not named keep the defaults of LabelLook, and those named must
// appear in the order in which the struct declares them.
const LabelLook RedLabel{.colour = Red};
const LabelLook BlueLabel{.colour = Blue};
const LabelLook Small11{.pointSize = 11};
// Used for the captions beside the delete buttons of teachers, classes and courses; they are
// narrow, so the text has to wrap.
const LabelLook RedNote{.colour = Red, .pointSize = 11, .alignment = Qt::AlignHCenter, .multiLine = true};

// Label n of the class grid lies at left 311 + 40 × (n mod 13); the boxes stand under their labels.
constexpr int GridColumns = 13;
// First index is the grid row, second the column. The distances are uneven, from 37 to 43, so the
// values cannot be replaced by a formula like the one for the labels.
constexpr int BoxLeft[2][GridColumns] = {{324, 365, 403, 444, 482, 524, 561, 604, 644, 684, 723, 762, 802},
                                         {322, 364, 405, 444, 482, 524, 563, 604, 644, 686, 723, 762, 802}};

// Takes the slot over both rows, 0 to 25: slots 0 to 10 are 30 wide, slot 15 is 27, and the
// remaining ones, 11 to 14 and 16 to 25, are 34.
int boxWidth(int slot)
{
    if (slot < 11)
        return 30;
    if (slot == 15)
        return 27;
    return 34;
}

// Common base of the four lists. The page becomes the parent and owns the list; the caller still
// has to register it with add(). `widths` may be shorter than `headings`, as for the classes and
// courses, where withCodeColumns() sizes columns afterwards.
Autolistbox *makeList(QWidget *page, const QRect &geometry, const QStringList &headings, const QList<int> &widths,
                      bool resizable, bool horizontalScrollBar)
{
    auto *list = new Autolistbox(page);
    list->setGeometry(geometry);
    // The column count comes from the headings, so a list whose first column carries only the
    // record number still needs an empty heading for it.
    list->setColumnCount(int(headings.size()));
    list->setHeadings(headings);
    list->setColumnWidths(widths);
    // The last column takes up the width that is left, so a width given for it would not hold.
    list->header()->setStretchLastSection(true);
    list->header()->setSectionResizeMode(resizable ? QHeaderView::Interactive : QHeaderView::Fixed);
    // Several rows can be chosen at once; KlasLoesch_Action() relies on this to delete more than
    // one class in a single step.
    list->setMultipleSelection(true);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setHorizontalScrollBarPolicy(horizontalScrollBar ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    list->setDragEnabled(false);
    // setItemDelegate() does not take ownership, so the list is passed as the delegate's parent
    // and deletes it along with itself.
    list->setItemDelegate(new GridLineDelegate(GridLineDelegate::Lines::DottedVertical, list));
    return list;
}

// Marks the heading of the column the list comes sorted by.
Autolistbox *sortedBy(Autolistbox *list, int column)
{
    // Returns the list after marking it, as withCodeColumns() does, so that the helpers can be
    // nested around makeList() in one expression.
    list->header()->setSortIndicatorShown(true);
    list->header()->setSortIndicator(column, Qt::AscendingOrder);
    return list;
}

// The list with its code columns sized from its font; the column `fill` takes the rest.
Autolistbox *withCodeColumns(Autolistbox *list, const QList<int> &codeColumns, int fill)
{
    controls::fitCodeColumns(*list, codeColumns, fill);
    return list;
}

// A list of codes and their names, sorted by the code in column 1: the code column sized from the
// font, the name column `nameWidth` wide, the last column taking the rest.
Autolistbox *makeCodeList(QWidget *page, const QRect &geometry, const QStringList &headings, int nameWidth,
                          bool horizontalScrollBar)
{
    // Runs from the inside out: build, mark the sorted column, then fit. Column 0 gets width 0 and
    // keeps the number out of sight, column 1 has -1 because its width follows from the font, and
    // column 3 is the filling one. Callers must therefore pass exactly four headings.
    return withCodeColumns(sortedBy(makeList(page, geometry, headings, {0, -1, nameWidth}, true, horizontalScrollBar), 1),
                           {1}, 3);
}

// A combo box selects its first row when rows are added to an empty one, so the order of `rows`
// also sets the starting choice: LehrerOrdnung begins with "Namen". With no rows, as for
// PopupWahl, nothing is selected.
QComboBox *makePopup(QWidget *page, const QStringList &rows, const QRect &geometry, int pointSize = 0)
{
    auto *popup = new QComboBox(page);
    controls::setTextSize(popup, pointSize);
    popup->addItems(rows);
    popup->setGeometry(geometry);
    return popup;
}

// A bevel button whose click opens its menu; the chosen row becomes its caption.
QToolButton *makeMenuButton(QWidget *page, const QRect &geometry)
{
    // The button takes no focus, so opening its menu leaves the focus in the field being edited;
    // in keeping with that, Fachart and Fachkurz1 are missing from the list in setTabOrder().
    auto *button = new QToolButton(page);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // setMenu() leaves ownership with the caller, so the button is made the menu's parent. The
    // menu starts without rows.
    button->setMenu(new QMenu(button));
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(geometry);
    return button;
}

// A print button: the print icon beside its caption, flush left; it takes no focus.
QPushButton *makePrintButton(QWidget *page, const QString &text, const QRect &geometry)
{
    QPushButton *button = controls::makePushButton(page, text, geometry);
    button->setIcon(QIcon(QPixmap::fromImage(icons::printMiniMini())));
    // Push buttons centre their content by default; the style sheet moves icon and caption to the
    // left, so they line up in the column of print buttons on the subjects tab.
    button->setStyleSheet(QStringLiteral("text-align: left; padding-left: 6px;"));
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// The starting state is part of the call, since it differs: the preview box and "Neigungskursfach"
// begin ticked, "Förderfach" and the class boxes do not.
QCheckBox *makeCheckBox(QWidget *page, const QString &text, const QRect &geometry, bool ticked)
{
    auto *box = new QCheckBox(text, page);
    box->setChecked(ticked);
    box->setGeometry(geometry);
    return box;
}

// The limit holds for typed and pasted text and also for setText(): a longer value is cut when it
// is shown, and reading the field then gives the shortened one.
QLineEdit *makeLimitedField(QWidget *page, const QRect &geometry, int maxLength)
{
    QLineEdit *field = controls::makeField(page, geometry);
    field->setMaxLength(maxLength);
    return field;
}

// A label for a value the user cannot edit. Disabling it only greys the text; text() still returns
// it, which KlasSpeichern_Action() uses to read the class number from KlasID.
QLabel *makeNumberLabel(QWidget *page, const QRect &geometry, const LabelLook &look = {})
{
    QLabel *label = controls::makeLabel(page, QString(), geometry, look);
    label->setEnabled(false);
    return label;
}

// Hands the button back, so the tooltip can be set inside an add() call.
QPushButton *withHelp(QPushButton *button, const QString &help)
{
    button->setToolTip(help);
    return button;
}

} // namespace

void LeFaKlaKu::Layout()
{
    content_ = setUpFixedWindow(this, QStringLiteral("Lehrer - Fächer - Klassen -  Kurse"), {ContentWidth, ContentHeight});
}

void LeFaKlaKu::CreateControls()
{
    // Created before the pages on purpose: Qt stacks later siblings above earlier ones, so the
    // pages come to lie over the panel.
    TabPanel1_ = add(QStringLiteral("TabPanel1"), new QTabWidget(content_));
    TabPanel1_->setGeometry(13, 14, 837, 509);
    // The panel gets an empty widget for each title, because it supplies just the tab bar and the
    // frame; the controls go on the pages below. The order of the titles has to match the Tab
    // enum.
    for (const char *title : {"Fachnamen", "Lehrer", "Klassen", "Kurse"})
        TabPanel1_->addTab(new QWidget, QString::fromUtf8(title));
    for (int tab = 0; tab < 4; ++tab) {
        pages_[tab] = new QWidget(content_);
        pages_[tab]->setGeometry(0, 0, ContentWidth, ContentHeight);
    }
    // The builders must all have run before the loop that sets the masks, since a mask is computed
    // from the children present at that moment.
    createSubjectsTab();
    createTeachersTab();
    createClassesTab();
    createCoursesTab();
    // childrenRegion() leaves out hidden children, and the mask is not updated later. A control
    // that is hidden, missing or moved elsewhere afterwards can end up outside the mask, where it
    // is neither drawn nor clickable, so hiding has to wait until this loop is done.
    for (int tab = 0; tab < 4; ++tab) {
        // The page takes the mouse only where its controls are, so the tab bar stays reachable.
        pages_[tab]->setMask(pages_[tab]->childrenRegion());
        // Sets the starting state: the first tab added is the current one, so the subjects page is
        // shown and the other three are hidden.
        pages_[tab]->setVisible(tab == TabPanel1_->currentIndex());
    }
    // These controls have content_ itself as parent and no page, so they stay in view whichever
    // tab is selected.
    createWindowLevel();
    // Comes last because it looks the controls up by name, including CheckPreviewL from the window
    // level.
    setTabOrder();
}

// The keyboard focus runs from the tab panel through the controls of each tab in the order of
// their layout (only the shown tab's controls take the focus), then to the window's preview box.
void LeFaKlaKu::setTabOrder()
{
    // A name here must be spelt exactly as in the add() call, array members with their brackets,
    // as in "CheckBox1(0)"; the compiler cannot notice a wrong one. Menu and print buttons are
    // left out, as they take no focus.
    QStringList names{QStringLiteral("TabPanel1")};
    names << QStringList{"FaecherList", "FachName", "FachKuerzel", "FachNeu", "FachZusatz", "FaecherOrdnung",
                         "Fachimport", "Fachexport", "Fach2", "aendern1", "FachOrt", "PopupWahl", "CheckBox1(0)",
                         "CheckBox1(1)", "PushButton4"};
    names << QStringList{"LehrerKuerzel", "LehrerAnrede", "LehrerTitel", "LehrerName", "LehrerVorname", "LehrerEinfuegen",
                         "LehrerList", "LehrerImport", "LehrerOrdnung", "LehrerAendern", "von", "nach", "Lehrerexport",
                         "PopCode"};
    names << QStringList{"KlassLibo", "KlasNam", "Tut1", "Tut1Lang", "KlasNeu", "PopupID", "klasse2", "klasse1",
                         "KlasPlus1", "KlLesen", "PushButton3"};
    names << QStringList{"KurseList", "KursNr", "KursLehrername", "KursLehrer", "KursNeu", "KursFach", "OrdnungKurs",
                         "Hjahr", "KursListe"};
    // Counts in either direction with both ends included: boxes(9, 12) appends 9, 10, 11, 12,
    // while boxes(23, 13) starts at 23 and goes down to 13. The comparison of first and last picks
    // both the end test and the step.
    const auto boxes = [&names](int first, int last) {
        for (int slot = first; first <= last ? slot <= last : slot >= last; slot += first <= last ? 1 : -1)
            names << arrayKey("Klass", slot);
    };
    // Together the four calls name each of the 26 boxes once: 0 to 8 here, then 9 to 12, 23 down
    // to 13, and 24 to 25.
    boxes(0, 8);
    names << QStringList{"PushButton1", "KlassSuch1", "FachOrt1", "KursZusatz", "KursEinrichten1", "KursEinrichten"};
    boxes(9, 12);
    boxes(23, 13);
    boxes(24, 25);
    names << QStringList{"KursTag", "Kurszeit", "Kursart", "CheckPreviewL"};
    // Each call puts the second widget directly behind the first, so the pairs have to be linked
    // from front to back; in another order, later calls would pull earlier links apart.
    for (qsizetype i = 1; i < names.size(); ++i)
        QWidget::setTabOrder(controls_.value(names.at(i - 1)), controls_.value(names.at(i)));
}

void LeFaKlaKu::createSubjectsTab()
{
    QWidget *p = pages_[SubjectsTab];
    // The name column is 119 wide within a list of 228; the code column is fitted to the font and
    // "Art" receives what remains.
    add(QStringLiteral("FaecherList"),
        makeCodeList(p, {33, 68, 228, 402},
                     {QString(), QStringLiteral("Kürzel"), QStringLiteral("Fachname"), QStringLiteral("Art")}, 119, false));
    // Built without rows; it has the same left edge and width as the list above it.
    add(QStringLiteral("PopupWahl"), makePopup(p, {}, {33, 479, 228, 20}));
    add(QStringLiteral("FachName"), controls::makeField(p, {403, 68, 349, 22}));
    add(arrayKey("st", 22), controls::makeLabel(p, QStringLiteral("Fachname"), {283, 68, 74, 20}, RedLabel));
    add(QStringLiteral("FachNummer"), makeNumberLabel(p, {742, 67, 66, 18}, Small11));
    add(arrayKey("st", 49), controls::makeLabel(p, QStringLiteral("Bei Forscherkursen muss der Fachname mit \"Fk:\" beginnen."),
                                                {404, 91, 318, 14}, {.pointSize = 11, .alignment = Qt::AlignHCenter, .shrinkToFit = true}));
    add(QStringLiteral("FachZusatz"), controls::makeField(p, {403, 109, 414, 22}));
    add(arrayKey("st", 23), controls::makeLabel(p, QStringLiteral("Zusatzinformation"), {283, 110, 121, 20}, BlueLabel));
    add(QStringLiteral("FachOrt"), controls::makeField(p, {403, 133, 414, 22}));
    add(arrayKey("st", 25), controls::makeLabel(p, QStringLiteral("Ort"), {283, 134, 74, 20}, BlueLabel));
    add(QStringLiteral("StaticText72"),
        controls::makeLabel(p, QStringLiteral("Ort und Zusatz wird beim Einrichten der Kurse in 'Kurse einrichten' für alle "
                                              "Kurse des Faches übernommen."),
                            {403, 157, 414, 31}, {.colour = NoteBlue, .pointSize = 11, .multiLine = true}));
    add(arrayKey("st", 24), controls::makeLabel(p, QStringLiteral("Fachkürzel"), {283, 193, 74, 20}, RedLabel));
    // Four characters at most, enforced by the field itself, so the code that saves the subject
    // never reads a longer one from it.
    add(QStringLiteral("FachKuerzel"), makeLimitedField(p, {404, 192, 47, 22}, 4));
    add(QStringLiteral("aendern1"), controls::makePushButton(p, QStringLiteral("Fachkürzel ändern"), {466, 192, 123, 20}, 11));
    add(QStringLiteral("StaticText14"), controls::makeLabel(p, QStringLiteral("-->"), {592, 190, 27, 20}));
    add(QStringLiteral("Fach2"), makeLimitedField(p, {623, 191, 41, 22}, 3));
    add(QStringLiteral("FachNeu"), controls::makePushButton(p, QStringLiteral("neues Fach"), {690, 191, 105, 20}));
    add(QStringLiteral("StaticText721"),
        controls::makeLabel(p, QStringLiteral("Benutzen Sie für Förderkurse das in 'Lomar' übliche Fachkürzel. Sie können dazu "
                                              "dann einen abweichenden Fachnamen verwenden."),
                            {405, 210, 391, 31},
                            {.colour = Red, .pointSize = 11, .bold = true, .multiLine = true, .shrinkToFit = true}));
    add(arrayKey("st", 47), controls::makeLabel(p, QStringLiteral("Fachart"), {283, 250, 74, 20}, RedLabel));
    add(QStringLiteral("Fachart"), makeMenuButton(p, {404, 250, 252, 22}));
    add(QStringLiteral("StaticText1011"),
        controls::makeLabel(p, QStringLiteral("Fach speichern"), {719, 246, 58, 30},
                            {.colour = Green, .pointSize = 11, .alignment = Qt::AlignRight, .multiLine = true}));
    add(QStringLiteral("FachSpeichern"), controls::makePictureButton(p, icons::DataIn(), {789, 246, 26, 26}));

    // Must be created before the label, the button and the word that stand on it: they are
    // siblings on the page, and a frame created after them would cover them with its filled
    // background.
    auto *rectangle = add(QStringLiteral("Rectangle1"), new QFrame(p));
    rectangle->setGeometry(302, 279, 461, 78);
    rectangle->setFrameShape(QFrame::Box);
    rectangle->setLineWidth(1);
    // Without this a plain child widget does not paint its palette's background and the yellow
    // would not appear.
    rectangle->setAutoFillBackground(true);
    // palette() gives a copy, so the changes take effect only with setPalette(). Window colours
    // the area, WindowText the line of the box.
    QPalette palette = rectangle->palette();
    palette.setColor(QPalette::Window, PaleYellow);
    palette.setColor(QPalette::WindowText, Qt::black);
    rectangle->setPalette(palette);
    add(arrayKey("st", 42), controls::makeLabel(p, QStringLiteral("Ausgewählte\nNeigungskurs-\nfächer "), {316, 291, 101, 50},
                                                {.colour = Red, .multiLine = true}));
    // add() returns the button with its own type, which allows the focus policy to be set in the
    // same statement.
    add(QStringLiteral("BevelButton1"),
        controls::makePushButton(p, QStringLiteral("--> in die Jahrgangskürzelliste"), {429, 304, 230, 22}))
        ->setFocusPolicy(Qt::NoFocus);
    add(arrayKey("st", 46), controls::makeLabel(p, QStringLiteral("einfügen."), {679, 306, 74, 20}, RedLabel));

    add(QStringLiteral("Dru1"), makePrintButton(p, QStringLiteral(" Kürzelliste"), {302, 365, 185, 24}));
    add(QStringLiteral("Dru11"), makePrintButton(p, QStringLiteral(" Fächer des Jahrgangs"), {302, 397, 185, 24}));
    add(QStringLiteral("Dru12"), makePrintButton(p, QStringLiteral(" alle Fächer"), {302, 433, 185, 24}));
    add(arrayKey("st", 26), controls::makeLabel(p, QStringLiteral("geordnet nach"), {345, 460, 100, 16},
                                                {.colour = QColor(0x00, 0x40, 0x80), .pointSize = 10,
                                                 .alignment = Qt::AlignHCenter}));
    // The rows name the possible orders and stand under the label "geordnet nach"; "Fachname" is
    // selected at the start.
    add(QStringLiteral("FaecherOrdnung"),
        makePopup(p, {QStringLiteral("Fachname"), QStringLiteral("Fachkürzel"), QStringLiteral("Bereichen")},
                  {303, 479, 185, 20}));
    add(QStringLiteral("Fachimport"), controls::makePushButton(p, QStringLiteral("Fächer importieren"), {517, 365, 197, 20}));
    add(arrayKey("st", 48), controls::makeLabel(p, QStringLiteral("Kennzeich-\nnung als:"), {517, 399, 63, 33},
                                                {.colour = Red, .pointSize = 11, .multiLine = true}));
    // Two separate check boxes under one caption: index 0 starts ticked, index 1 does not. The
    // indexes are those the CheckBox1() accessor expects.
    add(arrayKey("CheckBox1", 0), makeCheckBox(p, QStringLiteral("Neigungskursfach"), {582, 392, 151, 20}, true));
    add(arrayKey("CheckBox1", 1), makeCheckBox(p, QStringLiteral("Förderfach"), {582, 414, 117, 20}, false));
    add(QStringLiteral("Fachexport"), controls::makePushButton(p, QStringLiteral("Fächer exportieren"), {517, 436, 197, 20}));
    add(QStringLiteral("StaticText10111"),
        controls::makeLabel(p, QStringLiteral("Identische Kürzel"), {517, 479, 101, 24},
                            {.colour = Green, .pointSize = 11, .bold = true, .alignment = Qt::AlignRight, .shrinkToFit = true}));
    add(QStringLiteral("PushButton4"), controls::makePushButton(p, QStringLiteral("löschen"), {630, 480, 80, 20}));
    add(QStringLiteral("FachLoeschen"), controls::makePictureButton(p, icons::DataDel(), {761, 473, 26, 26}));
    add(QStringLiteral("StaticText9"), controls::makeLabel(p, QStringLiteral("Fach\nlöschen"), {790, 473, 50, 30},
                                                           {.colour = Red, .pointSize = 11, .multiLine = true}));
}

void LeFaKlaKu::createTeachersTab()
{
    QWidget *p = pages_[TeachersTab];
    // Unlike the subject list, this one may scroll sideways, so columns that the user widens
    // beyond the 268 of the list stay reachable.
    add(QStringLiteral("LehrerList"),
        makeCodeList(p, {36, 53, 268, 423},
                     {QString(), QStringLiteral("Kürzel"), QStringLiteral(" Name"), QStringLiteral("Vorname")}, 120, true));
    add(arrayKey("st", 27), controls::makeLabel(p, QStringLiteral("Lehrerkürzel"), {339, 68, 100, 20}, RedLabel));
    add(arrayKey("st", 28), controls::makeLabel(p, QStringLiteral("Anrede"), {339, 96, 100, 20}, RedLabel));
    add(arrayKey("st", 29), controls::makeLabel(p, QStringLiteral("Titel"), {339, 125, 100, 20}, BlueLabel));
    add(arrayKey("st", 30), controls::makeLabel(p, QStringLiteral("Name"), {339, 152, 100, 20}, RedLabel));
    add(arrayKey("st", 31), controls::makeLabel(p, QStringLiteral("Vorname"), {339, 181, 100, 20}, BlueLabel));
    add(QStringLiteral("LehrerKuerzel"), controls::makeField(p, {461, 67, 42, 22}));
    add(QStringLiteral("LehrerAnrede"), controls::makeField(p, {461, 95, 80, 22}));
    add(QStringLiteral("LehrerTitel"), controls::makeField(p, {461, 123, 42, 22}));
    add(QStringLiteral("LehrerName"), controls::makeField(p, {461, 150, 208, 22}));
    add(QStringLiteral("LehrerVorname"), controls::makeField(p, {461, 180, 207, 22}));
    add(QStringLiteral("LehrerNummer"), makeNumberLabel(p, {775, 67, 47, 20}));
    add(QStringLiteral("StaticText1012"),
        controls::makeLabel(p, QStringLiteral("Wenn die Kursleitung in den Ausdrucken nur mit Vorname und Name erscheinen "
                                              "soll, dann muss die Anrede leer bleiben."),
                            {552, 88, 239, 40},
                            {.colour = NoteBlue, .pointSize = 11, .alignment = Qt::AlignHCenter, .multiLine = true}));
    add(QStringLiteral("LehrerEinfuegen"), controls::makePushButton(p, QStringLiteral("neuer Lehrer"), {681, 180, 141, 20}));
    add(QStringLiteral("LehrerLoeschen"), controls::makePictureButton(p, icons::DataDel(), {355, 227, 26, 26}));
    add(QStringLiteral("StaticText10"), controls::makeLabel(p, QStringLiteral("Lehrer löschen"), {381, 227, 71, 30}, RedNote));
    add(QStringLiteral("StaticText101"),
        controls::makeLabel(p, QStringLiteral("Lehrer speichern"), {693, 227, 71, 30},
                            {.colour = Green, .pointSize = 11, .bold = true, .alignment = Qt::AlignHCenter, .multiLine = true}));
    add(QStringLiteral("LehrerSpeichern"), controls::makePictureButton(p, icons::DataIn(), {775, 227, 26, 26}));
    // This row forms one unit: the button, then "von" for the present abbreviation and "nach" for
    // the new one. Both names are lower case, and the lookup distinguishes case.
    add(QStringLiteral("LehrerAendern"), controls::makePushButton(p, QStringLiteral("Kürzel ändern"), {324, 296, 141, 20}));
    add(arrayKey("st", 32), controls::makeLabel(p, QStringLiteral("von"), {504, 295, 27, 20}));
    add(QStringLiteral("von"), controls::makeField(p, {539, 294, 42, 22}));
    add(arrayKey("st", 33), controls::makeLabel(p, QStringLiteral("in"), {586, 296, 37, 20}, {.alignment = Qt::AlignHCenter}));
    add(QStringLiteral("nach"), controls::makeField(p, {626, 294, 42, 22}));
    add(QStringLiteral("StaticText11"), controls::makeLabel(p, QStringLiteral("Lehrerdaten"), {570, 370, 76, 16},
                                                            {.colour = Blue, .pointSize = 11, .alignment = Qt::AlignHCenter}));
    add(QStringLiteral("LehrerImport"), controls::makePushButton(p, QStringLiteral("Importieren"), {550, 394, 119, 20}));
    add(QStringLiteral("StaticText3"), controls::makeLabel(p, QStringLiteral("Cod.:"), {550, 424, 38, 15},
                                                           {.colour = QColor(0x00, 0x80, 0x80), .pointSize = 11, .bold = true}));
    // The encodings for the teacher data, placed between the import and export buttons; "UTF-8" is
    // selected at the start.
    add(QStringLiteral("PopCode"),
        makePopup(p, {QStringLiteral("UTF-8"), QStringLiteral("WindowsLatin2"), QStringLiteral("ANSI")}, {589, 422, 80, 20}, 11));
    add(QStringLiteral("Lehrerexport"), controls::makePushButton(p, QStringLiteral("Exportieren"), {550, 456, 119, 20}));
    add(QStringLiteral("Dru131"), makePrintButton(p, QStringLiteral(" Lehrer drucken"), {324, 411, 141, 24}));
    add(arrayKey("st", 34), controls::makeLabel(p, QStringLiteral("geordnet nach:"), {355, 440, 84, 13},
                                                {.pointSize = 9, .alignment = Qt::AlignHCenter}));
    add(QStringLiteral("LehrerOrdnung"),
        makePopup(p, {QStringLiteral("Namen"), QStringLiteral("Lehrerkürzel"), QStringLiteral("Kürzel ohne Namen")},
                  {324, 456, 141, 20}));
}

void LeFaKlaKu::createClassesTab()
{
    QWidget *p = pages_[ClassesTab];
    // Built from makeList() directly, because this list has three columns and no sort mark: the
    // tutor column 2 is fitted to its codes and the class column 1 takes the rest. The user cannot
    // resize the columns.
    add(QStringLiteral("KlassLibo"),
        withCodeColumns(makeList(p, {39, 73, 171, 415}, {QString(), QStringLiteral("Klassen"), QStringLiteral("Tutoren")},
                                 {0}, false, false),
                        {2}, 1));
    add(QStringLiteral("Jga"), controls::makeLabel(p, QStringLiteral("Jahrgang "), {229, 73, 232, 20}));
    // Empty until KlassLibo_Change() writes the number of the selected class into it.
    add(QStringLiteral("KlasID"), makeNumberLabel(p, {475, 73, 86, 20}, {.alignment = Qt::AlignRight}));
    add(arrayKey("st", 14), controls::makeLabel(p, QStringLiteral("Klasse"), {228, 107, 56, 20}, RedLabel));
    add(QStringLiteral("KlasNam"), controls::makeField(p, {296, 106, 67, 22}));
    add(arrayKey("st", 36), controls::makeLabel(p, QStringLiteral("Ordnungsbuchstabe:"), {375, 107, 121, 20},
                                                {.colour = Red, .pointSize = 11, .alignment = Qt::AlignRight}));
    // The empty row comes first, so a letter's row is its place in the alphabet: "a" is row 1, "z"
    // row 26, 27 rows in all. LetterRows in lefaklaku_classes.cpp holds the same count and has to
    // change together with this list.
    QStringList letters{QString()};
    for (char letter = 'a'; letter <= 'z'; ++letter)
        letters << QString(QLatin1Char(letter));
    add(QStringLiteral("PopupID"), makePopup(p, letters, {508, 106, 53, 20}));
    add(arrayKey("st", 16), controls::makeLabel(p, QStringLiteral("Tutor 1"), {228, 147, 56, 20}));
    // Tut1 holds the tutor entry that is saved with the class; Tut1Lang beside it receives the
    // name looked up for that entry.
    add(QStringLiteral("Tut1"), controls::makeField(p, {296, 146, 67, 22}));
    add(QStringLiteral("Tut1Lang"), controls::makeField(p, {369, 146, 206, 22}));
    add(arrayKey("st", 37),
        controls::makeLabel(p, QStringLiteral("Die Ordnungsbuchstaben aller Klassen müssen mit 'a' beginnend eine "
                                              "fortlaufende Folge bilden."),
                            {595, 97, 207, 40}, {.colour = Red, .pointSize = 11, .multiLine = true}));
    add(arrayKey("st", 41), controls::makeLabel(p, QStringLiteral("Ordnungsbuchstaben fortlaufend eintragen"),
                                                {595, 146, 122, 34}, {.colour = NoteBlue, .pointSize = 11, .multiLine = true}));
    add(QStringLiteral("PushButton3"), controls::makePushButton(p, QStringLiteral("Eintragen"), {724, 151, 85, 20}));
    add(QStringLiteral("KlasSpeichern"), controls::makePictureButton(p, icons::DataIn(), {758, 217, 26, 26}));
    add(QStringLiteral("KlasNeu"), controls::makePushButton(p, QStringLiteral("neue Klasse"), {595, 223, 120, 20}));
    add(QStringLiteral("StaticText81"),
        controls::makeLabel(p, QStringLiteral("Daten der Klasse\nspeichern"), {724, 242, 99, 30},
                            {.colour = DarkGreen, .pointSize = 11, .alignment = Qt::AlignHCenter, .multiLine = true}));
    add(QStringLiteral("StaticText13"),
        controls::makeLabel(p, QStringLiteral("Klassenbezeichnung ändern:"), {228, 283, 183, 20},
                            {.colour = Blue, .pointSize = 12, .bold = true, .underline = true, .shrinkToFit = true}));
    add(arrayKey("st", 44), controls::makeLabel(p, QStringLiteral("Klasse"), {231, 308, 45, 20}));
    // The arrow label between the two fields shows the direction: klasse1 is replaced by klasse2.
    add(QStringLiteral("klasse1"), controls::makeField(p, {288, 307, 44, 22}));
    add(QStringLiteral("StaticText4"), controls::makeLabel(p, QStringLiteral("-->"), {336, 308, 27, 20}));
    add(QStringLiteral("klasse2"), controls::makeField(p, {363, 307, 41, 22}));
    add(QStringLiteral("StaticText5"), controls::makeLabel(p, QStringLiteral("Bei den Schülern die Klasse ändern"),
                                                           {231, 336, 134, 35},
                                                           {.colour = Blue, .alignment = Qt::AlignHCenter, .multiLine = true}));
    add(QStringLiteral("aendern"), controls::makePictureButton(p, icons::DataIn(), {375, 341, 26, 26}));
    add(arrayKey("st", 20), controls::makeLabel(p, QStringLiteral("Klassen aus den Schülerdaten"), {518, 284, 169, 18},
                                                {.colour = Red, .pointSize = 11, .bold = true, .alignment = Qt::AlignRight, .shrinkToFit = true}));
    add(QStringLiteral("KlLesen"), controls::makePushButton(p, QStringLiteral("lesen"), {508, 309, 189, 20}));
    add(arrayKey("st", 21),
        controls::makeLabel(p, QStringLiteral("Für alle Klassen und Schüler die Klassenstufe erhöhen:"), {508, 424, 189, 29},
                            {.colour = Red, .pointSize = 11, .bold = true, .alignment = Qt::AlignHCenter, .multiLine = true}));
    auto *newYear = add(QStringLiteral("KlasPlus1"), controls::makePushButton(p, QStringLiteral("neues Schuljahr"), {508, 461, 189, 20}));
    // font() returns a copy, so the bold copy has to be set back; this way the size chosen by
    // makePushButton() is kept.
    QFont bold = newYear->font();
    bold.setBold(true);
    newYear->setFont(bold);
    add(QStringLiteral("KlasLoesch"), controls::makePictureButton(p, icons::DataDel(), {243, 424, 26, 26}));
    add(QStringLiteral("StaticText8"), controls::makeLabel(p, QStringLiteral("Klasse\nlöschen"), {231, 458, 53, 30}, RedNote));
}

void LeFaKlaKu::createCoursesTab()
{
    QWidget *p = pages_[CoursesTab];
    // Widths are given for the first two columns alone: 0 for the number and 40 for the subject
    // code. The teacher column 3 is fitted to its codes and the course name in column 2 takes the
    // rest.
    add(QStringLiteral("KurseList"),
        withCodeColumns(makeList(p, {29, 67, 261, 434},
                                 {QString(), QStringLiteral("Kürz."), QStringLiteral("Kursbezeichnung"),
                                  QStringLiteral(" Lehrer")},
                                 {0, 40}, true, false),
                        {3}, 2));
    // makeNumberLabel() leaves the text empty, so the starting text is set separately on the
    // pointer that add() returns.
    auto *yearGroup = add(QStringLiteral("KursJahrgang"), makeNumberLabel(p, {311, 67, 90, 20}, RedLabel));
    yearGroup->setText(QStringLiteral("Jahrgng"));
    add(QStringLiteral("Hjahr"), controls::makeField(p, {406, 67, 20, 22}, Qt::black, true));
    add(arrayKey("st", 2), controls::makeLabel(p, QStringLiteral(". Halbjahr"), {435, 69, 62, 20}, RedLabel));
    add(arrayKey("st", 4), controls::makeLabel(p, QStringLiteral("Fachkürzel"), {311, 94, 87, 20}, RedLabel));
    // Just 46 wide, enough for a subject code; KursFach to its right has the room for a full name.
    add(QStringLiteral("Fachkurz1"), makeMenuButton(p, {406, 93, 46, 22}));
    add(QStringLiteral("KursFach"), controls::makeField(p, {454, 93, 303, 22}, Qt::black, true));
    add(QStringLiteral("KursNr"), controls::makeField(p, {762, 93, 45, 22}))
        ->setToolTip(QStringLiteral("Nummer/ Buchstaben in der Reihe gleicher Kurse des Faches"));
    add(arrayKey("st", 6), controls::makeLabel(p, QStringLiteral("Kurslehrer"), {311, 118, 79, 20}, BlueLabel));
    add(QStringLiteral("KursLehrer"), controls::makeField(p, {406, 117, 45, 22}));
    add(QStringLiteral("KursLehrername"), controls::makeField(p, {454, 117, 232, 22}, Qt::black, true));
    add(arrayKey("st", 5), controls::makeLabel(p, QStringLiteral("Kursnr."), {769, 119, 38, 20}, {.colour = Blue, .pointSize = 11}));
    add(arrayKey("st", 7), controls::makeLabel(p, QStringLiteral("Kursart"), {311, 142, 79, 20}, BlueLabel));
    add(QStringLiteral("Kursart"), controls::makeField(p, {406, 141, 121, 22}));
    add(QStringLiteral("KursNummer"), makeNumberLabel(p, {698, 145, 55, 20}, {.alignment = Qt::AlignRight}));
    add(arrayKey("st", 35), controls::makeLabel(p, QStringLiteral("Ort"), {311, 167, 74, 20}, BlueLabel));
    add(QStringLiteral("FachOrt1"), controls::makeField(p, {406, 165, 401, 22}));
    add(arrayKey("st", 43), controls::makeLabel(p, QStringLiteral("Tag"), {310, 192, 74, 20}, BlueLabel));
    add(QStringLiteral("KursTag"), controls::makeField(p, {406, 190, 46, 22}));
    add(arrayKey("st", 45), controls::makeLabel(p, QStringLiteral("Zeit (Beginn)"), {461, 192, 87, 20}, BlueLabel));
    // Two digits, a fixed dot, two digits, with "_" shown for open places, as in "08.15". text()
    // drops the blanks but keeps the dot, so an untouched field reads as "." and not as an empty
    // string.
    add(QStringLiteral("Kurszeit"), controls::makeField(p, {554, 190, 68, 22}))->setInputMask(QStringLiteral("99\\.99;_"));
    add(arrayKey("st", 38), controls::makeLabel(p, QStringLiteral("Zusatz"), {311, 217, 74, 20}, BlueLabel));
    add(QStringLiteral("KursZusatz"), controls::makeField(p, {406, 216, 401, 22}));
    add(QStringLiteral("Kursloeschen"), controls::makePictureButton(p, icons::DataDel(), {319, 248, 26, 26}));
    add(QStringLiteral("StaticText7"), controls::makeLabel(p, QStringLiteral("Kurs löschen"), {349, 248, 60, 30}, RedNote));
    auto *newCourse = add(QStringLiteral("KursNeu"), controls::makePushButton(p, QStringLiteral("neuer Kurs"), {568, 252, 118, 20}));
    QFont bold = newCourse->font();
    bold.setBold(true);
    newCourse->setFont(bold);
    add(QStringLiteral("KursSpeichern"), controls::makePictureButton(p, icons::DataIn(), {726, 252, 26, 26}));
    add(QStringLiteral("StaticText71"),
        controls::makeLabel(p, QStringLiteral("Kurs sichern"), {754, 250, 53, 37},
                            {.colour = DarkGreen, .pointSize = 11, .bold = true, .alignment = Qt::AlignHCenter, .multiLine = true}));
    add(arrayKey("st", 9), controls::makeLabel(p, QStringLiteral("Schüler aus Klasse"), {311, 287, 108, 18},
                                               {.colour = Blue, .pointSize = 11, .underline = true}));
    add(QStringLiteral("PushButton1"), controls::makePushButton(p, QStringLiteral("alle"), {444, 287, 38, 18}, 11));
    // Has to run within this builder so that the grid is on the page before CreateControls()
    // computes the page's mask.
    createClassGrid();
    add(QStringLiteral("Dru1321"), makePrintButton(p, QStringLiteral(" Kurse drucken"), {325, 409, 145, 24}));
    add(arrayKey("st", 12), controls::makeLabel(p, QStringLiteral("geordnet nach"), {362, 439, 80, 13},
                                                {.colour = QColor(0x00, 0x00, 0x80), .pointSize = 10,
                                                 .alignment = Qt::AlignHCenter}));
    add(QStringLiteral("OrdnungKurs"),
        makePopup(p, {QStringLiteral("Fachkürzel"), QStringLiteral("Lehrerkürzel")}, {325, 455, 145, 20}));
    add(QStringLiteral("KursListe"), controls::makePushButton(p, QStringLiteral("Schüler im Kurs"), {324, 483, 147, 20}));
    add(arrayKey("st", 39), controls::makeLabel(p, QStringLiteral("Für 2. Halbjahr:\nKurse übertragen"), {520, 412, 116, 36},
                                                {.colour = QColor(0x91, 0x04, 0x01), .alignment = Qt::AlignHCenter,
                                                 .multiLine = true}));
    // The two transfer buttons differ in their reach: this one stands for all courses and the next
    // half-year, the one below it for the chosen courses and the half-year given.
    add(QStringLiteral("KursEinrichten"),
        withHelp(controls::makePushButton(p, QStringLiteral("alle Kurse"), {508, 454, 138, 20}, 12),
                 QStringLiteral("Überträgt die Kurse und die Schüler in den Kursen in das nächste Halbjahr.")));
    add(QStringLiteral("KursEinrichten1"),
        withHelp(controls::makePushButton(p, QStringLiteral("ausgewählte Kurse"), {508, 483, 138, 20}, 12),
                 QStringLiteral("Überträgt die Kurse und die Schüler in den Kursen in das angegebene Halbjahr.")));
    add(arrayKey("st", 11), controls::makeLabel(p, QStringLiteral("Für alle Kurse:"), {703, 434, 87, 20},
                                                {.colour = Blue, .pointSize = 11, .bold = true}));
    add(arrayKey("st", 40), controls::makeLabel(p, QStringLiteral("zugehörige Klassen"), {686, 459, 121, 14},
                                                {.pointSize = 11, .alignment = Qt::AlignHCenter}));
    add(QStringLiteral("KlassSuch1"),
        withHelp(controls::makePushButton(p, QStringLiteral("suchen"), {686, 481, 121, 20}),
                 QStringLiteral("Trägt die beteiligten Klassen bei allen Kursen ein.")));
}

void LeFaKlaKu::createClassGrid()
{
    QWidget *p = pages_[CoursesTab];
    // 2 × 13 = 26 slots, numbered row by row, so slots 0 to 12 form the upper row and 13 to 25 the
    // lower one.
    for (int slot = 0; slot < 2 * GridColumns; ++slot) {
        // Slot 15 gives row 1, column 2: its label lies at left 311 + 80 = 391 and top 356, its
        // box at left 405 and top 377 with a width of 27.
        const int row = slot / GridColumns;
        // The column also picks the placeholder letter, which starts again after seven: column 6
        // shows "7g", column 7 again "7a".
        const int column = slot % GridColumns;
        // Placeholders until the opening writes the year group's class names.
        const QString placeholder = QStringLiteral("7") + QChar(u'a' + column % 7);
        add(arrayKey("Klass1", slot),
            controls::makeLabel(p, placeholder, {311 + 40 * column, row == 0 ? 309 : 356, 40, 20},
                                {.pointSize = 11, .alignment = Qt::AlignHCenter}));
        // The box has no text of its own; its caption is the Klass1 label of the same slot, so
        // code that hides or renames a slot has to treat both.
        add(arrayKey("Klass", slot),
            makeCheckBox(p, QString(), {BoxLeft[row][column], row == 0 ? 329 : 377, boxWidth(slot), 20}, false));
    }
}

void LeFaKlaKu::createWindowLevel()
{
    // Ticked at the start. Like the two picture buttons beside it, it lies below the tab panel,
    // which ends at 14 + 509 = 523.
    add(QStringLiteral("CheckPreviewL"), makeCheckBox(content_, QString(), {376, 551, 15, 20}, true));
    add(QStringLiteral("AutoButton1"), controls::makePictureButton(content_, icons::Shared1(), {406, 551, 18, 18}));
    add(QStringLiteral("Ausgang11"), controls::makePictureButton(content_, icons::Exit1(), {821, 551, 29, 22}));
}
