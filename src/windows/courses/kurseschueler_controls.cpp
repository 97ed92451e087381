// Building the course-to-students window: its frame and controls at the positions of its
// layout, the edges each control keeps its distance to, and what each splitter bar moves.

#include "kurseschueler.h"

#include "assignment_list.h"
#include "assignment_layout.h"
#include "widgets/auto_button.h"
#include "widgets/control_builders.h"
#include "widgets/icons.h"
#include "widgets/im_splitter.h"
#include "windows/menu/fixed_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>

using assignmentlayout::named;

using controls::named;

namespace {

// The geometries below are laid out for this size, and it is passed to each anchor() call as the
// size they belong to.
constexpr QSize CourseStudentsWindowSize(1048, 646);
constexpr int ListTop = 14;
constexpr int ListHeight = 580;
constexpr int StudentRowHeight = 16;

const Anchors::Edge Left = Anchors::Left, Top = Anchors::Top, Right = Anchors::Right, Bottom = Anchors::Bottom;

} // namespace

void KurseSchueler::Layout()
{
    // content_ becomes the parent of the controls, so this has to run before CreateControls(). The
    // minimum size comes from assignmentlayout.
    content_ = setUpResizableWindow(this, QStringLiteral("Kurszuordnung"), CourseStudentsWindowSize, assignmentlayout::MinimumSize);
}

void KurseSchueler::CreateControls()
{
    // registerWithSplitters() comes last, because it indexes the lists and bars that createLists()
    // puts into their vectors.
    createLists();
    createBottomRow();
    registerWithSplitters();
}

