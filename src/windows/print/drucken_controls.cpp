// Building the print window: its frame and the controls of its two pages at the positions of
// their layout (window coordinates, also for controls on a page, in the group box or on a
// rectangle). A control of a page lies on the window above the tab panel and is shown only
// while its page is selected; one inside a container is its child.

#include "drucken.h"

#include "widgets/auto_button.h"
#include "widgets/autolistbox.h"
#include "widgets/control_builders.h"
#include "widgets/icons.h"
#include "widgets/select_cell_list_box.h"
#include "windows/menu/fixed_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QIcon>
#include <QPixmap>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// Builds the window from a table instead of separate code for each control. controlEntries()
// collects the entries and sorts them by creation number, makeControl() turns one entry into a
// bare widget, and CreateControls() adds its name, element index, tooltip, radio group and page.
// The other methods later find the controls by these names and indexes, so a changed name or index
// in the table must be changed there too. Layout() has to run before CreateControls(), because it
// supplies the content widget on which the controls are placed.
constexpr int ContentWidth = 1014;
// Entries outside this size would be cut off. The lowest labels end at 547 + 14 = 561, ten pixels
// above the edge.
constexpr int ContentHeight = 571;

// PushButton and BevelButton both become a QPushButton, but only the second can carry an icon;
// Popup and Combo both become a QComboBox, but only the second is editable. A new kind needs its
// own branch in makeControl(), since CreateControls() uses the result without a null check.
enum class ControlKind { Label, Radio, Check, Field, TextArea, Popup, Combo, PushButton, BevelButton, GroupBox, Rectangle, Separator,
                  Picture, List, Grid };

// Bit flags, joined with |: Underline | RightAligned is 2 + 16 = 18. The flags for type and
// alignment are read for labels only, Initially for radio buttons and check boxes, and SpacingTag
// for every kind.
enum Style : unsigned {
    Bold = 1,
    Underline = 2,
    MultiLine = 4,
    Centred = 8,
    RightAligned = 16,
    SpacingTag = 32,   // the line-spacing help tag
    Initially = 64,    // checked or selected
};

// Filled by position in the tables below, so a new field belongs at the end with a default value;
// anywhere else it would shift the values of the existing entries.
struct ControlEntry {
    // Sets the order of building, not the order in the table. Numbers must be unique, because
    // std::sort promises no order among equal ones, and a container needs a lower number than its
    // children: GroupBox1 has 52, its boxes 53 to 56.
    int no;          // creation number
    ControlKind kind;
    // Elements of an array share one name and differ only in their index.
    const char *name;
    int index;       // element index, -1 for a single control
    // The value 0 also occurs: such a control lies on the window itself and stays out of the page
    // lists, so changing the page does not touch it.
    int page;        // 1 or 2
    QString text;    // caption, label text or items separated by "|"
    QRect geometry;  // window coordinates
    // Labels receive it through their look, other kinds through setTextSize() in CreateControls().
    int size = 0;    // text size, 0 for the system's
    unsigned style = 0;
    QRgb colour = 0;            // text colour, or a rectangle's fill
    // Must name a control that has already been built when this entry's turn comes. The geometry
    // stays in window coordinates even then and is converted later.
    const char *container = nullptr;
    // A function instead of a finished image, so the picture is made only when its control is
    // built. Picture entries must set it; for a bevel button it may stay null.
    QImage (*icon)() = nullptr;   // picture buttons and bevel buttons with an icon
    QString tooltip = QString();
};

// Used on both pages: SpacingTag marks the spacing fields ZA and ZA1 and labels that go with them.
const QString SpacingHelp = QStringLiteral("Zeilenabstand: \n0   = entsprechend der Zeichensatzgröße,\n24 = Zeilenabstand im Kursheft");

