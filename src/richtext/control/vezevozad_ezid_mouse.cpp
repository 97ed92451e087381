#include "richtext/control/vezevozad_ezid.h"

#include "richtext/model/ft_document.h"

#include <QApplication>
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
    FTInsertionOffset selStart;
    FTInsertionOffset selEnd;
    doc_->getSelectionRange(selStart, selEnd);
    const bool hadSelection = doc_->isSelected();
    bool bias = false;
    const bool hit = doc_->findInsertionPoint(at.x(), at.y(), bias);
    if (hit && hadSelection && !extend && DragAndDrop && doc_->getInsertionOffset().compare(selStart) >= 0
        && doc_->getInsertionOffset().compare(selEnd) <= 0) {
        // Pressed inside the selection: it stays, and moving the mouse drags it.
        doc_->setInsertionPoint(before, false);
        doc_->selectSegment(selStart, selEnd);
        dragCandidate_ = true;
        pressPoint_ = at;
        return;
    }
    if (hit) {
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
    if (dragCandidate_) {
        if ((at - pressPoint_).manhattanLength() >= QApplication::startDragDistance()) {
            dragCandidate_ = false;
            inMouseDownEvent_ = false;
            startContentDrag();
        }
        return;
    }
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
    if (dragCandidate_) {
        // A click inside the selection without a drag places the caret there.
        dragCandidate_ = false;
        bool bias = false;
        doc_->deselectAll();
        doc_->findInsertionPoint(pressPoint_.x(), pressPoint_.y(), bias);
    }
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