void KurseSchueler::createLists()
{
    QWidget *w = content_;
    KursListBox_ = named(new AssignmentList({.stripe = AssignmentList::RoseStripe, .ownSelection = false}, w),
                         QStringLiteral("KursListBox"));
    KursListBox_->setGeometry(9, ListTop, 177, ListHeight);
    // Column 0 has an empty heading and width 0. It holds the course number, which the handlers
    // read back with cell(row, 0), so it has to stay first.
    assignmentlayout::setColumns(KursListBox_, {QString(), QStringLiteral("Krzl"), QStringLiteral("Kursname"), QStringLiteral("Lhr")},
                                 {0, 35, -1, 45}, 2);
    KursListBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    const QStringList headings{QString(), QStringLiteral("Name"), QStringLiteral("Vorn."), QStringLiteral("Kl.")};
    // The lists are 199 wide and end at 395, 603, 811 and 1022. The gaps between them are filled
    // by the splitter bars.
    const int lefts[] = {196, 404, 612, 823};
    for (int i = 0; i < 4; ++i) {
        // The fourth list is the only student list that may show a scroll bar. Its first-name
        // column is 40 instead of 60 wide, which leaves 199 - 110 - 40 = 49 points rather than 29
        // for the class and the bar.
        const bool last = i == 3;
        auto *list = named(new AssignmentList({.stripesBelowRows = true, .rowHeight = last ? 0 : StudentRowHeight}, w),
                           QStringLiteral("ListBox%1").arg(i + 1));
        list->setGeometry(lefts[i], ListTop, 199, ListHeight);
        assignmentlayout::setColumns(list, headings, {0, 110, last ? 40 : 60}, 3);
        list->setVerticalScrollBarPolicy(last ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        list->setUnsortedColumns({1, 2});
        // The order of appending is the numbering: ListBox(1) returns element 0, which carries the
        // object name "ListBox1". The splitter registration relies on the same order.
        studentLists_.push_back(list);
    }

    // There is one bar for each of the five lists, placed at its right edge. Some overlap their
    // neighbours slightly: the first covers 185 to 197, while the course list ends at 186 and the
    // first student list starts at 196. The bars are created after the lists, so they lie on top
    // and get the mouse there.
    const QRect splitterPlaces[] = {{185, 14, 12, 580}, {393, 14, 12, 580}, {601, 13, 12, 580}, {811, 14, 12, 580},
                                    {1022, 12, 12, 582}};
    for (int i = 0; i < 5; ++i) {
        imSplitter *bar = assignmentlayout::makeSplitter(w, splitterPlaces[i]);
        named(bar, QStringLiteral("imSplitter%1").arg(i + 1));
        splitters_.push_back(bar);
        // Tied to the left, top and bottom but not to the right, a bar keeps its horizontal place
        // when the window is widened and grows only in height. Its horizontal place changes
        // through the splitters.
        anchors_.anchor(bar, Left | Top | Bottom, CourseStudentsWindowSize);
    }
    Rectangle1_ = named(assignmentlayout::makeGreyBar(w, {1039, 15, 3, 574}), QStringLiteral("Rectangle1"));
    anchors_.anchor(Rectangle1_, Left | Top | Bottom, CourseStudentsWindowSize);
}

void KurseSchueler::createBottomRow()
{
    QWidget *w = content_;
    // The label starts empty; KursEintrag() later writes the number of members of the chosen
    // course into it.
    KursSchZahl_ = named(controls::makeLabel(w, QString(), {9, 594, 31, 20}, {.colour = QColor(0xFF, 0x00, 0x00)}),
                         QStringLiteral("KursSchZahl"));
    Klasscheck_ = named(new QCheckBox(QStringLiteral("Klassen"), w), QStringLiteral("Klasscheck"));
    Klasscheck_->setGeometry(293, 617, 74, 20);
    StaticText3_ = named(controls::makeLabel(w, QStringLiteral("geordnet nach"), {297, 602, 72, 14},
                                             {.pointSize = 9, .bold = true}),
                         QStringLiteral("StaticText3"));
    // The text is right-aligned so that it ends next to its button: the label ends at 750 + 106 =
    // 856 and Speichern_ starts at 863.
    StaticText4_ = named(controls::makeLabel(w, QStringLiteral("Schüler im Kurs\neintragen:"), {750, 607, 106, 29},
                                             {.colour = QColor(0xD2, 0x06, 0x0B), .pointSize = 11, .bold = true,
                                              .alignment = Qt::AlignRight, .multiLine = true}),
                         QStringLiteral("StaticText4"));
    // The label ends at 9 + 137 = 146, exactly where the button Loeschen_ starts.
    StaticText5_ = named(controls::makeLabel(w, QStringLiteral("Schüler im Kurs löschen:"), {9, 615, 137, 20},
                                             {.pointSize = 10, .bold = true}),
                         QStringLiteral("StaticText5"));
    // The box is created empty. PopupWahl_Open() fills it, and Event_Open() decides whether it is
    // visible.
    PopupWahl_ = named(new QComboBox(w), QStringLiteral("PopupWahl"));
    PopupWahl_->setGeometry(593, 609, 81, 20);
    StaticText61_ = named(controls::makeLabel(w, QStringLiteral("Zeige Schüler mit Förderbedarf in:"), {393, 613, 197, 16},
                                              {.pointSize = 11, .alignment = Qt::AlignHCenter, .multiLine = true}),
                          QStringLiteral("StaticText61"));
    Ausgang11_ = named(controls::makePictureButton(w, icons::Exit1(), {993, 609, 29, 22}), QStringLiteral("Ausgang11"));
    Loeschen_ = named(controls::makePictureButton(w, icons::close(), {146, 612, 26, 26}), QStringLiteral("Loeschen"));
    Speichern_ = named(controls::makePictureButton(w, icons::DataIn(), {863, 608, 26, 26}), QStringLiteral("Speichern"));

    // The element type is spelled out because the controls have different classes, and a plain
    // braced list of them would have no common type to deduce.
    for (QWidget *control : std::initializer_list<QWidget *>{KursSchZahl_, Klasscheck_, StaticText3_, StaticText5_, PopupWahl_})
        anchors_.anchor(control, Left | Bottom, CourseStudentsWindowSize);
    // These controls follow the right edge: if the window becomes 100 points wider, Speichern_
    // moves from 863 to 963.
    for (QWidget *control : std::initializer_list<QWidget *>{StaticText4_, StaticText61_, Ausgang11_, Speichern_})
        anchors_.anchor(control, Right | Bottom, CourseStudentsWindowSize);
    anchors_.anchor(Loeschen_, Right | Top, CourseStudentsWindowSize);
}

// Each bar resizes the list on its left and moves every control on its right.
void KurseSchueler::registerWithSplitters()
{
    // The references are only shorthand for the indexes below, which need four student lists and
    // five bars.
    const auto &l = studentLists_;
    const auto &s = splitters_;
    // The lists of moved controls shrink from nine to seven, five, three and one, as each bar
    // leaves out the list it resizes and itself. A new control to the right of some bars has to be
    // added to the entry of each of those bars, or it would stay behind when one is dragged. The
    // bottom row is not registered and so keeps its place.
    assignmentlayout::registerControls(s[0], KursListBox_, {l[0], l[1], s[1], l[2], s[2], l[3], s[3], s[4], Rectangle1_});
    assignmentlayout::registerControls(s[1], l[0], {l[1], l[2], s[2], l[3], s[3], s[4], Rectangle1_});
    assignmentlayout::registerControls(s[2], l[1], {l[2], l[3], s[3], s[4], Rectangle1_});
    assignmentlayout::registerControls(s[3], l[2], {l[3], s[4], Rectangle1_});
    // No list stands to the right of the last bar, so dragging it resizes the fourth student list
    // and takes only the grey bar along.
    assignmentlayout::registerControls(s[4], l[3], {Rectangle1_});
}