// Builds a new list on each call. The blocks may stand in any order here, because the sort at the
// end decides the sequence.
QList<ControlEntry> controlEntries()
{
    using K = ControlKind;
    // The index is the number other methods use, not a position: Wahl has no element 1, and Check
    // runs from 1 to 4. Item texts of popups are data as well: OrdnLehrer is compared with
    // "Klassen", spalten with "1" and "2", and zeichen and spalten11 are read as numbers. Changing
    // such a text changes what those methods do.
    QList<ControlEntry> specs = {
        // Page 1: the printout, its order and line spacing, the classes and the end text.
        {5, K::Label, "st", 0, 1, "Kurse", {548, 65, 100, 20}, 0, Underline, 0x0000FF},
        {2, K::Radio, "Wahl", 0, 1, "Teilnehmerliste", {548, 90, 126, 20}},
        {57, K::Radio, "Wahl", 3, 1, "Telefonkette", {549, 115, 107, 20}},
        {61, K::Check, "CheckTel", -1, 1, "+ Tel.nr", {659, 116, 75, 20}, 11},
        {3, K::Radio, "Wahl", 2, 1, "Kursnamensliste", {549, 141, 173, 20}},
        {4, K::Radio, "Wahl", 4, 1, "Übersicht: Kurse-Schüler", {549, 166, 181, 20}},
        {8, K::Label, "st", 7, 1, "Übersicht", {268, 66, 100, 20}, 0, Underline, 0x800000},
        {9, K::Radio, "Wahl", 5, 1, "Klassen - Kurslehrer", {259, 91, 225, 20}},
        {14, K::Radio, "Wahl", 6, 1, "Kurse - Schülerzahlen", {259, 115, 164, 20}},
        {7, K::Label, "st", 5, 1, "geordnet nach", {543, 192, 86, 18}, 11, RightAligned, 0x0511FF},
        {6, K::Popup, "OrdnLehrer", -1, 1, "Klassen|Auswahl|Fächern|Lehrern", {640, 192, 113, 20}},
        {11, K::Label, "st", 3, 1, "Zeil.abst.", {684, 94, 44, 15}, 10, SpacingTag, 0x0000FF},
        {10, K::Field, "ZA", -1, 1, "", {745, 89, 27, 22}, 0, SpacingTag, 0x0000FF},
        {84, K::Label, "st", 6, 1, "Klassen", {250, 254, 52, 20}, 12, Underline | RightAligned, 0x0511FF},
        {89, K::PushButton, "PushButton1", -1, 1, "alle", {318, 256, 38, 18}, 11},
        {13, K::Label, "st", 9, 1, "Zusätzlicher Endtext:", {219, 388, 137, 17}, 10, Bold, 0x000080},
        {66, K::Combo, "ComboBem", -1, 1, "", {468, 379, 206, 20}},
        {12, K::TextArea, "Zusatztext", -1, 1, "", {219, 406, 460, 55}},
        {67, K::Label, "StaticText15", -1, 1, "Texte", {690, 393, 76, 12}, 11, Centred, 0x0000FF},
        {69, K::Label, "StaticText161", -1, 1, "laden", {682, 446, 49, 15}, 11, Centred, 0x0000FF},
        {68, K::Label, "StaticText16", -1, 1, "sichern", {726, 446, 49, 15}, 11, Centred, 0x0000FF},

        // Page 2: heading and blank columns.
        {44, K::Label, "st", 33, 2, "Listenüberschrift:", {214, 52, 95, 22}, 10, Bold},
        {43, K::Field, "Ueberschrift", -1, 2, "", {314, 51, 458, 22}},
        {42, K::Label, "st", 35, 2, "Leerspalten", {213, 79, 74, 20}, 11, Bold},
        {41, K::Popup, "spalten11", -1, 2, "1|2|3|4|5|6|7|8", {286, 78, 52, 20}},
        {40, K::Label, "st", 36, 2, "Spaltenbreiten\n(in mm)", {341, 76, 81, 28}, 11, MultiLine | Centred},
        {39, K::PushButton, "gleich", -1, 2, "=", {432, 78, 29, 20}},
        {30, K::Label, "st", 37, 2, "Leerspalten-\nüberschriften", {214, 105, 82, 26}, 11, MultiLine},
        {24, K::Field, "Ueberschr", 0, 2, "", {313, 106, 228, 22}},
        {28, K::Field, "Ueberschr", 1, 2, "", {543, 106, 228, 22}},
        {23, K::Field, "Ueberschr", 2, 2, "", {313, 129, 152, 22}},
        {22, K::Field, "Ueberschr", 3, 2, "", {466, 129, 152, 22}},
        {21, K::Field, "Ueberschr", 4, 2, "", {619, 129, 152, 22}},
        {18, K::Field, "Ueberschr", 5, 2, "", {313, 153, 152, 22}},
        {19, K::Field, "Ueberschr", 6, 2, "", {466, 153, 152, 22}},
        {20, K::Field, "Ueberschr", 7, 2, "", {619, 153, 152, 22}},
        // Free width.
        {27, K::Label, "st", 38, 2, "freie Spaltenbreite", {212, 138, 97, 16}, 11, 0, 0x0000FF},
        {26, K::Label, "st", 39, 2, "insges.:", {213, 155, 42, 16}, 11, 0, 0x0000FF},
        {25, K::Label, "Sbreite", -1, 2, "180", {259, 154, 25, 17}, 11, Bold, 0xFF0000},
        {29, K::Label, "st", 40, 2, "mm", {286, 155, 24, 16}, 11, 0, 0x0000FF},
        {49, K::Label, "st", 41, 2,
         "Die freie Spaltenbreite ist vom Seitenformat, vom linken Rand, der Zeichengröße und den vorgewählten "
         "festen Spalten abhängig.   Nach Änderung der Formatierung:",
         {213, 180, 480, 32}, 11, Bold | MultiLine, 0x000080},
        {78, K::Rectangle, "Rectangle3", -1, 2, "", {696, 177, 84, 37}, 0, 0, 0xDC3A3E},
        {79, K::BevelButton, "korrektur", -1, 2, "Korrektur", {705, 184, 66, 22}, 11, 0, 0, "Rectangle3"},
        // Student filters.
        {48, K::Label, "st", 42, 2, "Auswahl nach:", {214, 222, 88, 20}, 11, Bold | Underline, 0xFF0000},
        {16, K::Check, "CheckAusw", 0, 2, "m", {214, 245, 38, 18}, 11},
        {15, K::Check, "CheckAusw", 1, 2, "w", {256, 245, 30, 18}, 11},
        {83, K::Check, "CheckAusw", 2, 2, "Kurse ", {213, 275, 56, 20}, 11},
        {82, K::Radio, "Logik", 0, 2, "'und'", {271, 275, 47, 20}, 11},
        {81, K::Radio, "Logik", 1, 2, "'oder'", {325, 275, 55, 20}, 11, Initially},
        {80, K::Label, "st", 45, 2, "Vernüpfung", {292, 295, 65, 15}, 10, Centred},
        {58, K::BevelButton, "BevelButton3", -1, 2, "neu", {213, 324, 53, 24}},
        {60, K::Label, "st", 47, 2, "Übergang zum Komplement:", {276, 319, 60, 36}, 9, MultiLine | RightAligned},
        {59, K::PushButton, "Komplem", -1, 2, "C", {343, 325, 30, 20}, 11},
        {71, K::Separator, "Separator1", -1, 2, "", {387, 213, 6, 154}},
        // List format.
        {51, K::Label, "st", 43, 2, "Schülerspalten:", {401, 222, 93, 20}, 11, Bold, 0x0000FF},
        {17, K::Popup, "spalten", -1, 2, "1|2", {497, 222, 59, 20}},
        {50, K::Label, "st", 69, 2, "Zeichengröße:", {400, 248, 87, 18}, 11, Bold | SpacingTag, 0x0209A2},
        {46, K::Popup, "zeichen", -1, 2, "7|8|9|10|11|12|14", {497, 249, 59, 20}},
        {73, K::Label, "st", 62, 2, "Zeilenabstand:", {400, 277, 87, 18}, 10, Bold | SpacingTag, 0x0000FF},
        {72, K::Field, "ZA1", -1, 2, "", {497, 276, 27, 20}, 11, SpacingTag, 0x0000FF},
        {77, K::Label, "st", 70, 2, "Zwischenlinien", {400, 304, 87, 15}, 10, Bold | SpacingTag, 0x0209A2},
        {74, K::Check, "CheckLinien", -1, 2, " ", {497, 302, 26, 20}, 11, Initially},
        {52, K::GroupBox, "GroupBox1", -1, 2, "mit:", {566, 219, 204, 100}, 11},
        {55, K::Check, "Check", 1, 2, "Klasse", {576, 254, 80, 20}, 0, 0, 0, "GroupBox1"},
        {54, K::Check, "Check", 2, 2, "Geburtstag", {576, 279, 81, 20}, 11, 0, 0, "GroupBox1"},
        {56, K::Check, "Check", 3, 2, "E-Mail", {680, 254, 69, 20}, 0, 0, 0, "GroupBox1"},
        {53, K::Check, "Check", 4, 2, "Telefon", {680, 279, 69, 20}, 0, 0, 0, "GroupBox1"},
        // Templates and spreadsheet export.
        {62, K::Rectangle, "Rectangle2", -1, 2, "", {399, 328, 194, 34}, 0, 0, 0xFFFFB5},
        {63, K::Label, "st", 44, 2, "Listen-\nlayout", {402, 333, 44, 26}, 10, Bold | MultiLine, 0x005400, "Rectangle2"},
        {64, K::BevelButton, "ListeSichern", -1, 2, "sichern", {450, 334, 59, 22}, 11, 0, 0, "Rectangle2"},
        {65, K::BevelButton, "Listeladen", -1, 2, "laden", {524, 334, 59, 22}, 11, 0, 0, "Rectangle2"},
        {75, K::Check, "Exportliste", -1, 2, "Exelexport", {600, 335, 82, 20}, 11},
        {76, K::Popup, "PopCode2", -1, 2, "Windows|Mac", {690, 336, 77, 18}, 11},
        // End text of the lists.
        {45, K::Label, "st", 48, 2, "Zusätzlicher Endtext: (Laden / Speichern in 'Listen/Übersichten')", {217, 377, 179, 24}, 10,
         Bold | MultiLine},
        {70, K::Combo, "ComboBem1", -1, 2, "", {565, 379, 206, 20}, 11},
        {47, K::TextArea, "Zusatztext1", -1, 2, "", {214, 408, 557, 52}, 11},
    };

    // Built after the first part of the class grid: the controls around the two lists, the
    // bottom bar, the letter group and the rest of the class grid. Page 0: on the window.
    const QString marginTip = QStringLiteral("Ein Wert von 3 ergibt etwas mehr als 1 mm.");
    // The numbers from 140 up are higher than those of the other blocks, so these controls are
    // built last and lie above any earlier sibling they overlap.
    specs += QList<ControlEntry>{
        {140, K::Label, "st", 8, 1, "Klasse(n) wählen", {640, 214, 113, 18}, 11, Bold | Centred, 0xD2060B},
        {141, K::Field, "Beginn", -1, 1, "", {264, 211, 92, 22}},
        {142, K::Label, "st", 18, 1, "Beginn:", {263, 190, 51, 20}, 0, 0, 0xFF0000},
        {143, K::Radio, "Wahl", 7, 1, "Mitteilung", {263, 166, 97, 20}},
        {144, K::Label, "st", 10, 1, "Mitteilung an die Eltern / Schüler", {259, 139, 246, 20}, 0, Underline, 0x005400},
        {145, K::Check, "CheckFoerder", -1, 1, "Förderkurse", {387, 166, 103, 20}},
        {146, K::Check, "CheckNeigung", -1, 1, "Neigungskurse", {387, 190, 123, 20}},
        {147, K::Check, "CheckProwo", -1, 1, "Projektkurse", {387, 216, 136, 20}},
        {148, K::Check, "CheckProwo1", -1, 2, "Projektkurse", {432, 377, 106, 20}},
        {149, K::Picture, "BemLaden", -1, 1, "", {691, 409, 29, 32}, 0, 0, 0, nullptr, icons::txtin},
        {150, K::Picture, "TexteSichern", -1, 1, "", {734, 409, 29, 32}, 0, 0, 0, nullptr, icons::txtout},
        {151, K::List, "ListBox2", -1, 0, "|Name|Vorname", {12, 30, 179, 466}},
        {152, K::List, "ListBox1", -1, 0, "|Kürz.|Kursname|Lhr", {799, 30, 195, 465}},
        {153, K::Label, "st", 11, 0, "Auswahl", {52, 6, 100, 20}, 0, Centred, 0xFF0000},
        {154, K::Label, "st", 12, 0, "Auswahl", {846, 6, 100, 20}, 0, Centred, 0x0000FF},
        {155, K::Popup, "SchWahl", -1, 0, "", {15, 500, 137, 20}},
        {156, K::Popup, "KuWahl", -1, 0, "alle Kurse|Klassenkurse|Wahlpflichtkurse 1|Wahlpflichtkurse 2|Wahlpflichtkurse 3|Wahlpflichtkurse 4",
         {799, 500, 195, 20}},
        {157, K::Label, "SchZahl", -1, 0, "222", {164, 500, 35, 20}, 0, Bold, 0xFF0000},
        {158, K::Field, "RandOben2", -1, 0, "", {387, 509, 29, 22}, 0, 0, 0, nullptr, nullptr, marginTip},
        {159, K::Label, "At", -1, 0, "oben", {351, 511, 29, 20}, 12, 0, 0x008040},
        {160, K::Field, "RandLinks2", -1, 0, "", {387, 534, 29, 22}, 0, 0, 0, nullptr, nullptr, marginTip},
        {161, K::Label, "st", 31, 0, "links", {351, 536, 30, 20}, 12, 0, 0x008040},
        {162, K::Label, "st", 32, 0, "Ränder:", {294, 511, 54, 20}, 12, Bold | Underline, 0x008040},
        {163, K::Label, "st", 64, 0, "Sichern", {489, 547, 48, 14}, 11, Bold | Centred, 0x008040},
        {164, K::BevelButton, "BevelButton1", -1, 0, "  Alle auswählen", {659, 476, 128, 24}, 12, 0, 0, nullptr, icons::ArrowButtonRmin},
        {165, K::BevelButton, "BevelButton2", -1, 0, "Alle auswählen", {211, 476, 123, 24}, 12, 0, 0, nullptr, icons::ArrowButtonLmin},
        {166, K::Label, "Label1", -1, 0, "Zeigen/drucken", {560, 547, 89, 14}, 11, Centred},
        {167, K::Picture, "AutoButton2", -1, 0, "", {609, 516, 30, 27}, 0, 0, 0, nullptr, icons::Print},
        {168, K::Picture, "AutoButton3", -1, 0, "", {571, 516, 28, 25}, 0, 0, 0, nullptr, icons::Screen1},
        {169, K::Label, "Label2", -1, 0, "(+/- 3 ungefähr +/- 1 mm)", {421, 512, 63, 44}, 11, Centred | MultiLine},
        {170, K::Grid, "Alpha", -1, 0, "", {15, 528, 199, 30}, 11, Bold},
        {171, K::Picture, "Ausgang11", -1, 0, "", {965, 532, 29, 22}, 0, 0, 0, nullptr, icons::Exit1},
        {172, K::Picture, "TexteSichern1", -1, 0, "", {499, 508, 29, 34}, 0, 0, 0, nullptr, icons::txtoutPref},
    };

    // The widths of the blank columns, in one row.
    for (int i = 0; i < 8; ++i)
        specs.append({38 - i, K::Field, "Spaltebr", i, 2, QString(), {468 + 38 * i, 78, 37, 22}});

    // The class grid of page 1: labels in two rows of 13, boxes under the first row's labels
    // (and the one box of the second row built here).
    const int labelNumbers[26] = {90,  91,  92,  93,  94,  95,  96,  97,  98,  99,  100, 88,  101,
                                  125, 124, 123, 122, 121, 120, 119, 118, 117, 116, 115, 86,  114};
    for (int i = 0; i < 26; ++i) {
        // The remainder gives the column and the comparison the row: label 12 lies at x = 250 +
        // 480 = 730 in the first row, label 13 at x = 250 again in the second.
        const QRect at(250 + 40 * (i % 13), i < 13 ? 278 : 325, 40, 20);
        // The letter starts again after seven labels, so element 6 reads "7g" and element 7 "7a".
        specs.append({labelNumbers[i], K::Label, "Klas1", i, 1, QStringLiteral("7%1").arg(QChar(u'a' + i % 7)), at, 11, Centred});
    }
    // Here the index comes first and the creation number second, the reverse of ControlEntry. The
    // index ties a box to the label above it and, in Druck(), to the class number index + 1.
    struct Box {
        int index, no, left, top, width;
    };
    // The left edges are listed singly because their spacing is uneven: 263, 304 and 342 are 41
    // and 38 apart. Each index from 0 to 25 must occur once, as Druck() may ask for any of these
    // boxes.
    const Box boxes[] = {{0, 102, 263, 298, 30}, {1, 103, 304, 298, 30}, {2, 104, 342, 298, 30}, {3, 105, 383, 298, 30},
                         {4, 106, 421, 298, 30}, {5, 107, 463, 298, 30}, {6, 108, 500, 298, 30}, {7, 109, 543, 298, 30},
                         {8, 110, 583, 298, 30}, {9, 111, 623, 298, 30}, {10, 112, 662, 298, 30}, {11, 87, 701, 298, 34},
                         {12, 113, 741, 298, 34}, {24, 85, 701, 346, 34},
                         // the rest of the second row
                         {13, 126, 261, 346, 34}, {14, 127, 303, 346, 34}, {15, 128, 344, 346, 27}, {16, 129, 383, 346, 34},
                         {17, 130, 421, 346, 34}, {18, 131, 463, 346, 34}, {19, 132, 502, 346, 34}, {20, 133, 543, 346, 34},
                         {21, 134, 583, 346, 34}, {22, 135, 625, 346, 34}, {23, 136, 662, 346, 34}, {25, 137, 741, 346, 34}};
    // The boxes have no caption of their own; the class is named by the label above.
    for (const Box &box : boxes)
        specs.append({box.no, K::Check, "Kla", box.index, 1, QString(), {box.left, box.top, box.width, 20}});

    // Building in this order puts containers before their children and later siblings above
    // earlier ones. It also sets Qt's default order for the Tab key, so renumbering an entry can
    // change more than its place in the list.
    std::sort(specs.begin(), specs.end(), [](const ControlEntry &a, const ControlEntry &b) { return a.no < b.no; });
    return specs;
}

