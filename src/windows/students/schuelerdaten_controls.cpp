// Building the student window: its frame and its controls at the positions of its layout
// (window coordinates, also for the controls of the tabs). A control of a tab lies on the
// window above the tab panel and is shown only while its tab is selected.

#include "schuelerdaten.h"

#include "student_list.h"
#include "widgets/auto_button.h"
#include "widgets/autolistbox.h"
#include "widgets/control_builders.h"
#include "widgets/grid_lines.h"
#include "widgets/icons.h"
#include "widgets/select_cell_list_box.h"
#include "windows/menu/fixed_window.h"

#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

using controls::LabelLook;

namespace {

const QColor StudentRed(0xFF, 0x00, 0x00);
const QColor StudentBlue(0x05, 0x11, 0xFF);
const QColor StudentGreen(0x00, 0x80, 0x40);

constexpr int StudentContentWidth = 988;
constexpr int StudentContentHeight = 610;
// This value is no index into tabControls_, so addSt has to test for it before it calls onTab.
constexpr int WindowLevel = -1;   // a control outside the tab panel

// The caption indexes of the support tab and the window; the captions of the first two
// tabs take the indexes left free.
const QList<int> FixedCaptions{4, 5, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34,
                               38, 41, 42, 43, 44, 45, 46, 49, 50, 51, 52};

// Members of LabelLook that are not named keep their defaults; the same holds for the looks
// written inline further down.
const LabelLook RedCaption{.colour = StudentRed};
const LabelLook SlotValue{.colour = StudentBlue};

// Left and top of the controls of one elective-course slot.
struct ElectivePlaces {
    // The number under which the line is stored in separators_, not the slot's index. In the
    // points below, kurs, ort, tag and zeit place the captions, while name, place, day and time
    // place the values beside them.
    int separator;
    QPoint separatorAt, kurs, name, ort, place, tag, day, zeit, time;
};

// The row index is the slot number. The first three rows form the left column and the last three
// the right one. The places are listed one by one because they do not follow a strict grid: the
// place value starts at x 707 in slot 3 and at 684 in slot 5, but at 670 in slot 4. The table
// needs a row for each of the ElectiveSlots.
const ElectivePlaces Electives[] = {
    {1, {232, 155}, {284, 164}, {326, 164}, {284, 192}, {326, 192}, {284, 219}, {326, 219}, {403, 219}, {443, 219}},
    {2, {232, 251}, {284, 260}, {326, 260}, {284, 288}, {326, 288}, {284, 315}, {326, 315}, {403, 315}, {443, 315}},
    {13, {232, 347}, {284, 356}, {326, 356}, {284, 384}, {326, 384}, {284, 411}, {326, 411}, {403, 411}, {443, 411}},
    {10, {576, 155}, {628, 164}, {670, 164}, {628, 192}, {707, 192}, {628, 219}, {670, 219}, {747, 219}, {787, 219}},
    {11, {576, 252}, {628, 261}, {670, 261}, {628, 289}, {670, 288}, {628, 316}, {670, 316}, {747, 316}, {787, 316}},
    {12, {576, 347}, {628, 356}, {670, 356}, {628, 384}, {684, 384}, {628, 411}, {670, 411}, {747, 411}, {787, 411}},
};

// Caption indexes and places of one support-course slot.
struct SupportPlaces {
    // Keys of the slot's six captions in st_. Each must also stand in FixedCaptions; otherwise
    // addCaption, which runs earlier for the first two tabs, could hand out the same number.
    int fachSt, lehrerSt, kursSt, ortSt, tagSt, zeitSt;
    QRect fachCaption;
    QPoint fach, lehrerCaption, lehrer, kursCaption, name, ortCaption, place, tagCaption, day, zeitCaption, time;
};

// The first two numbers are not in the same order in each row: slot 0 has 41 for the subject and
// 42 for the teacher, slot 1 has 44 and 43, slot 2 has 46 and 45. They follow the order of the
// SupportPlaces members, so check against that before changing a row.
const SupportPlaces SupportSlots[] = {
    {41, 42, 25, 24, 23, 22, {265, 121, 30, 19}, {297, 119}, {265, 146}, {297, 146}, {368, 117}, {410, 117},
     {368, 142}, {410, 142}, {368, 169}, {410, 169}, {487, 169}, {532, 169}},
    {44, 43, 30, 29, 28, 27, {265, 209, 30, 22}, {297, 209}, {265, 237}, {297, 238}, {361, 208}, {403, 208},
     {361, 234}, {403, 234}, {361, 263}, {403, 263}, {480, 263}, {525, 263}},
    {46, 45, 34, 33, 32, 31, {265, 305, 30, 22}, {297, 305}, {265, 333}, {297, 334}, {361, 304}, {403, 304},
     {361, 330}, {403, 330}, {361, 359}, {403, 359}, {480, 359}, {525, 359}},
};

// Joins a corner from the tables with a size that is the same for all slots, so the tables need to
// hold only points.
QRect at(const QPoint &topLeft, int width, int height)
{
    return {topLeft, QSize(width, height)};
}

} // namespace

