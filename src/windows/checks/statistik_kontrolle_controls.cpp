// Building the check and export window: its frame and its controls at the places of its
// layout. Positions are in the content area, also for the controls shown on one tab only.

#include "statistik_kontrolle.h"

#include "field_list_boxes.h"
#include "widgets/auto_button.h"
#include "widgets/autolistbox.h"
#include "widgets/code_columns.h"
#include "widgets/control_builders.h"
#include "widgets/icons.h"
#include "windows/menu/fixed_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

using controls::LabelLook;

using controls::named;

namespace {

// Size of the content area that the positions below refer to. The rightmost controls end at 984
// (789 + 195 for ListBox1_, 955 + 29 for Ausgang11_), which leaves a margin of 15.
constexpr QSize ChecksWindowSize(999, 489);
// Marks labels that stay visible on all tabs. It lies outside the Tab values, so it must never be
// used as an index into tabControls_.
constexpr int WindowLevel = -1;

const QColor Red(0xFF, 0x00, 0x00);
const QColor Blue(0x00, 0x00, 0xFF);
const QColor Brown(0x91, 0x04, 0x01);
const QColor BrightBlue(0x05, 0x11, 0xFF);

// One label as data. The index is both its key in s_, read through s(index), and the number in its
// object name, so it must be unique; tab is a Tab value or WindowLevel.
struct LabelRow {
    int index;
    int tab;
    const char *text;
    QRect geometry;
    LabelLook look;
};

// The colours used here are defined above in the same source file, which guarantees that they are
// initialised first; moving them below the table would break that. Labels 9 and 17 form one line
// at y 37: the first ends at 229 + 47 = 276 and the second starts at 281. The text of 17 is a
// placeholder that applyWorkingArea replaces with the kind of course.
const LabelRow Labels[] = {
    {1, WindowLevel, "Auswahl", {54, 1, 100, 20}, {.colour = Red}},
    {2, StatistikKontrolle::KontrolleTab,
     "Lehrerkürzel, zu denen es keinen Lehrernamen gibt. (Ausdruck der Kürzel in 'Lehrerdaten')",
     {461, 356, 295, 31}, {.pointSize = 11, .multiLine = true}},
    {3, WindowLevel, "Auswahl", {836, 1, 100, 20}, {.colour = Blue}},
    {4, StatistikKontrolle::KontrolleTab, "Kontrolle", {230, 54, 100, 20}, {.colour = Red, .underline = true}},
    {5, StatistikKontrolle::ExcelExportTab, "Export", {254, 346, 60, 15}, {.colour = Red, .pointSize = 11}},
    {6, StatistikKontrolle::KontrolleTab, "Geprüft werden:\nName, m/w", {461, 88, 96, 30},
     {.pointSize = 11, .multiLine = true}},
    {7, StatistikKontrolle::KontrolleTab,
     "Geprüft werden:\nFehlende Klassenzuordnung, Kurse ohne Schüler, Fach nicht in der Fachkürzelliste des Jahrgangs.",
     {461, 138, 303, 46}, {.pointSize = 11, .multiLine = true}},
    {8, StatistikKontrolle::KontrolleTab, "Zu den Kursen gehörige Klassen aus den Schülerdaten lesen",
     {461, 196, 207, 28}, {.colour = Brown, .pointSize = 11, .multiLine = true}},
    {9, StatistikKontrolle::ExportTab, "Export:", {229, 37, 47, 20}, {.colour = Red, .underline = true}},
    {10, StatistikKontrolle::ExcelExportTab, "für", {482, 338, 78, 17}, {.colour = Red, .pointSize = 11}},
    {11, StatistikKontrolle::ExcelExportTab, "Export als Text", {221, 374, 93, 15}, {.colour = Red, .pointSize = 11}},
    {12, StatistikKontrolle::ExportTab,
     "Erzeugt für die ausgewählten Schüler eine Zeugnisbemerkung zu den ausgewählten Neigungs- bzw. Förderkursen "
     "oder zum Projekt einer Projektwoche.\nDiese Bemerkung kann in den Programmen 'Lomar' und 'Pendrix' in die "
     "Schülerbemerkungen eingefügt werden.",
     {460, 208, 277, 99}, {.colour = BrightBlue, .pointSize = 11, .multiLine = true, .shrinkToFit = true}},
    {13, StatistikKontrolle::ExportTab,
     "Bitte die Kurse auswählen, für die eine Zeugnisbemerkung erzeugt werden soll", {246, 238, 184, 61},
     {.colour = Red, .pointSize = 11, .bold = true, .multiLine = true}},
    {14, StatistikKontrolle::ExportTab,
     "Kursdaten für das Programm 'Skalvo' (Druck von Kurslisten, Telefonketten u.ä.)", {460, 63, 300, 31},
     {.colour = Blue, .pointSize = 12, .multiLine = true}},
    {15, StatistikKontrolle::ExcelExportTab,
     "Bitte die Felder (Spalten) für den Export auswählen.\nDie Felder können in eine gewünschte Reihenfolge "
     "gebracht werden.",
     {585, 312, 174, 82}, {.colour = Blue, .pointSize = 12, .multiLine = true, .shrinkToFit = true}},
    {16, StatistikKontrolle::ExcelExportTab, "Export in den Ordner 'Datenexport'", {214, 318, 240, 15},
     {.colour = Red, .pointSize = 12, .underline = true}},
    {17, StatistikKontrolle::ExportTab, "Ohne Titel", {281, 37, 120, 20}, {.colour = Red, .bold = true}},
};


// The number of widths decides the number of columns, so widths and headings should have the same
// length.
void setUpList(platform::ListBox &list, const QRect &geometry, const QList<int> &widths, const QStringList &headings,
               bool multiple)
{
    list.setGeometry(geometry);
    list.setColumnCount(int(widths.size()));
    list.setColumnWidths(widths);
    list.setHeadings(headings);
    list.setMultipleSelection(multiple);
    // With the horizontal bar off, columns wider than the list would be cut off with no bar to
    // reach them, so fixed widths should add up to no more than the list's width.
    list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

} // namespace

// Creates the controls as children of the content widget and files those of a single tab under it
// with onTab, which returns the same pointer so that the calls can be nested. It runs once, before
// connectHandlers, so signals emitted while filling controls here reach no handler of the window.
void StatistikKontrolle::CreateControls()
{
    QWidget *w = setUpFixedWindow(this, QStringLiteral("Kontrolle, Statistik, Im- und Export"), ChecksWindowSize);

    // Created first so that it lies beneath its later siblings, which Qt stacks on top. Its pages
    // are empty widgets: it supplies the tabs and the frame, and the visible controls are laid
    // over it.
    TabPanel1_ = named(new QTabWidget(w), "TabPanel1");
    TabPanel1_->setGeometry(205, 2, 575, 404);
    // The titles must stay in the order of the Tab enum, because the current index is compared
    // directly with its values.
    for (const char *title : {"Kontrolle", "Export", "Excel-Export"})
        TabPanel1_->addTab(new QWidget, QString::fromUtf8(title));

    KursKontr_ = named(onTab(KontrolleTab, controls::makePushButton(w, QStringLiteral("Kursdaten"), {230, 148, 159, 20}, 12)),
                       "KursKontr");
    // Builds the labels from the table, so a new one needs only a row there with an unused index.
    for (const LabelRow &row : Labels) {
        QLabel *label = controls::makeLabel(w, QString::fromUtf8(row.text), row.geometry, row.look);
        label->setObjectName(QStringLiteral("s%1").arg(row.index));
        label->setWordWrap(row.look.multiLine);
        s_.insert(row.index, label);
        // Without this test a window-level label would index tabControls_ with -1, outside the
        // array.
        if (row.tab != WindowLevel)
            onTab(row.tab, label);
    }
    LehrerKontrolle1_ = named(onTab(KontrolleTab, controls::makePushButton(w, QStringLiteral("Lehrerdatei"), {230, 360, 157, 20})),
                              "LehrerKontrolle1");
    Kursexport1_ = named(onTab(ExportTab, controls::makePushButton(w, QStringLiteral("Kursdaten (Lehrerordner)"),
                                                                    {229, 101, 210, 20})),
                         "Kursexport1");
    Kursexport1_->setToolTip(QStringLiteral("Exportiert die Kursdaten der Lehrer\nfür das Noteneingabeprogramm."));
    Kursexport_ = named(onTab(ExportTab, controls::makePushButton(w, QStringLiteral("Kursdaten (Einzelkurse)"),
                                                                   {229, 69, 210, 20})),
                        "Kursexport");
    Kursexport_->setToolTip(QStringLiteral("Exportiert die Kursdaten der ausgewählten Kurse\nfür das Noteneingabeprogramm."));
    CheckBox1_ = named(onTab(ExportTab, controls::makeCheckBox(w, QStringLiteral("verschlüsseln"), {460, 101, 109, 20})), "CheckBox1");
    SchKontr_ = named(onTab(KontrolleTab, controls::makePushButton(w, QStringLiteral("Schülerdaten"), {230, 93, 159, 20}, 12)),
                      "SchKontr");
    KlassSuch_ = named(onTab(KontrolleTab, controls::makePushButton(w, QStringLiteral("lesen"), {680, 199, 69, 20})),
                       "KlassSuch");
    KlassSuch_->setToolTip(QStringLiteral("Prüft, aus welchen Klassen Schüler im Kurs sind."));
    CheckPrev_ = named(onTab(KontrolleTab, controls::makeCheckBox(w, QString(), {738, 376, 18, 20}, 11)), "CheckPrev");
    AutoButton2_ = named(onTab(KontrolleTab, controls::makePictureButton(w, icons::Shared1(), {712, 376, 18, 18})),
                         "AutoButton2");

    // The three lists of this tab stand side by side: lbTable_ covers 220 to 386, lbFieldExport_
    // 392 to 573 and this one 585 to 759, all within the tab frame, which ends at 780.
    lbSortField_ = named(onTab(ExcelExportTab, new checkswindow::SortListBox(w)), "lbSortField");
    setUpList(*lbSortField_, {585, 42, 174, 267}, {174}, {QStringLiteral("Sortierung nach")}, false);
    pbExpTAB1_ = named(onTab(ExcelExportTab, controls::makePushButton(w, QStringLiteral("Trennzeichen ';'"), {326, 374, 128, 20})),
                       "pbExpTAB1");
    pbExpTAB_ = named(onTab(ExcelExportTab, controls::makePushButton(w, QStringLiteral("Excel-Liste"), {326, 344, 134, 20})),
                      "pbExpTAB");
    PopCode_ = named(onTab(ExcelExportTab, new QComboBox(w)), "PopCode");
    PopCode_->setGeometry(469, 359, 104, 18);
    // ExportSelectFields recognises the character set by the first three letters of the chosen
    // text, so rewording "Windows" can change the exported encoding.
    PopCode_->addItems({QStringLiteral("Windows"), QStringLiteral("Mac")});
    PopCode_->setCurrentIndex(0);
    InfoKomp_ = named(onTab(ExcelExportTab, new QLabel(w)), "InfoKomp");
    InfoKomp_->setGeometry(744, 374, 25, 25);
    // The aspect ratio is kept, so a picture that is not square fills the 25 by 25 label in one
    // direction only.
    InfoKomp_->setPixmap(QPixmap::fromImage(icons::InfominiRot().scaled(25, 25, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    lbTable_ = named(onTab(ExcelExportTab, new platform::ListBox(w)), "lbTable");
    // The heading is empty for now; Event_Open sets it before the table names are listed.
    setUpList(*lbTable_, {220, 42, 166, 267}, {166}, {QString()}, false);
    lbFieldExport_ = named(onTab(ExcelExportTab, new checkswindow::FieldListBox(w)), "lbFieldExport");
    setUpList(*lbFieldExport_, {392, 42, 181, 267}, {181}, {QStringLiteral("Felder für den Export")}, false);

    Kursexport2_ = named(onTab(ExportTab, controls::makePushButton(w, QStringLiteral("Zeugnisbemerkung"), {229, 208, 210, 20})),
                         "Kursexport2");
    Prowo_ = named(onTab(ExportTab, controls::makeCheckBox(w, QStringLiteral("Projektwoche"), {271, 311, 111, 20})), "Prowo");
    Engage_ = named(onTab(ExportTab, controls::makeCheckBox(w, QStringLiteral("mit Engagement"), {460, 311, 145, 20})), "Engage");

    // Left empty here and filled by SchWahl_Open once the signals are connected. Like the two
    // outer lists it is not registered with onTab, so it stays visible on all tabs.
    SchWahl_ = named(new QComboBox(w), "SchWahl");
    SchWahl_->setGeometry(18, 442, 178, 20);
    ListBox2_ = named(new Autolistbox(w), "ListBox2");
    // The zero-width first column holds the student number that ExportBem reads; the other two
    // fill the list exactly, 90 + 89 = 179.
    setUpList(*ListBox2_, {17, 25, 179, 408}, {0, 90, 89}, {QString(), QStringLiteral("Name"), QStringLiteral("Vorname")}, true);
    KuWahl_ = named(new QComboBox(w), "KuWahl");
    KuWahl_->setGeometry(789, 445, 137, 20);
    // Adding items to an empty combo box selects the first one and emits a change. Since nothing
    // is connected yet, that does not load the course list early.
    KuWahl_->addItems({QStringLiteral("alle Kurse"), QStringLiteral("Klassenkurse"), QStringLiteral("Wahlpflichtkurse 1"),
                       QStringLiteral("Wahlpflichtkurse 2"), QStringLiteral("Wahlpflichtkurse 3"),
                       QStringLiteral("Wahlpflichtkurse 4")});
    ListBox1_ = named(new Autolistbox(w), "ListBox1");
    // Column 0 again hides a number, the one selectedCourses returns. Multiple selection is
    // required here: BevelButton1_Action marks the rows one after another, and the exports take a
    // whole set of courses. The two columns given as -1 get their widths from fitCodeColumns
    // below.
    setUpList(*ListBox1_, {789, 25, 195, 409}, {0, 40, -1, -1},
              {QString(), QStringLiteral("Art"), QStringLiteral("Kursname"), QStringLiteral("Lhr")}, true);
    controls::fitCodeColumns(*ListBox1_, {3}, 2);   // the teacher's code; the course's name takes the rest
    // Not registered with onTab although it belongs to the export tab: it sits below the tab
    // frame, which ends at 2 + 404 = 406, and TabPanel1_Change switches its visibility separately.
    BevelButton1_ = named(new QToolButton(w), "BevelButton1");
    controls::setTextSize(BevelButton1_, 12);
    BevelButton1_->setGeometry(652, 414, 128, 24);
    BevelButton1_->setText(QStringLiteral("  Alle auswählen"));
    BevelButton1_->setIcon(QPixmap::fromImage(icons::ArrowButtonRmin()));
    BevelButton1_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Ausgang11_ = named(controls::makePictureButton(w, icons::Exit1(), {955, 450, 29, 22}), "Ausgang11");

    // Has to come last, since it can only hide controls that onTab has already registered; one
    // added afterwards would show on the first tab until the next tab change.
    showTabControls(KontrolleTab);
}