// Six labels of the array `st` are registered under the name "St"; names compare without
// regard to case.
bool isRegisteredAsSt(const ControlEntry &entry)
{
    // These are element indexes, not creation numbers: element 69 is the label "Zeichengröße:"
    // with creation number 50, while creation number 69 belongs to StaticText161.
    static const QList<int> indexes = {31, 32, 62, 64, 69, 70};
    return qstrcmp(entry.name, "st") == 0 && indexes.contains(entry.index);
}

// The position is passed separately because it is relative to the parent, while the entry's own
// geometry refers to the window. The parent owns the new widget and deletes it.
QWidget *makeControl(QWidget *parent, const ControlEntry &entry, const QRect &at)
{
    // fromRgb() ignores the alpha byte, so six-digit values come out opaque and the default 0 is
    // black.
    const QColor colour = QColor::fromRgb(entry.colour);
    switch (entry.kind) {
    case ControlKind::Label: {
        controls::LabelLook look;
        look.colour = colour;
        look.pointSize = entry.size;
        look.bold = entry.style & Bold;
        look.underline = entry.style & Underline;
        look.multiLine = entry.style & MultiLine;
        // Only labels with several lines are allowed to shrink their text.
        look.shrinkToFit = look.multiLine;
        // Centred wins if an entry carries both alignment flags; with neither, the text is set to
        // the left.
        look.alignment = entry.style & Centred ? Qt::AlignHCenter : entry.style & RightAligned ? Qt::AlignRight : Qt::AlignLeft;
        return controls::makeLabel(parent, entry.text, at, look);
    }
    case ControlKind::Field:
        return controls::makeField(parent, at, colour);
    case ControlKind::PushButton:
        return controls::makePushButton(parent, entry.text, at);
    case ControlKind::BevelButton: {
        QPushButton *button = controls::makePushButton(parent, entry.text, at);
        // Of the bevel buttons only BevelButton1 and BevelButton2 bring an icon; the others show
        // just their caption.
        if (entry.icon)
            button->setIcon(QIcon(QPixmap::fromImage(entry.icon())));
        return button;
    }
    case ControlKind::Picture:
        return controls::makePictureButton(parent, entry.icon(), at);
    case ControlKind::List: {
        auto *list = new Autolistbox(parent);
        list->setGeometry(at);
        list->setMultipleSelection(true);
        // The leading "|" yields an empty first heading: "|Name|Vorname" makes three columns, the
        // first untitled. In ListBox1 this untitled column holds the course number that
        // oneColumnLayout() reads.
        list->setHeadings(entry.text.split(QLatin1Char('|')));
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        return list;
    }
    case ControlKind::Grid: {
        auto *grid = new SelectCellLB(parent);
        grid->setGeometry(at);
        grid->setColumnCount(14);
        grid->setHeaderHidden(true);
        grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // A click into the grid leaves the keyboard focus where it was.
        grid->setFocusPolicy(Qt::NoFocus);
        // Two pixels are kept back from the width: (199 - 2) / 14 gives 14 per column, 196 in all,
        // so the columns fit without the scroll bar that is switched off above.
        for (int column = 0; column < 14; ++column)
            grid->setColumnWidth(column, (at.width() - 2) / 14);
        return grid;
    }
    case ControlKind::Separator: {
        auto *line = new QFrame(parent);
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        line->setGeometry(at);
        return line;
    }
    case ControlKind::Rectangle: {
        auto *rectangle = new QFrame(parent);
        rectangle->setGeometry(at);
        // Without this the frame would not paint its background, and the palette colour set below
        // would not show.
        rectangle->setAutoFillBackground(true);
        QPalette palette = rectangle->palette();
        palette.setColor(QPalette::Window, colour);
        rectangle->setPalette(palette);
        return rectangle;
    }
    case ControlKind::GroupBox: {
        auto *box = new QGroupBox(entry.text, parent);
        box->setGeometry(at);
        return box;
    }
    case ControlKind::TextArea: {
        auto *area = new QPlainTextEdit(parent);
        area->setGeometry(at);
        // No horizontal bar is needed, because QPlainTextEdit wraps lines at its width by default.
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        return area;
    }
    case ControlKind::Popup:
    case ControlKind::Combo: {
        auto *combo = new QComboBox(parent);
        combo->setGeometry(at);
        if (entry.kind == ControlKind::Combo) {
            // Must come before setCompleter(), since only an editable box has the line edit with
            // the built-in completer. Removing the completer keeps typed text from being extended
            // to a similar item.
            combo->setEditable(true);
            combo->setCompleter(nullptr);
        } else {
            // Adding items to an empty popup selects the first one. An empty text still gives one
            // blank item, as splitting it returns a list with one empty string; SchWahl starts
            // this way.
            combo->addItems(entry.text.split(QLatin1Char('|')));
        }
        return combo;
    }
    case ControlKind::Radio: {
        auto *radio = new QRadioButton(entry.text, parent);
        radio->setGeometry(at);
        // Among the radio buttons only Logik 1 carries Initially, so the table selects no printout
        // and Wahl starts without a choice.
        radio->setChecked(entry.style & Initially);
        return radio;
    }
    case ControlKind::Check: {
        auto *box = new QCheckBox(entry.text, parent);
        box->setGeometry(at);
        box->setChecked(entry.style & Initially);
        return box;
    }
    }
    // Reached only by a kind that has no branch above.
    return nullptr;
}

} // namespace