// Must run before CreateControls, which uses content_ as the parent of the controls.
void Schuelerdaten::Layout()
{
    content_ = setUpFixedWindow(this, QStringLiteral("Schüler"), {StudentContentWidth, StudentContentHeight});
}

// The tab panel comes first because Qt stacks later siblings above earlier ones; made last, it
// would cover the controls. The personal and elective tabs must keep their order, as addCaption
// numbers their captions in the order of the calls. The tab order and the first showTabControls
// come at the end, since both need the finished controls.
void Schuelerdaten::CreateControls()
{
    TabPanel1_ = new QTabWidget(content_);
    TabPanel1_->setGeometry(198, 15, 777, 533);
    // The order of the titles gives the tab indexes, which must match the enum Tab: 0 personal, 1
    // elective, 2 support. The pages stay empty and only supply the tabs.
    for (const char *title : {"Schülerdaten", "Neigungskurse", "Förderkurse"})
        TabPanel1_->addTab(new QWidget, QString::fromUtf8(title));
    createPersonalTab();
    createElectiveTab();
    createSupportCourses();
    createSupportSubjects();
    createListPanel();
    setTabOrder();
    showTabControls(PersonalTab);
}

// Creates the label, files it under its index and ties it to its tab. An index used twice would
// replace the map entry: the first label would stay on the window, but st() could no longer reach
// it.
QLabel *Schuelerdaten::addSt(int index, int tab, const QString &text, const QRect &geometry, const LabelLook &look)
{
    QLabel *label = controls::makeLabel(content_, text, geometry, look);
    st_.insert(index, label);
    if (tab != WindowLevel)
        onTab(tab, label);
    return label;
}

QLabel *Schuelerdaten::addCaption(int tab, const QString &text, const QRect &geometry, const LabelLook &look)
{
    // The counter stays on the number just used, and the next call moves past it because st_ now
    // contains it. The personal tab thus gets 0 to 3, skips the fixed 4 and 5, and goes on from 6
    // to 13. The elective tab starts with 14 for its heading; slot 0 takes 15 to 18, slot 1 takes
    // 19 to 21 and then, past the fixed 22 to 34, 35.
    while (FixedCaptions.contains(nextFreeSt_) || st_.contains(nextFreeSt_))
        ++nextFreeSt_;
    return addSt(nextFreeSt_, tab, text, geometry, look);
}

