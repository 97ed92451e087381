// Building the student-to-courses window: its frame and controls at the positions of its
// layout, the edges each control keeps its distance to, and what each splitter bar moves.

#include "schuelerkurse.h"

#include "assignment_layout.h"
#include "assignment_list.h"
#include "widgets/auto_button.h"
#include "widgets/autolistbox.h"
#include "widgets/code_columns.h"
#include "widgets/control_builders.h"
#include "widgets/icons.h"
#include "widgets/im_splitter.h"
#include "widgets/select_cell_list_box.h"
#include "windows/menu/fixed_window.h"

#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>

using assignmentlayout::named;

using controls::named;

namespace {

// Every geometry in CreateControls and createStudentPanel is written for a window of this size. It
// also goes into each anchor call as the reference, so a new size means new rectangles too.
constexpr QSize StudentCoursesWindowSize(827, 646);
constexpr int StudentRowHeight = 16;
constexpr int LetterRowHeight = 14;

const Anchors::Edge Left = Anchors::Left, Top = Anchors::Top, Right = Anchors::Right, Bottom = Anchors::Bottom;

// A column width as a share of the list's width.
constexpr int percent(int listWidth, int share)
{
    // The product comes first because share / 100 alone is 0 in whole numbers. The result is
    // rounded down: percent(307, 12) is 3684 / 100 = 36.
    return listWidth * share / 100;
}

} // namespace

void SchuelerKurse::Layout()
{
    // Sets content_, the parent of the controls, so this must run before CreateControls.
    content_ = setUpResizableWindow(this, QStringLiteral("Kurszuordnung"), StudentCoursesWindowSize, assignmentlayout::MinimumSize);
}

void SchuelerKurse::CreateControls()
{
    QWidget *w = content_;
    // Has to come first: the anchor and splitter calls below use SchListbox_, PopupWahl_ and
    // Alpha_, which are created there.
    createStudentPanel();
    // The right-hand list. Its widths are 0, 35, -1, 30 and 36 for the first five columns; the
    // sixth, the teacher, is fitted in createCourseList. Fixed keeps the user from dragging the
    // column borders, while the middle list below allows it.
    KursListBox2_ = createCourseList(QStringLiteral("KursListBox2"), {500, 13, 307, 580},
                                     {0, 35, -1, percent(307, 10), percent(307, 12)}, QHeaderView::Fixed);
    KursListBox2_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Columns 1 and 2 are kind and course in the column order that createCourseList sets.
    KursListBox2_->setUnsortedColumns({1, 2});
    KursListBox1_ = createCourseList(QStringLiteral("KursListBox1"), {226, 14, 265, 580}, {0, 35, -1, 25, 35},
                                     QHeaderView::Interactive);
    KursListBox1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    StaticText3_ = named(controls::makeLabel(w, QStringLiteral("Kurse beim Schüler eintragen:"), {601, 606, 93, 26},
                                             {.pointSize = 10, .alignment = Qt::AlignRight, .multiLine = true}),
                         QStringLiteral("StaticText3"));
    StaticText4_ = named(controls::makeLabel(w, QStringLiteral("Zuordnung löschen"), {300, 624, 110, 19},
                                             {.colour = QColor(0x80, 0x00, 0x00), .pointSize = 10, .bold = true,
                                              .alignment = Qt::AlignHCenter}),
                         QStringLiteral("StaticText4"));
    // The bars stand in the gaps from left to right: the student list ends at 214 and the middle
    // list starts at 226, the right list starts at 500 and ends at 807. The registrations below
    // rely on this order.
    const QRect splitterPlaces[] = {{214, 13, 10, 578}, {489, 13, 10, 587}, {808, 12, 10, 587}};
    for (int i = 0; i < 3; ++i)
        splitters_[i] = named(assignmentlayout::makeSplitter(w, splitterPlaces[i]), QStringLiteral("imSplitter%1").arg(i + 1));
    Rectangle1_ = named(assignmentlayout::makeGreyBar(w, {821, 0, 3, 584}), QStringLiteral("Rectangle1"));
    Ausgang11_ = named(controls::makePictureButton(w, icons::Exit1(), {777, 612, 29, 22}), QStringLiteral("Ausgang11"));
    Speichern_ = named(controls::makePictureButton(w, icons::DataIn(), {706, 606, 26, 26}), QStringLiteral("Speichern"));
    Loeschen_ = named(controls::makePictureButton(w, icons::close(), {342, 598, 26, 26}), QStringLiteral("Loeschen"));

    // Without Right the width stays as it is and only the height follows the window. KursListBox2_
    // ends at 593 of 646, so it keeps 53 pixels below it.
    for (QWidget *control : std::initializer_list<QWidget *>{SchListbox_, KursListBox1_, KursListBox2_, splitters_[0]})
        anchors_.anchor(control, Left | Top | Bottom, StudentCoursesWindowSize);
    for (QWidget *control : std::initializer_list<QWidget *>{PopupWahl_, Alpha_, StaticText4_})
        anchors_.anchor(control, Left | Bottom, StudentCoursesWindowSize);
    // These move with the lower right corner and keep their size; Ausgang11_ stays 21 pixels from
    // the right edge and 12 from the bottom.
    for (QWidget *control : std::initializer_list<QWidget *>{StaticText3_, Speichern_, Ausgang11_})
        anchors_.anchor(control, Right | Bottom, StudentCoursesWindowSize);
    anchors_.anchor(Loeschen_, Right | Top, StudentCoursesWindowSize);
    anchors_.anchor(Rectangle1_, Anchors::All, StudentCoursesWindowSize);

    const auto &s = splitters_;
    // The second argument is the list left of the bar, the braces hold what stands to its right,
    // later bars included. The chain gets shorter from bar to bar, so a control added on the right
    // belongs in each chain whose bar stands left of it.
    assignmentlayout::registerControls(s[0], SchListbox_, {KursListBox1_, s[1], KursListBox2_, s[2], Rectangle1_});
    assignmentlayout::registerControls(s[1], KursListBox1_, {KursListBox2_, s[2], Rectangle1_});
    assignmentlayout::registerControls(s[2], KursListBox2_, {Rectangle1_});
}