void Drucken::Layout()
{
    // CreateControls() uses content_ as parent, so this must have run first.
    content_ = setUpFixedWindow(this, QStringLiteral("Drucken"), QSize(ContentWidth, ContentHeight));
}

void Drucken::CreateControls()
{
    // Built before all the other controls and therefore lowest, so that the page controls, which
    // are its siblings, appear on top of it.
    auto *panel = new QTabWidget(content_);
    panel->setObjectName(QStringLiteral("TabPanel1"));
    // The tab pages stay empty and only supply the tabs. Their order gives the page index: page 1
    // of the table is index 0.
    panel->addTab(new QWidget, QStringLiteral("Listen/Übersichten"));
    panel->addTab(new QWidget, QStringLiteral("Schülerlisten"));
    panel->setGeometry(204, 14, 583, 455);

    // Radio buttons with the same parent exclude each other by default. As all of them lie on
    // content_, choosing a Logik button would clear the Wahl choice without these two groups.
    wahlGroup_ = new QButtonGroup(this);
    logikGroup_ = new QButtonGroup(this);
    for (const ControlEntry &entry : controlEntries()) {
        // Finds the container by the object name it was given earlier in this same loop.
        QWidget *container = entry.container ? control(QString::fromLatin1(entry.container)) : content_;
        // Converts window coordinates into the container's: korrektur at (705, 184) in Rectangle3
        // at (696, 177) ends up at (9, 7).
        const QRect at = entry.container ? entry.geometry.translated(-container->pos()) : entry.geometry;
        QWidget *widget = makeControl(container, entry, at);
        widget->setObjectName(QString::fromLatin1(entry.name));
        if (isRegisteredAsSt(entry))
            widget->setObjectName(QStringLiteral("St"));
        // The shared object name cannot tell the elements of an array apart; this property does.
        if (entry.index >= 0)
            widget->setProperty("elementIndex", entry.index);
        // Labels are left out because makeControl() has already given them their size.
        if (entry.size > 0 && entry.kind != ControlKind::Label)
            controls::setTextSize(widget, entry.size);
        if (entry.style & SpacingTag)
            widget->setToolTip(SpacingHelp);
        // Set after the spacing help, so an entry's own tooltip would win if it had both.
        if (!entry.tooltip.isEmpty())
            widget->setToolTip(entry.tooltip);
        if (entry.kind == ControlKind::Radio)
            (entry.page == 1 ? wahlGroup_ : logikGroup_)->addButton(static_cast<QRadioButton *>(widget));
        // Controls in a container are skipped because they disappear and reappear with it.
        if (!entry.container && entry.page > 0) {
            widget->setProperty(ShownOnPage, true);
            pageControls_[entry.page - 1].append(widget);
        }
    }
    // Only now are both page lists complete, so the controls of the second page can be hidden
    // together.
    showPageControls(ListsPage);
}