// Builds the personal data tab. onTab returns the control it registers, so each one is created,
// registered and stored in a single statement; a control made without onTab would stay visible on
// the other tabs as well.
void Schuelerdaten::createPersonalTab()
{
    QWidget *w = content_;
    const int tab = PersonalTab;
    addCaption(tab, QStringLiteral("Name"), {211, 56, 54, 20}, RedCaption);
    SchName_ = onTab(tab, controls::makeField(w, {291, 55, 220, 22}));
    SchNummer_ = onTab(tab, controls::makeLabel(w, QStringLiteral("ID"), {523, 57, 31, 20},
                                                {.pointSize = 11, .alignment = Qt::AlignHCenter}));
    // Disabling a label changes only its look. setText still works, and the window's code reads
    // the student's number back from it.
    SchNummer_->setEnabled(false);
    addCaption(tab, QStringLiteral("Datei"), {574, 56, 43, 20}, {.colour = StudentRed, .alignment = Qt::AlignRight});
    SchJahrg_ = onTab(tab, controls::makeField(w, {628, 55, 134, 22}, Qt::black, true));
    addCaption(tab, QStringLiteral("neuer Schüler"), {797, 57, 51, 33},
               {.colour = StudentGreen, .pointSize = 11, .bold = true, .alignment = Qt::AlignRight, .multiLine = true});
    SchLoesch2_ = onTab(tab, controls::makePictureButton(w, icons::user_add(), {860, 58, 26, 26}));
    addCaption(tab, QStringLiteral("Vorname"), {211, 81, 54, 20}, RedCaption);
    SchVorname_ = onTab(tab, controls::makeField(w, {291, 79, 220, 22}));
    addCaption(tab, QStringLiteral("Lomar-Jg"), {564, 81, 53, 20}, {.colour = StudentRed, .alignment = Qt::AlignRight});
    SchLomarJg_ = onTab(tab, controls::makeField(w, {629, 80, 70, 22}));
    addCaption(tab, QStringLiteral("Geschlecht"), {211, 108, 75, 20}, RedCaption);
    SchGeschl_ = onTab(tab, controls::makeField(w, {291, 107, 29, 22}));
    addCaption(tab, QStringLiteral("Geb.tag"), {211, 138, 54, 20}, RedCaption);
    SchGebtag_ = onTab(tab, controls::makeField(w, {291, 134, 101, 22}));
    addCaption(tab, QStringLiteral("Klasse"), {211, 164, 41, 20}, RedCaption);
    SchKlasse_ = onTab(tab, controls::makeField(w, {291, 161, 54, 22}));
    addCaption(tab, QStringLiteral("Telefon"), {211, 190, 54, 20}, {});
    SchTelefon_ = onTab(tab, controls::makeField(w, {291, 188, 220, 22}));
    addCaption(tab, QStringLiteral("e-mail"), {211, 219, 54, 20}, {});
    Schemail_ = onTab(tab, controls::makeField(w, {291, 216, 249, 22}));
    AutoButton4_ = onTab(tab, controls::makePictureButton(w, icons::post1(), {549, 216, 22, 22}));

    addCaption(tab, QStringLiteral("Notizen:"), {211, 412, 53, 20}, {});
    SchNotiz_ = onTab(tab, new QPlainTextEdit(w));
    SchNotiz_->setGeometry(211, 436, 649, 47);
    SchNotiz_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SchNotiz_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lines wrap at the width of the field, so the horizontal scroll bar switched off above is not
    // needed to reach any text.
    SchNotiz_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The Tab key moves on to the next control instead of putting a tab character into the notes.
    SchNotiz_->setTabChangesFocus(true);
    controls::hideSelectionWithoutFocus(SchNotiz_);
    addCaption(tab, QStringLiteral("Zeichenkette in den Notizen löschen:"), {304, 495, 109, 35},
               {.pointSize = 11, .multiLine = true, .shrinkToFit = true});
    NotizText_ = onTab(tab, controls::makeField(w, {419, 495, 127, 21}));
    NotizLoesch_ = onTab(tab, controls::makePushButton(w, QStringLiteral("löschen"), {558, 497, 68, 18}));
    // The students meant are those of the window's year group, which is what NotizLoesch_Action
    // passes on.
    NotizLoesch_->setToolTip(QStringLiteral("Löscht die oben eingegebene Zeichenkette in den Notizen aller Schüler."));
}

