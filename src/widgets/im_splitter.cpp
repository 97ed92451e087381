/*
 * Turns mouse events into moves of the bar and of the controls registered around it. The Qt
 * handlers pass left-button events to the Event_ methods, which record the screen position in
 * mouse_; MoveSplitter takes the step from lastX and lastY, checks the limits, moves the bar and
 * has adjust change the four control lists. Dock reuses MoveSplitter for its jump. Event_Open must
 * have fixed the orientation first, because positions, limits and steps are read along that axis.
 */
#include "im_splitter.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

const QColor LineColour(0xD6D8D8);
const QColor GripColour(0xFF0000);
constexpr int GripSize = 4;
constexpr int GripPitch = 10;

} // namespace

imSplitter::imSplitter(QWidget *parent)
    : QWidget(parent)
{
}

void imSplitter::AddControl(QWidget *control, bool before)
{
    (before ? CtrlArrayBefore : CtrlArrayAfter).append(control);
}

void imSplitter::AddControlNoResize(QWidget *control, bool before)
{
    (before ? CtrlArrayBeforeNoResize : CtrlArrayAfterNoResize).append(control);
}

void imSplitter::Event_Open()
{
    // Set here rather than in showEvent, so a host that calls this before the first show keeps
    // showEvent from running it again.
    opened_ = true;
    IsHorizontalSplitter = height() < width();
    setCursor(IsHorizontalSplitter ? Qt::SplitVCursor : Qt::SplitHCursor);
    mIsDockedPosition = NotDocked;
}

int imSplitter::position() const
{
    return IsHorizontalSplitter ? y() : x();
}

int imSplitter::extent() const
{
    const QWidget *area = parentWidget();
    if (!area)
        return 0;
    return IsHorizontalSplitter ? area->height() : area->width();
}

void imSplitter::MoveSplitter(int dx, int dy)
{
    // Dock passes 0 for the axis it does not move along; the mouse may fill that component, but
    // the step below uses only the splitter's own axis.
    if (dx == 0)
        dx = mouse_.x() - lastX;
    if (dy == 0)
        dy = mouse_.y() - lastY;
    if (dx == 0 && dy == 0)
        return;
    const int step = IsHorizontalSplitter ? dy : dx;
    const int target = position() + step;
    // A refused step leaves lastX and lastY alone, so the mouse's movement adds up. With
    // MinBeforeArea 40 and the bar at 50, a drag of -15 is refused; 5 pixels back make it -10, and
    // the bar lands on 40.
    if (target < MinBeforeArea || target > extent() - MinAfterArea)
        return;

    if (IsHorizontalSplitter)
        move(x(), target);
    else
        move(target, y());
    // Sent before the registered controls are adjusted, so listeners still find their old
    // geometry.
    emit SplitterMoved(x(), y());
    lastX = mouse_.x();
    lastY = mouse_.y();

    if (mIsDocked) {
        mIsDocked = false;
        if (mIsDockedPosition == DockedBefore)
            emit Undocked(true);
        else if (mIsDockedPosition == DockedAfter)
            emit Undocked(false);
        mIsDockedPosition = NotDocked;
    }

    // Before: the far edge follows (resized). After: the near edge follows (moved and
    // resized the other way). Move-only controls shift on either side.
    adjust(CtrlArrayBefore, step, false, true, +1);
    adjust(CtrlArrayBeforeNoResize, step, true, false, 0);
    adjust(CtrlArrayAfter, step, true, true, -1);
    adjust(CtrlArrayAfterNoResize, step, true, false, 0);
}

void imSplitter::adjust(const QList<QPointer<QWidget>> &controls, int step, bool move, bool resize,
                        int resizeSign) const
{
    for (const QPointer<QWidget> &control : controls) {
        // A control deleted since its registration reads as null here.
        if (!control)
            continue;
        QRect rect = control->geometry();
        if (IsHorizontalSplitter) {
            if (move)
                rect.moveTop(rect.top() + step);
            // For an after control at top 100 with height 200, a step of 10 gives top 110 and
            // height 190, so its lower end stays at 300.
            if (resize)
                rect.setHeight(rect.height() + resizeSign * step);
        } else {
            if (move)
                rect.moveLeft(rect.left() + step);
            if (resize)
                rect.setWidth(rect.width() + resizeSign * step);
        }
        control->setGeometry(rect);
    }
}

void imSplitter::Dock(bool before)
{
    if (mIsDocked)
        return;
    const int target = before ? MinBeforeArea : extent() - MinAfterArea;
    if (IsHorizontalSplitter)
        MoveSplitter(0, target - y());
    else
        MoveSplitter(target - x(), 0);
    // Set only after the jump, since an accepted move in MoveSplitter clears the docked state.
    mIsDocked = true;
    mIsDockedPosition = before ? DockedBefore : DockedAfter;
    emit Docked(before);
}

void imSplitter::Event_MouseDown(const QPoint &position, const QPoint &screenPosition)
{
    mouse_ = screenPosition;
    lastX = mouse_.x();
    lastY = mouse_.y();
    emit MouseDown(position.x(), position.y());
}

void imSplitter::Event_MouseDrag(const QPoint &position, const QPoint &screenPosition)
{
    // Screen coordinates are needed because the bar itself moves during the drag, which would
    // shift a position relative to it.
    mouse_ = screenPosition;
    MoveSplitter(0, 0);
    emit MouseDrag(position.x(), position.y());
}

void imSplitter::Event_MouseUp(const QPoint &position, const QPoint &screenPosition)
{
    mouse_ = screenPosition;
    emit MouseUp(position.x(), position.y());
    if (mIsDocked)
        return;
    // With an extent of 500 and DockAfterSize 40, a release at 461 docks and one at 460 does not.
    if (this->position() < DockBeforeSize)
        Dock(true);
    else if (this->position() > extent() - DockAfterSize)
        Dock(false);
}

void imSplitter::Event_DoubleClick(const QPoint &position, const QPoint &screenPosition)
{
    mouse_ = screenPosition;
    if (mIsDocked)
        return;
    if (DoubleClickAction == 1)
        Dock(true);
    else if (DoubleClickAction == 2)
        Dock(false);
    emit DoubleClick(position.x(), position.y());
}

void imSplitter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int middleX = width() / 2;
    const int middleY = height() / 2;
    painter.setPen(LineColour);
    painter.drawLine(middleX, 0, middleX, height());
    painter.setPen(Qt::NoPen);
    painter.setBrush(GripColour);
    for (int offset : {-GripPitch, 0, GripPitch})
        painter.drawEllipse(QRect(middleX - 1, middleY - 3 + offset, GripSize, GripSize));
}

void imSplitter::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!opened_)
        Event_Open();
}

void imSplitter::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        Event_MouseDown(event->position().toPoint(), event->globalPosition().toPoint());
}

void imSplitter::mouseMoveEvent(QMouseEvent *event)
{
    // Qt reports no single button for a move event, so the set of held buttons is tested.
    if (event->buttons() & Qt::LeftButton)
        Event_MouseDrag(event->position().toPoint(), event->globalPosition().toPoint());
}

void imSplitter::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        Event_MouseUp(event->position().toPoint(), event->globalPosition().toPoint());
}

void imSplitter::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        Event_DoubleClick(event->position().toPoint(), event->globalPosition().toPoint());
}
