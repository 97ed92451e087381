/*
 * Gives the lists, splitters and bars of the assignment windows one common set of settings and
 * words the question asked before an assignment is saved. The functions keep no state: a window
 * passes its list to setColumns, and the splitter it got from makeSplitter to registerControls
 * once the controls around it exist.
 */
#include "assignment_layout.h"

#include "core/questions.h"
#include "platform/dialogs.h"
#include "platform/list_box.h"
#include "widgets/im_splitter.h"

#include <QFrame>
#include <QHeaderView>

namespace assignmentlayout {

namespace {

// The heading row's height: 35 rows of 16 points fit under it in a list 580 points high.
constexpr int HeadingHeight = 18;

} // namespace

void setColumns(platform::ListBox *list, const QStringList &headings, const QList<int> &widths, int rest)
{
    list->setColumnCount(int(headings.size()));
    list->setHeadings(headings);
    list->header()->setFixedHeight(HeadingHeight);
    list->setColumnWidths(widths);
    // Column 0 is hidden whatever width was given for it; AssignmentList reads the row's number
    // from there.
    list->setColumnHidden(0, true);
    // A header can stretch its last section by itself, while another column needs the Stretch
    // mode. With five headings, rest 4 takes the first way; rest 2 takes the second and switches
    // the first off, so that one column alone gets the spare width.
    list->header()->setStretchLastSection(rest == headings.size() - 1);
    if (rest != headings.size() - 1)
        list->header()->setSectionResizeMode(rest, QHeaderView::Stretch);
    list->setMultipleSelection(true);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setDragEnabled(false);
}

imSplitter *makeSplitter(QWidget *parent, const QRect &geometry)
{
    auto *bar = new imSplitter(parent);
    bar->setGeometry(geometry);
    bar->DockBefore = true;
    bar->DockBeforeSize = 40;
    bar->DockAfter = true;
    bar->DockAfterSize = 40;
    bar->MinBeforeArea = 20;
    bar->MinAfterArea = 20;
    bar->DoubleClickAction = 1;
    bar->HasBackColor = false;
    bar->setFocusPolicy(Qt::ClickFocus);
    return bar;
}

QFrame *makeGreyBar(QWidget *parent, const QRect &geometry)
{
    auto *bar = new QFrame(parent);
    bar->setGeometry(geometry);
    bar->setFrameShape(QFrame::NoFrame);
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, QColor(0xE8, 0xE8, 0xE8));
    bar->setPalette(palette);
    return bar;
}

void registerControls(imSplitter *bar, QWidget *resized, const QList<QWidget *> &moved)
{
    bar->AddControl(resized, true);
    for (QWidget *control : moved)
        bar->AddControlNoResize(control, false);
}

bool confirmAssignment(const QString &message)
{
    return confirmAction(message, irreversibleExplanation(), QStringLiteral("Zuordnen"));
}

} // namespace assignmentlayout