void Schuelerdaten::createElectiveTab()
{
    QWidget *w = content_;
    const int tab = ElectiveTab;
    // The frame is made before the tab's other controls so that they lie above its white area;
    // created later, it would hide them.
    Rectangle1_ = onTab(tab, new QFrame(w));
    Rectangle1_->setGeometry(218, 64, 723, 443);
    Rectangle1_->setFrameShape(QFrame::Box);
    Rectangle1_->setLineWidth(1);
    // A plain QFrame does not paint its palette's Window colour by itself; the white set below
    // shows only with this switched on. WindowText gives the colour of the box line.
    Rectangle1_->setAutoFillBackground(true);
    QPalette palette = Rectangle1_->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    Rectangle1_->setPalette(palette);
    addCaption(tab, QStringLiteral("Neigungskurs(e), Projektkurs:"), {238, 107, 217, 27}, {.colour = StudentBlue, .bold = true});

    // The slot number is both the row in the table and the key of the value labels, and
    // showStudent uses it again to fill them. The values start out empty.
    for (int slot = 0; slot < studentrecords::ElectiveSlots; ++slot) {
        const ElectivePlaces &p = Electives[slot];
        // Filed by the separator's own number: slot 2 is found under 13 and slot 3 under 10.
        separators_.insert(p.separator, onTab(tab, controls::makeSeparator(w, at(p.separatorAt, 314, 1))));
        addCaption(tab, QStringLiteral("Kurs"), at(p.kurs, 36, 20), {});
        KuNam_.insert(slot, onTab(tab, controls::makeLabel(w, QString(), at(p.name, 214, 20), SlotValue)));
        addCaption(tab, QStringLiteral("Ort"), at(p.ort, 36, 20), {});
        KuOrt_.insert(slot, onTab(tab, controls::makeLabel(w, QString(), at(p.place, 214, 20), SlotValue)));
        addCaption(tab, QStringLiteral("Tag"), at(p.tag, 36, 20), {});
        KuTag_.insert(slot, onTab(tab, controls::makeLabel(w, QString(), at(p.day, 65, 20), SlotValue)));
        addCaption(tab, QStringLiteral("Zeit"), at(p.zeit, 34, 20), {.alignment = Qt::AlignRight});
        KuZeit_.insert(slot, onTab(tab, controls::makeLabel(w, QString(), at(p.time, 92, 20), SlotValue)));
    }
}

// Builds the support courses, one block of captions and values per slot. The captions go through
// addSt with their fixed numbers, so the order of the calls does not affect the numbering here.
void Schuelerdaten::createSupportCourses()
{
    QWidget *w = content_;
    const int tab = SupportTab;
    const LabelLook plain{};
    addSt(51, tab, QStringLiteral("Förderkurse:"), {265, 85, 85, 20}, {.colour = StudentBlue, .bold = true, .underline = true});
    for (int slot = 0; slot < studentrecords::SupportCourseSlots; ++slot) {
        const SupportPlaces &p = SupportSlots[slot];
        addSt(p.fachSt, tab, QStringLiteral("Fach"), p.fachCaption, {.colour = StudentBlue, .pointSize = 11});
        FFach_.insert(slot, onTab(tab, controls::makeField(w, at(p.fach, 48, 22), StudentBlue, true)));
        // The line break in the text needs a label with multiLine set, and the small type lets
        // both lines fit into 23 pixels.
        addSt(p.lehrerSt, tab, QStringLiteral("Kurs-\nlehrer"), at(p.lehrerCaption, 30, 23),
              {.colour = StudentBlue, .pointSize = 9, .multiLine = true});
        FLhr_.insert(slot, onTab(tab, controls::makeField(w, at(p.lehrer, 48, 22), StudentBlue, true)));
        addSt(p.kursSt, tab, QStringLiteral("Kurs"), at(p.kursCaption, 36, 22), plain);
        FKursname_.insert(slot, onTab(tab, controls::makeLabel(w, QString(), at(p.name, 214, 22), SlotValue)));
        addSt(p.ortSt, tab, QStringLiteral("Ort"), at(p.ortCaption, 36, 22), plain);
        FKursort_.insert(slot, onTab(tab, controls::makeLabel(w, QString(), at(p.place, 214, 22), SlotValue)));
        addSt(p.tagSt, tab, QStringLiteral("Tag"), at(p.tagCaption, 36, 22), plain);
        FKursTag_.insert(slot, onTab(tab, controls::makeLabel(w, QString(), at(p.day, 65, 22), SlotValue)));
        addSt(p.zeitSt, tab, QStringLiteral("Zeit"), at(p.zeitCaption, 34, 22), {.alignment = Qt::AlignRight});
        FKursZeit_.insert(slot, onTab(tab, controls::makeLabel(w, QString(), at(p.time, 92, 22), SlotValue)));
    }
    // These lines lie in the gaps between the three blocks. Slot 0 ends at 169 + 22 = 191 and slot
    // 1 starts at 208, so the first is at 196; slot 1 ends at 285 and slot 2 starts at 304, so the
    // second is at 290. They move with the table.
    separators_.insert(3, onTab(tab, controls::makeSeparator(w, {248, 196, 376, 5})));
    separators_.insert(4, onTab(tab, controls::makeSeparator(w, {248, 290, 376, 5})));
}

