#include "richtext/control/vezevozad_ezid.h"

#include "richtext/model/ft_document.h"

#include <QMouseEvent>

// Placing the caret and selecting by mouse.

void VezevozadEzid::mousePressEvent(QMouseEvent *event)
{
    if (!doc_ || event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    const QPoint at = event->position().toPoint();
    if (MouseDown && MouseDown(at.x(), at.y()))
        return;
    inMouseDownEvent_ = true;
    const FTInsertionOffset before = doc_->getInsertionOffset();
    const bool extend = event->modifiers().testFlag(Qt::ShiftModifier);
    bool bias = false;
    if (doc_->findInsertionPoint(at.x(), at.y(), bias)) {
        if (extend) {
            if (!doc_->isSelected())
                anchorOffset_ = before;
            doc_->selectSegment(anchorOffset_, doc_->getInsertionOffset());
        } else {
            doc_->deselectAll();
            anchorOffset_ = doc_->getInsertionOffset();
        }
    }
    caretMoved();
    doc_->blinkCaret(true);
    update(false, true);
}

void VezevozadEzid::mouseMoveEvent(QMouseEvent *event)
{
    if (!doc_ || !inMouseDownEvent_ || !(event->buttons() & Qt::LeftButton)) {
        setVisibleCursorState(true);
        if (doc_)
            setCursor(Qt::IBeamCursor);
        return;
    }
    const QPoint at = event->position().toPoint();
    inMouseDrag_ = true;
    scrollToMouse(at.x(), at.y());
    if (MouseDrag)
        MouseDrag(at.x(), at.y());
    bool bias = false;
    if (doc_->findInsertionPoint(at.x(), at.y(), bias)) {
        const FTInsertionOffset current = doc_->getInsertionOffset();
        if (current == anchorOffset_)
            doc_->deselectAll();
        else
            doc_->selectSegment(anchorOffset_, current);
        // The caret stays at the moving end of the selection.
        doc_->setInsertionPoint(current, true);
    }
    update(false, true);
}

void VezevozadEzid::mouseReleaseEvent(QMouseEvent *event)
{
    const bool wasDown = inMouseDownEvent_;
    inMouseDownEvent_ = false;
    inMouseDrag_ = false;
    if (!doc_ || !wasDown)
        return;
    caretMoved();
    const QPoint at = event->position().toPoint();
    if (MouseUp)
        MouseUp(at.x(), at.y());
    update(false, true);
}

void VezevozadEzid::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!doc_ || event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    bool bias = false;
    FTInsertionOffset start;
    FTInsertionOffset end;
    doc_->deselectAll();
    if (doc_->findInsertionPoint(at.x(), at.y(), bias)
        && doc_->findWordBoundaryAtOffset(doc_->getInsertionOffset(), start, end) && start != end) {
        doc_->selectSegment(start, end);
        anchorOffset_ = start;
    }
    inMouseDownEvent_ = true;   // a drag after the second press extends from here
    update(false, true);
    if (DoubleClick)
        DoubleClick(at.x(), at.y());
}
