/*
 * Turns mouse input into one of three prepared faces and into signals. A press that is claimed
 * opens a hold, during which moves and the release are passed on to the Event_ methods; without a
 * claim they are dropped. The face shown doubles as state: a press acts on whether the button
 * looks normal, and dragging switches the face back and forth. Faces depend on icon and size, so
 * they are rebuilt when either changes.
 */
#include "auto_button.h"

#include "button_faces.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

AutoButton::AutoButton(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // Lets the parent show through where a face is transparent.
    setAttribute(Qt::WA_TranslucentBackground);
}

void AutoButton::setIcon(const QImage &icon)
{
    icon_ = icon;
    buildFaces();
    paintIcon();
}

void AutoButton::buildFaces()
{
    enabledIcon_ = buttonfaces::normalFace(icon_, size());
    pressedIcon_ = buttonfaces::pressedFace(icon_, size());
    disabledIcon_ = buttonfaces::disabledFace(icon_, size());
    update();
}

void AutoButton::setMyText(QLabel *label)
{
    myText_ = label;
}

void AutoButton::paintIcon()
{
    // A toggle that is on keeps the face it has, so the call at the end of a release leaves it
    // pressed.
    if (Toggle && toggleOn)
        return;
    setFace(isEnabled() ? Face::Normal : Face::Disabled);
}

void AutoButton::setFace(Face face)
{
    if (face_ == face)
        return;
    face_ = face;
    update();
}

const QImage &AutoButton::image(Face face) const
{
    switch (face) {
    case Face::Pressed:
        return pressedIcon_;
    case Face::Disabled:
        return disabledIcon_;
    case Face::Normal:
        break;
    }
    return enabledIcon_;
}

bool AutoButton::isInside(const QPoint &position) const
{
    // Positions exactly on 0 or on the width or height count as neither inside nor outside, so the
    // face does not flicker at the border. With a width of 20, x from 1 to 19 is inside, and -1 or
    // 21 is outside.
    return position.x() > 0 && position.x() < width() && position.y() > 0 && position.y() < height();
}

bool AutoButton::isOutside(const QPoint &position) const
{
    return position.x() < 0 || position.x() > width() || position.y() < 0 || position.y() > height();
}

void AutoButton::markLabel()
{
    if (!myText_)
        return;
    QFont font = myText_->font();
    font.setBold(true);
    myText_->setFont(font);
}

void AutoButton::releaseLabel()
{
    if (!myText_)
        return;
    QFont font = myText_->font();
    font.setBold(false);
    myText_->setFont(font);
    myText_->repaint();
}

bool AutoButton::Event_MouseDown(const QPoint &)
{
    if (Toggle)
        toggleOn = !toggleOn;
    if (face_ == Face::Normal) {
        markLabel();
        setFace(Face::Pressed);
        emit MouseDown();
        return true;
    }
    if (Toggle) {
        // A press on a toggle that is on switches it off.
        releaseLabel();
        setFace(Face::Normal);
        emit MouseDown();
        // The false answer means no release will follow, so MouseUp is raised here. Action is not
        // raised when a toggle is switched off.
        emit MouseUp();
    }
    return false;
}

void AutoButton::Event_MouseDrag(const QPoint &position)
{
    if (face_ == Face::Pressed && isOutside(position)) {
        releaseLabel();
        setFace(Face::Normal);
        dragOutside_ = true;
        // Leaving takes back what the press did, and coming back in restores it below. A push
        // button ignores toggleOn.
        toggleOn = false;
    }
    if (face_ == Face::Normal && isInside(position)) {
        markLabel();
        setFace(Face::Pressed);
        dragOutside_ = false;
        toggleOn = true;
    }
}

void AutoButton::Event_MouseUp(const QPoint &position)
{
    if (isInside(position)) {
        if (isEnabled() && !Toggle) {
            // A push button springs back before Action, so handlers already see it up. The button
            // must outlive those handlers, because its members are used afterwards.
            setFace(Face::Normal);
            releaseLabel();
        }
        emit Action();
    }
    // A release after dragging out raises no MouseUp.
    if (dragOutside_)
        dragOutside_ = false;
    else
        emit MouseUp();
    paintIcon();
}

void AutoButton::paintEvent(QPaintEvent *)
{
    const QImage &shown = image(face_);
    if (shown.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, shown);
}

void AutoButton::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    buildFaces();
}

void AutoButton::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        paintIcon();
}

void AutoButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    pressClaimed_ = Event_MouseDown(event->position().toPoint());
}

void AutoButton::mouseMoveEvent(QMouseEvent *event)
{
    if (pressClaimed_)
        Event_MouseDrag(event->position().toPoint());
}

void AutoButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (!pressClaimed_ || event->button() != Qt::LeftButton)
        return;
    pressClaimed_ = false;
    Event_MouseUp(event->position().toPoint());
}