void Schuelerdaten::createSupportSubjects()
{
    QWidget *w = content_;
    const int tab = SupportTab;
    const LabelLook centred11{.pointSize = 11, .alignment = Qt::AlignHCenter};
    const LabelLook centred10{.pointSize = 10, .alignment = Qt::AlignHCenter};
    addSt(4, tab, QStringLiteral("Fächer mit Förderbedarf"), {747, 118, 152, 20}, {.underline = true});
    addSt(52, tab, QStringLiteral("Fach"), {767, 142, 48, 20}, centred11);
    addSt(50, tab, QStringLiteral("Fachlehrer"), {823, 142, 69, 20}, centred11);
    // Fields are 22 high and rows 23 apart, which leaves one pixel between them: 166, 189, 212 and
    // so on. Four rows fit above the caption at 272, as the fourth ends at 166 + 69 + 22 = 257; a
    // fifth would end at 280 and run into it.
    for (int row = 0; row < studentrecords::SupportSubjectRows; ++row) {
        FFach1_.insert(row, onTab(tab, controls::makeField(w, {767, 166 + 23 * row, 48, 22})));
        FLhr1_.insert(row, onTab(tab, controls::makeField(w, {834, 166 + 23 * row, 48, 22})));
    }

    addSt(26, tab, QStringLiteral("In 'Lomar' gekennzeichnete Schüler mit Förderbedarf laden:"), {728, 272, 195, 28},
          {.pointSize = 11, .alignment = Qt::AlignHCenter, .multiLine = true});
    JgBezeichnung1_ = onTab(tab, controls::makeField(w, {728, 312, 114, 22}));
    addSt(49, tab, QStringLiteral("Lomar-Jahrgang"), {747, 337, 81, 14}, centred10);
    // The box is empty until KlasseStufe_Open adds the grade codes.
    KlasseStufe_ = onTab(tab, new QComboBox(w));
    KlasseStufe_->setGeometry(854, 312, 69, 20);
    addSt(5, tab, QStringLiteral("Stufe"), {854, 337, 69, 14}, centred10);
    PushButton1_ = onTab(tab, controls::makePushButton(w, QStringLiteral("laden"), {786, 363, 73, 20}));
}