// A course list: columns number (hidden), kind, course, block, students, teacher; the
// teacher's code is as wide as a code needs, the course takes the room the others leave.
// `mode` says whether the user may widen the other columns.
AssignmentList *SchuelerKurse::createCourseList(const QString &name, const QRect &geometry, const QList<int> &widths,
                                                QHeaderView::ResizeMode mode)
{
    auto *list = named(new AssignmentList({}, content_), name);
    list->setGeometry(geometry);
    // The -1 in `widths` stands at index 2, the course column, and the same index is the last
    // argument here and in fitCodeColumns. Moving the course column means changing all three.
    assignmentlayout::setColumns(list,
                                 {QString(), QStringLiteral("K"), QStringLiteral("Kurs"), QStringLiteral("Bl."),
                                  QStringLiteral("S."), QStringLiteral("L.")},
                                 widths, 2);
    // Without a section index this sets the mode of the whole header, so a mode meant for a single
    // column has to be set after this line.
    list->header()->setSectionResizeMode(mode);
    controls::fitCodeColumns(*list, {5}, 2);
    return list;
}

void SchuelerKurse::createStudentPanel()
{
    QWidget *w = content_;
    SchListbox_ = named(new Autolistbox(w), QStringLiteral("SchListbox"));
    SchListbox_->setGeometry(15, 13, 199, 550);
    SchListbox_->setColumnCount(3);
    SchListbox_->setHeadings({QString(), QStringLiteral("Name"), QStringLiteral("Vorname")});
    // Two widths for three columns: the number gets 0, the surname 199 * 60 / 100 = 119, and the
    // first name fills what is left because the last section stretches.
    SchListbox_->setColumnWidths({0, 199 * 60 / 100});
    SchListbox_->header()->setStretchLastSection(true);
    SchListbox_->header()->setSectionResizeMode(QHeaderView::Fixed);
    SchListbox_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    SchListbox_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SchListbox_->setDragEnabled(false);
    // In Qt a view does not take ownership of its delegate; the list is therefore also handed to
    // the delegate, in the place where Qt classes take their parent.
    SchListbox_->setItemDelegate(
        new RowHeightDelegate(GridLineDelegate::Lines::DottedVertical, StudentRowHeight, SchListbox_));

    PopupWahl_ = named(new QComboBox(w), QStringLiteral("PopupWahl"));
    PopupWahl_->setGeometry(15, 571, 197, 20);

    Alpha_ = named(new SelectCellLB(w), QStringLiteral("Alpha"));
    controls::setTextSize(Alpha_, 11);
    // The copy is taken after setTextSize, so a size set in the widget's font survives; taken
    // earlier, setFont would bring back the old one.
    QFont bold = Alpha_->font();
    bold.setBold(true);
    Alpha_->setFont(bold);
    Alpha_->setGeometry(20, 603, 199, 30);
    Alpha_->setColumnCount(LetterColumns);
    Alpha_->setHeadings({});
    QList<int> letterWidths;
    // Equal shares of the width inside the frame. The division rounds down, so the columns
    // together cannot be wider than that room; a few pixels may stay free at the right.
    for (int column = 0; column < LetterColumns; ++column)
        letterWidths.append((199 - 2 * Alpha_->frameWidth()) / LetterColumns);
    Alpha_->setColumnWidths(letterWidths);
    Alpha_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Alpha_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A tree view's indentation would take room from the first column only and make its letters
    // sit differently from the others.
    Alpha_->setIndentation(0);
    // Two rows of 14 pixels need 28 of the box's 30.
    Alpha_->setItemDelegate(new RowHeightDelegate(GridLineDelegate::Lines::SolidAll, LetterRowHeight, Alpha_));
    // The Tab key reaches the letters, but a mouse click does not take the focus away from another
    // control.
    Alpha_->setFocusPolicy(Qt::TabFocus);
    Alpha_->setAllColumnsShowFocus(false);
}
