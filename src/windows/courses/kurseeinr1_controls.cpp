// Building the course set-up window: its frame and its controls at the positions of its
// layout. The course rows stand in a panel that scrolls once a subject has more courses than
// the ten rows the window shows at once.

#include "kurseeinr1.h"

#include "course_setup.h"
#include "platform/list_box.h"
#include "widgets/auto_button.h"
#include "widgets/control_builders.h"
#include "widgets/icons.h"
#include "windows/menu/fixed_window.h"

#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

using controls::LabelLook;

using controls::named;

namespace {

constexpr QSize CourseSetupWindowSize(702, 513);

const QColor DarkRed(0x80, 0x00, 0x00);
const QColor Blue(0x05, 0x11, 0xFF);

// The rows: the first at 125, one every 26 points; ten are visible at a time.
constexpr int FirstRowTop = 125;
// With this pitch the tenth row, index 9, starts at 125 + 9 * 26 = 359. The ten rows end at 385,
// just above the label st(13), which stands at 386. A larger pitch or more visible rows would need
// the controls below to move too.
constexpr int RowPitch = 26;
// This is also the smallest number of rows ensureRows() builds, so orderTabs() can count on rows 0
// and 5 being there.
constexpr int VisibleRows = 10;
// The panel of rows starts a little left of the first column and leaves room for a scroll
// bar right of the last.
constexpr QRect RowArea(170, FirstRowTop, 527, VisibleRows * RowPitch);

// One column of the rows: its left edge and width in window coordinates.
struct Column {
    int left;
    int width;
};
// The places end at 550 + 130 = 680 and RowArea ends at 697, which leaves 17 points for the
// vertical scroll bar. A column that reached further right could be covered by the bar.
constexpr Column CourseColumn{177, 68}, NumberColumn{256, 55}, TeacherColumn{324, 58}, DayColumn{395, 60},
    TimeColumn{473, 67}, PlaceColumn{550, 130};
constexpr int FieldHeight = 22;
constexpr int PopupHeight = 20;

// The place of a row's control inside the panel of rows.
QRect inPanel(const Column &column, int row, int height, int raise = 0)
{
    // Only the horizontal position is converted from window coordinates; the vertical one counts
    // from the top of the panel, because RowArea already starts at the first row. CourseColumn in
    // row 2 gives x = 177 - 170 = 7 and y = 2 * 26 = 52. A raise of 1 in row 5 gives 129 instead
    // of 130.
    return {column.left - RowArea.left(), row * RowPitch - raise, column.width, height};
}


QString member(const char *array, int index)
{
    // Builds the object name of one control of an array, for example "WK1(3)" from "WK1" and 3.
    return QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(index);
}

} // namespace

void KurseEinr1::Layout()
{
    // CreateControls() takes content_ as the parent of the controls, so the frame has to be set up
    // first.
    content_ = setUpFixedWindow(this, QStringLiteral("Kurse einrichten"), CourseSetupWindowSize);
}