// Builds the controls that do not depend on the tab: list, filter, count, letter grid and the
// buttons along the bottom. None of them passes through onTab, so showTabControls leaves them
// alone.
void Schuelerdaten::createListPanel()
{
    QWidget *w = content_;
    SchuelerList_ = new Autolistbox(w);
    SchuelerList_->setGeometry(15, 15, 175, 511);
    SchuelerList_->setColumnCount(3);
    SchuelerList_->setHeadings({QString(), QStringLiteral("Name"), QStringLiteral("Vorname")});
    // The first column is hidden by its width of 0, but it must stay, since the handlers read the
    // student's number from it. The third column gets no width here.
    SchuelerList_->setColumnWidths({0, 90});
    SchuelerList_->setFixedColumnsFillingTheWidth();
    // Saving support subjects and deleting students both work on the whole selection, so several
    // rows must be selectable.
    SchuelerList_->setMultipleSelection(true);
    SchuelerList_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    SchuelerList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SchuelerList_->setDragEnabled(false);
    // A view does not take ownership of its delegate, so the list is given as the parent and
    // deletes it.
    SchuelerList_->setItemDelegate(new GridLineDelegate(GridLineDelegate::Lines::DottedVertical, SchuelerList_));

    PopupWahl_ = new QComboBox(w);
    PopupWahl_->setGeometry(16, 534, 133, 20);
    // The zeros are on display only until PopupWahl_Change writes the first count.
    SchZahl_ = controls::makeLabel(w, QStringLiteral("000"), {152, 538, 34, 14},
                                   {.colour = StudentRed, .bold = true, .alignment = Qt::AlignRight});

    Alpha_ = new SelectCellLB(w);
    controls::setTextSize(Alpha_, 11);
    // The font is read back after the text size was set, so that making it bold keeps that size.
    QFont bold = Alpha_->font();
    bold.setBold(true);
    Alpha_->setFont(bold);
    Alpha_->setGeometry(15, 564, 199, 30);
    Alpha_->setColumnCount(studentrecords::LetterColumns);
    Alpha_->setHeadings({});
    // The header's usual minimum width could be larger than the narrow letter columns and would
    // then widen them beyond the grid.
    Alpha_->header()->setMinimumSectionSize(1);
    QList<int> widths;
    // The frame takes space on both sides. With a frame 1 pixel wide, 197 pixels are shared out,
    // and the remainder of the whole-number division stays unused. If the grid's width of 199
    // changes, it must change here too.
    for (int column = 0; column < studentrecords::LetterColumns; ++column)
        widths.append((199 - 2 * Alpha_->frameWidth()) / studentrecords::LetterColumns);
    Alpha_->setColumnWidths(widths);
    Alpha_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Alpha_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A tree's indentation would push the letters of the first column out of the middle of their
    // cells.
    Alpha_->setIndentation(0);
    Alpha_->setItemDelegate(new GridLineDelegate(GridLineDelegate::Lines::SolidAll, Alpha_));
    Alpha_->setFocusPolicy(Qt::TabFocus);   // reached by the Tab key only; a click leaves the focus where it is
    Alpha_->setAllColumnsShowFocus(false);   // no row focus frame: the focused cell's delegate draws none

    // Stands on the window itself, so it is seen on all tabs like the delete button beside it.
    // Both lie below the tab panel, which ends at 15 + 533 = 548.
    addSt(38, WindowLevel, QStringLiteral("Schüler\nlöschen"), {240, 559, 52, 33},
          {.pointSize = 11, .alignment = Qt::AlignHCenter, .multiLine = true, .transparent = false});
    SchLoesch_ = controls::makePictureButton(w, icons::DataDel(), {304, 560, 26, 26});
    StaticText3_ = controls::makeLabel(w, QStringLiteral("sichern"), {815, 591, 57, 14},
                                       {.colour = StudentRed, .pointSize = 11, .bold = true, .alignment = Qt::AlignHCenter});
    SchSpeichern_ = controls::makePictureButton(w, icons::DataIn(), {828, 563, 26, 26});
    Ausgang11_ = controls::makePictureButton(w, icons::Exit1(), {941, 572, 29, 22});
}

// Links the controls into one chain for the Tab key, so it must run after all the create
// functions. A single chain serves all three tabs, because Qt passes over hidden controls when the
// focus moves.
void Schuelerdaten::setTabOrder()
{
    QList<QWidget *> order{TabPanel1_, SchNotiz_,   NotizLoesch_, NotizText_, SchName_,    SchVorname_, SchTelefon_,
                           SchGebtag_, SchKlasse_, SchGeschl_,   Schemail_,  SchLomarJg_, SchJahrg_,   JgBezeichnung1_,
                           KlasseStufe_, PushButton1_};
    for (int slot = 0; slot < studentrecords::SupportCourseSlots; ++slot)
        order << FFach_[slot] << FLhr_[slot];
    for (int row = 0; row < studentrecords::SupportSubjectRows; ++row)
        order << FFach1_[row] << FLhr1_[row];
    order << SchuelerList_ << PopupWahl_ << Alpha_;
    // Each step links a control to the one before it, hence the start at 1. QWidget::setTabOrder
    // must be called in chain order, from front to back.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

// Shows the controls of the given tab and hides those of the others; an index outside 0 to 2 would
// hide them all. The bound of 3 is the size of tabControls_ and has to grow with the number of
// tabs.
void Schuelerdaten::showTabControls(int tab)
{
    for (int t = 0; t < 3; ++t) {
        // as_const keeps the loop from detaching the shared QList, which could copy it for
        // nothing.
        for (QWidget *control : std::as_const(tabControls_[t]))
            control->setVisible(t == tab);
    }
}