void KurseEinr1::CreateControls()
{
    QWidget *w = content_;
    const LabelLook tenPoints{.pointSize = 10};
    const LabelLook heading{.pointSize = 10, .alignment = Qt::AlignHCenter};
    const LabelLook blueTwoLines{.colour = Blue, .pointSize = 10, .bold = true, .multiLine = true};
    // Keeps each label in st_ under the same number that its object name carries. The numbers have
    // gaps and are not added in order, so they are keys and not positions.
    auto addSt = [this, w](int index, const QString &text, const QRect &geometry, const LabelLook &look) {
        st_.insert(index, named(controls::makeLabel(w, text, geometry, look), member("st", index)));
    };

    FachList_ = named(new platform::ListBox(w), QStringLiteral("FachList"));
    FachList_->setGeometry(13, 18, 135, 477);
    FachList_->setColumnCount(2);
    FachList_->setHeadings({QString(), QStringLiteral("Fächer")});
    // Only the first column gets a width, and that is 0 to go with its empty heading. The subject
    // column needs none, since the header stretches the last section over the remaining room.
    FachList_->setColumnWidths({0});
    FachList_->header()->setStretchLastSection(true);
    // Fixed sections can't be dragged wider, so the zero-width column can't be pulled open with
    // the mouse.
    FachList_->header()->setSectionResizeMode(QHeaderView::Fixed);
    FachList_->header()->setSectionsClickable(false);
    FachList_->setMultipleSelection(true);
    FachList_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    FachList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FachList_->setDragEnabled(false);

    Fachnam_ = named(controls::makeLabel(w, QStringLiteral("Gemeinschaftskunde"), {218, 18, 310, 20},
                                         {.colour = QColor(0x00, 0x00, 0xFF), .bold = true}),
                     QStringLiteral("Fachnam"));
    addSt(2, QStringLiteral("Neigungskurse"), {168, 46, 189, 15}, {.colour = DarkRed, .pointSize = 10, .bold = true});
    KurseWP1_ = named(controls::makeField(w, {269, 66, 31, 22}), QStringLiteral("KurseWP1"));
    addSt(5, QStringLiteral("Anzahl der Kurse"), {168, 71, 103, 15}, tenPoints);
    KuEinrichten_ = named(controls::makePushButton(w, QStringLiteral("laut Eingabe 'Anzahl'"), {272, 440, 163, 20}),
                          QStringLiteral("KuEinrichten"));
    addSt(12, QStringLiteral("Lehrer"), {333, 108, 41, 10}, heading);
    addSt(11, QStringLiteral("Kurs"), {185, 108, 43, 10}, heading);
    KuLehrer_ = named(controls::makePushButton(w, QStringLiteral("Änderungen speichern"), {456, 440, 171, 20}),
                      QStringLiteral("KuLehrer"));
    addSt(13, QStringLiteral("Kurse können hier nicht gelöscht werden."), {177, 386, 237, 20},
          {.colour = QColor(0xFF, 0x00, 0x00), .pointSize = 10, .bold = true});
    Line1_ = named(controls::makeSeparator(w, {160, 90, 467, 12}), QStringLiteral("Line1"));
    addSt(29, QStringLiteral("Fach"), {168, 21, 43, 15}, {.colour = DarkRed, .pointSize = 10, .bold = true});
    addSt(32, QStringLiteral("Kursnr."), {254, 108, 58, 10}, heading);
    KuEinrichten1_ = named(controls::makePushButton(w, QStringLiteral("1 Kurs Pro Fach"), {272, 476, 163, 20}),
                           QStringLiteral("KuEinrichten1"));
    // The line break is part of the text, hyphen included, so the look has to allow several lines.
    // The same holds for st(19).
    addSt(14, QStringLiteral("Für die ausge-\nwählten Fächer:"), {175, 474, 94, 26}, blueTwoLines);
    addSt(15, QStringLiteral("Wochentag"), {392, 105, 68, 16}, heading);
    addSt(16, QStringLiteral("Zeit (Beginn)"), {471, 105, 68, 16}, heading);
    addSt(17, QStringLiteral("Ort"), {552, 105, 128, 16}, heading);
    addSt(18, QStringLiteral("Kurse einrichten:"), {177, 410, 191, 24}, {.colour = Blue, .bold = true, .underline = true});
    addSt(19, QStringLiteral("Für das ausge-\nwählte Fach:"), {175, 438, 94, 26}, blueTwoLines);
    Ausgang11_ = named(controls::makePictureButton(w, icons::Exit1(), {653, 472, 29, 22}), QStringLiteral("Ausgang11"));

    rowArea_ = named(new QScrollArea(w), QStringLiteral("Kursreihen"));
    rowArea_->setGeometry(RowArea);
    rowArea_->setFrameShape(QFrame::NoFrame);
    rowArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rowArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The scroll area itself takes no focus, so the Tab key goes straight to the fields inside it,
    // in the order orderTabs() sets.
    rowArea_->setFocusPolicy(Qt::NoFocus);
    rowPanel_ = new QWidget;
    rowPanel_->setAutoFillBackground(false);
    // The panel is created without a parent; setWidget() makes it a child of the scroll area,
    // which then deletes it. The area does not resize its widget by default, so the size set in
    // ensureRows() is the one that counts.
    rowArea_->setWidget(rowPanel_);
    rowArea_->viewport()->setAutoFillBackground(false);
    // This has to stay the last step: it places rows in rowPanel_ and then calls orderTabs(),
    // which uses the subject list, the number field and three of the buttons made above.
    ensureRows(VisibleRows);
}

void KurseEinr1::ensureRows(int count)
{
    // A call for fewer rows still gives ten. Rows are only added here and not removed, so a
    // smaller count after a larger one just makes the panel shorter.
    count = qMax(count, VisibleRows);
    if (count > rowCount()) {
        // The loop ends because addCourseRow() raises rowCount() by one on each pass. The tab
        // chain is rebuilt only when rows were added, as it would otherwise be unchanged.
        while (rowCount() < count)
            addCourseRow();
        orderTabs();
    }
    // The panel is as tall as the rows in use, so it scrolls only while they need it.
    const bool scrolls = count > VisibleRows;
    // With 12 courses the panel is 12 * 26 = 312 high in an area of 260, so a bar appears and its
    // width is taken off the panel. Without that the right edge would lie under the bar, and there
    // is no horizontal bar to reach it. With ten courses both heights are 260 and the full width
    // is used.
    rowPanel_->resize(RowArea.width() - (scrolls ? rowArea_->verticalScrollBar()->sizeHint().width() : 0),
                      count * RowPitch);
}

void KurseEinr1::addCourseRow()
{
    QWidget *panel = rowPanel_;
    // The index has to be read before the first append, since the lists grow during this method
    // and each control of the row needs the same number.
    const int row = rowCount();
    auto field = [this, panel, row](const char *array, const Column &column, int raise = 0) {
        QLineEdit *edit = named(controls::makeField(panel, inPanel(column, row, FieldHeight, raise)), member(array, row));
        // The index travels with the field, so code that is handed only the widget can still find
        // its row.
        edit->setProperty("row", row);
        // An explicit hide() keeps the field out of sight even when the panel is shown; a row
        // appears only once its controls are shown one by one.
        edit->hide();
        return edit;
    };
    WK1_.append(field("WK1", CourseColumn));
    WK1_.last()->setReadOnly(true);
    // The window gets to see the events of this field before the field does. A read-only field
    // still takes focus and mouse events. The course number and the weekday have no such filter.
    WK1_.last()->installEventFilter(this);
    WK1L_.append(field("WK1L", TeacherColumn));
    WK1L_.last()->installEventFilter(this);
    // The layout places the course number of the sixth row one point higher than its row.
    WP1KuNr_.append(field("WP1KuNr", NumberColumn, row == 5 ? 1 : 0));
    WK1Z_.append(field("WK1Z", TimeColumn));
    // The mask allows two digits, a fixed point and two digits, but requires none of them. The
    // point belongs to the text, so text() of an untouched field gives "." and not an empty
    // string.
    WK1Z_.last()->setInputMask(QStringLiteral("00\\.00"));
    WK1Z_.last()->installEventFilter(this);
    auto *day = named(new QComboBox(panel), member("WK1Tag", row));
    day->addItems(coursesetup::weekdays());
    day->setGeometry(inPanel(DayColumn, row, PopupHeight));
    day->hide();
    WK1Tag_.append(day);
    Ort_.append(field("Ort", PlaceColumn));
    Ort_.last()->installEventFilter(this);
}

void KurseEinr1::orderTabs()
{
    // The order runs through course and teacher row by row, then through the remaining columns
    // from top to bottom. It begins FachList, KurseWP1, WK1(0), WK1L(0), KuEinrichten, WK1(1).
    // Hidden controls may be in the chain, because Tab skips them.
    QList<QWidget *> order{FachList_, KurseWP1_};
    for (int row = 0; row < rowCount(); ++row) {
        order << WK1_[row] << WK1L_[row];
        if (row == 0)
            order << KuEinrichten_;
        if (row == 5)
            order << KuLehrer_;
    }
    for (QLineEdit *field : std::as_const(WP1KuNr_))
        order << field;
    order << KuEinrichten1_;
    for (QLineEdit *field : std::as_const(WK1Z_))
        order << field;
    for (QComboBox *day : std::as_const(WK1Tag_))
        order << day;
    for (QLineEdit *field : std::as_const(Ort_))
        order << field;
    // Each call puts one widget behind its predecessor, so the pairs must be linked from front to
    // back. Ten rows make 65 widgets and 64 calls.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}
