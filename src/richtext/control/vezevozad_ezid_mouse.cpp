/*
 * Turns mouse events into caret places, selections and picture handling. A press that the host
 * does not take sets inMouseDownEvent_, places the caret, counts the click and may pick up a
 * picture; moves with the left button down then extend the selection, and the release acts on a
 * single click and ends the press. Double and triple clicks act on the press and leave the clicked
 * word or paragraph in the anchor fields, from which a later drag grows the selection. Pictures
 * are held by weak pointers, as they may go away between press and release.
 */
#include "richtext/control/vezevozad_ezid.h"

#include "richtext/model/ft_custom.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_insertion_point.h"
#include "richtext/model/ft_page.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_picture.h"
#include "richtext/model/ft_utilities.h"
#include "richtext/undo/ruz_undo_manager.h"

#include <QElapsedTimer>
#include <QMouseEvent>

// Mouse presses with their click series, selection by mouse (characters, words after a
// double click, paragraphs after a triple click), Shift presses, the release and the
// pointer entering, moving over and leaving the control.

void VezevozadEzid::mousePressEvent(QMouseEvent *event)
{
    eventModifiers_ = event->modifiers();
    eventButtons_ = event->buttons();
    if (!doc_ || event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    commitPreedit();
    const QPoint at = event->position().toPoint();
    callMouseDown(at.x(), at.y());
}

void VezevozadEzid::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The control counts its clicks itself: a second press is a press like any other.
    mousePressEvent(event);
}

void VezevozadEzid::mouseMoveEvent(QMouseEvent *event)
{
    eventModifiers_ = event->modifiers();
    eventButtons_ = event->buttons();
    if (!doc_)
        return;
    const QPoint at = event->position().toPoint();
    // A drag needs a press that the control took: after one that the host kept, moves are plain
    // moves even with the button down.
    if (inMouseDownEvent_ && event->buttons().testFlag(Qt::LeftButton))
        callMouseDrag(at.x(), at.y());
    else
        callMouseMove(at.x(), at.y());
}

void VezevozadEzid::mouseReleaseEvent(QMouseEvent *event)
{
    eventModifiers_ = event->modifiers();
    eventButtons_ = event->buttons();
    // A release without a press of the control's own is ignored, as when the host took the press
    // or a contextual menu ended it.
    if (!doc_ || event->button() != Qt::LeftButton || !inMouseDownEvent_)
        return;
    const QPoint at = event->position().toPoint();
    callMouseUp(at.x(), at.y());
}

void VezevozadEzid::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    callMouseEnter();
}

void VezevozadEzid::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    callMouseExit();
}

// Time in sixtieths of a second, so 500 ms give 30. The host's currentTicks replaces the clock
// when set; otherwise one clock, started at its first use, serves all controls.
int VezevozadEzid::ticksNow() const
{
    if (currentTicks)
        return currentTicks();
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return int(clock.elapsed() * 60 / 1000);
}

// Returns false when the host took the press or there is no document; the press has then not
// begun, and no drag or release follows from it. The order below matters: the caret is placed
// before the clicks are counted, and the count is known before handleClicks acts on it.
bool VezevozadEzid::callMouseDown(int x, int y)
{
    targetCustomObject_.reset();
    if (MouseDown && MouseDown(x, y))
        return false;
    if (!doc_)
        return false;
    inMouseDownEvent_ = true;
    if (!doc_->isSelected())
        absoluteMouseDownTime_ = ticksNow();
    setFocus(Qt::MouseFocusReason);
    inMouseDrag_ = false;
    // The picture in resize mode before this press is remembered, so that callMouseUp can tell a
    // press on that same picture from one that has just picked another.
    currentResizePicture_ = doc_->isInResizeMode() ? doc_->getResizePicture()->weak_from_this()
                                                   : std::weak_ptr<FTObject>();
    targetResizePicture_.reset();
    imageResizeOffset_.clear();
    imageResizeWidthOld_ = imageResizeHeightOld_ = imageResizeWidthNew_ = imageResizeHeightNew_ = -1;
    anchorLeft_.clear();
    anchorRight_.clear();
    anchorType_ = 0;
    if (handlePictureResize(x, y))
        handleMouseDown(x, y);
    handleClickCount(x, y);
    handleClicks(x, y);
    // Comes after the clicks, because a word or paragraph they selected keeps a picture from being
    // picked up outside resize mode. It also sets the custom object that is told of the press
    // next.
    takePictureUnderPress(x, y);
    if (auto *custom = dynamic_cast<FTPicture *>(targetCustomObject_.lock().get()))
        custom->callMouseDown(x, y);
    mouseDownX_ = mouseDragX_ = x;
    mouseDownY_ = mouseDragY_ = y;
    return true;
}

// In resize mode a press beside any picture ends the mode, and a press on another picture moves
// the mode to it. Outside resize mode a picture is taken only while nothing is selected. A
// read-only control takes none.
void VezevozadEzid::takePictureUnderPress(int x, int y)
{
    FTParagraph *paragraph = nullptr;
    FTPicture *picture = nullptr;
    const bool onPicture =
        doc_->isPointInPicture(x, y, yDisplayPosition_, getDisplayHeight(), paragraph, picture) && picture;
    if (doc_->isInResizeMode()) {
        if (!onPicture) {
            doc_->deselectResizePictures();
            update(true, true);
            return;
        }
    } else if (!onPicture || doc_->isSelected()) {
        return;
    }
    if (readOnly)
        return;
    targetResizePicture_ = picture->weak_from_this();
    if (doc_->getResizePicture() != picture) {
        doc_->deselectResizePictures();
        doc_->setResizePicture(picture, paragraph, x, y);
        update(true, true);
    }
    if (dynamic_cast<FTCustom *>(picture))
        targetCustomObject_ = picture->weak_from_this();
}

void VezevozadEzid::handleMouseDown(int x, int y)
{
    // Read before the point is looked up, which moves the caret: a Shift press without a selection
    // extends from this place.
    currentInsertionOffset_ = doc_->getInsertionOffset();
    if (isShiftKeyPressed()) {
        mouseShiftDragSelection(x, y);
        return;
    }
    if (!placeCaretAtPoint(x, y))
        return;
    anchorOffset_ = doc_->getInsertionOffset();
    // With no last end, the first drag step is not mistaken for a mouse that has stayed where it
    // was.
    lastEndPosition_.clear();
    if (doc_->isSelected()) {
        // A press inside the selection keeps it, so that it can be dragged out.
        if (!doc_->isPositionSelected(anchorOffset_)) {
            // When the press is inside the selection, it is handleSingleClick that removes it, on
            // a release without a drag.
            doc_->deselectAll();
            update(true, true);
        }
    } else {
        blinkCaret(true);
        update(false, true);
    }
}

// The caret to the place a click names. Right of a paragraph's last line the point names the
// place after the paragraph's end; the caret goes where End puts it instead, before the end,
// so that typing or a paste there treats it alike.
bool VezevozadEzid::placeCaretAtPoint(int x, int y)
{
    // False when the point names no place in the text. In a paragraph of length 5, a click that
    // gives offset 6 leaves the caret at 5.
    bool bias = false;
    if (!doc_->findInsertionPoint(x, y, bias))
        return false;
    const FTInsertionOffset caret = doc_->getInsertionOffset();
    FTParagraph *paragraph = doc_->getParagraph(caret.paragraph);
    if (paragraph && caret.offset > paragraph->getLength())
        doc_->setInsertionPoint(caret.paragraph, paragraph->getLength(), true);
    return true;
}

void VezevozadEzid::handleClickCount(int x, int y)
{
    const int now = ticksNow();
    // Counting never moves the caret.
    const FTInsertionOffset saved = doc_->getInsertionOffset();
    bool bias = false;
    doc_->findInsertionPoint(x, y, bias);
    const FTInsertionOffset point = doc_->getInsertionOffset();
    // findInsertionPoint answers by moving the caret, so the caret is put back once the place has
    // been read.
    doc_->setInsertionPoint(saved, false);
    const bool samePlace = (!point.isSet() && !lastClickOffset_.isSet()) || point.compare(lastClickOffset_) == 0;
    // The time runs from the first click of the series, not from the last one, so all its clicks
    // must fall within tripleClickTime_. The count may reach 4, for which handleClicks does
    // nothing; a fifth click starts again at 1.
    if (now - mouseDownStartTime_ <= tripleClickTime_ && clickCount_ >= 1 && clickCount_ <= 3 && samePlace) {
        ++clickCount_;
        return;
    }
    lastClickOffset_ = point;
    mouseDownStartTime_ = now;
    clickCount_ = 1;
}

void VezevozadEzid::handleClicks(int x, int y)
{
    if (clickCount_ == 2)
        handleDoubleClick(x, y);
    else if (clickCount_ == 3)
        handleTripleClick(x, y);
}

void VezevozadEzid::handleDoubleClick(int x, int y)
{
    if (FTPicture *picture = doc_->getResizePicture()) {
        // A double click on the picture in resize mode selects nothing.
        FTPage *page = nullptr;
        int left = 0;
        int top = 0;
        int pageNumber = 0;
        int px = 0;
        int py = 0;
        findPictureCoordinates(picture, page, left, top);
        convertDisplayToPageCoordinates(x, y, pageNumber, px, py);
        if (page && page->getAbsolutePage() == pageNumber && picture->isPointWithin(px - left, py - top))
            return;
    }
    FTInsertionPoint *ip = doc_->getInsertionPoint();
    FTParagraph *paragraph = ip->getCurrentParagraph();
    if (paragraph) {
        const int index = paragraph->getAbsoluteIndex();
        const int o = ip->getOffset().offset;
        const QString t = paragraph->getText(true);
        const int length = paragraph->getLength();
        // Tabs and inline objects divide words too.
        const auto divides = [&](int i) { return FTUtilities::isWordDivider(t.mid(i, 1)); };
        // The word is widened from the caret to the nearest divider on each side. In "ab cd", with
        // the space as divider, a caret at 1 gives 0 to 2; a caret at 4 gives 3 to 5, and since 5
        // is the paragraph's length the end becomes 6.
        int ws = o;
        while (ws > 0 && !divides(ws - 1))
            --ws;
        int we = o;
        while (we < length && !divides(we))
            ++we;
        if (we >= length)
            we = length + 1;   // a word running to the paragraph's end takes the end with it
        if (ws < we) {
            // A range of blanks alone is not selected, but a single picture is, even though its
            // place in the text may look blank.
            const bool onePicture = we == ws + 1 && paragraph->isOffsetPicture(we);
            if (onePicture || !t.mid(ws, we - ws).trimmed().isEmpty()) {
                doc_->deselectAll();
                if (onePicture && isOptionKeyPressed()) {
                    if (auto *picture = dynamic_cast<FTPicture *>(paragraph->getItem(paragraph->findItem(we, false))))
                        picture->setResizeMode(true);
                }
                doc_->selectSegment(doc_->newInsertionOffset(index, ws), doc_->newInsertionOffset(index, we));
                // The clicked word is kept as the least that a following drag selects; type 2
                // makes mouseDragSelection grow it by words.
                anchorLeft_ = doc_->newInsertionOffset(index, ws);
                anchorRight_ = doc_->newInsertionOffset(index, we);
                anchorType_ = 2;
                update(true, true);
            }
        }
    }
    // The host is told even when no word was found, but not of a double click on the picture in
    // resize mode, which has returned above.
    if (DoubleClick)
        DoubleClick(x, y);
}

// Selects the caret's paragraph: one of length 5 gives 0 to 6, while an empty one gives the empty
// range 0 to 0. Anchor type 3 makes a following drag grow by paragraphs.
void VezevozadEzid::handleTripleClick(int x, int y)
{
    FTInsertionOffset start = doc_->getInsertionOffset();
    start.offset = 0;
    start.bias = false;
    FTInsertionOffset end = start;
    if (FTParagraph *paragraph = doc_->getParagraph(start.paragraph); paragraph && paragraph->getLength() > 0)
        end.offset = paragraph->getLength() + 1;   // the paragraph end with it
    doc_->deselectAll();
    doc_->deselectResizePictures();
    doc_->selectSegment(start, end);
    anchorLeft_ = start;
    anchorRight_ = end;
    anchorType_ = 3;
    update(true, true);
    if (TripleClick)
        TripleClick(x, y);
}

// Moves one end of a drag out to a boundary of the given type: a word for 2, a paragraph for 3,
// and the position itself for other types. A paragraph that does not exist gives a default offset.
FTInsertionOffset VezevozadEzid::findAnchorPosition(int type, const FTInsertionOffset &position, bool forward) const
{
    FTParagraph *paragraph = doc_->getParagraph(position.paragraph);
    if (!paragraph)
        return FTInsertionOffset();
    if (type == 2) {
        int a = FTUtilities::findEndOfWord(paragraph->getText(false), position.offset, forward);
        if (!forward)
            a = std::max(0, a - 1);
        return doc_->newInsertionOffset(position.paragraph, a);
    }
    if (type == 3)
        return doc_->newInsertionOffset(position.paragraph, forward ? paragraph->getLength() : 0);
    return doc_->newInsertionOffset(position);
}

void VezevozadEzid::mouseDragSelection(int x, int y)
{
    bool bias = false;
    doc_->findInsertionPoint(x, y, bias);
    FTInsertionOffset m = doc_->getInsertionOffset();
    const bool samePlace = m.compare(lastEndPosition_) == 0 && m.bias == lastEndPosition_.bias;
    // A mouse still at the same place changes nothing, except at the beginning or the end, where
    // the selection is made and the display updated again.
    if (samePlace && !m.isBeginning() && !m.isEnd())
        return;
    lastEndPosition_ = m;
    FTInsertionOffset a = anchorOffset_;
    if (a.compare(m) != 0 || a.bias != m.bias || anchorType_ > 0) {
        // From here on a is the earlier end and m the later, whichever way the mouse went.
        if (a.compare(m) > 0) {
            a = m;
            m = anchorOffset_;
        }
        if (anchorType_ > 0) {
            // Whole words or paragraphs: the clicked one stays selected.
            if (a.compare(anchorLeft_) < 0 && m.compare(anchorRight_) <= 0) {
                a = findAnchorPosition(anchorType_, a, false);
                m = anchorRight_;
            } else if (a.compare(anchorLeft_) >= 0 && m.compare(anchorRight_) > 0) {
                a = anchorLeft_;
                m = findAnchorPosition(anchorType_, m, true);
            } else {
                a = anchorLeft_;
                m = anchorRight_;
            }
        }
        doc_->selectSegment(a, m);
    } else {
        // The mouse is back where the press began, and no word or paragraph was clicked, so
        // nothing stays selected.
        doc_->deselectAll();
    }
    inMouseDrag_ = true;
    update(true, true);
}

// Extends the selection to the point, or makes one from the caret's place before the press. With 5
// to 10 selected, a press at 3 gives 3 to 10, at 14 gives 5 to 14, and at 7 gives 5 to 7.
void VezevozadEzid::mouseShiftDragSelection(int x, int y)
{
    scrollToMouse(x, y);
    bool bias = false;
    if (!doc_->findInsertionPoint(x, y, bias))
        return;
    const FTInsertionOffset m = doc_->getInsertionOffset();
    if (m.compare(lastEndPosition_) == 0)
        return;
    lastEndPosition_ = m;
    FTInsertionOffset start = currentInsertionOffset_;
    FTInsertionOffset end = currentInsertionOffset_;
    if (doc_->isSelected())
        doc_->getSelectionRange(start, end);
    if (m.compare(start) < 0) {
        doc_->selectSegment(m, end);
        // The end that stays becomes the anchor, so that a drag after the Shift press goes on from
        // it.
        anchorOffset_ = end;
    } else {
        doc_->selectSegment(start, m);
        anchorOffset_ = start;
    }
    inMouseDrag_ = true;
    update(true, true);
}

// Ends a press in a fixed order: the click acts, a picture's new size is recorded, the custom
// object and then the host are told, and endPress comes last because it clears the state that the
// steps before it read.
void VezevozadEzid::callMouseUp(int x, int y)
{
    const auto target = targetResizePicture_.lock();
    // A press on the picture that was already in resize mode is no single click, so it neither
    // moves the caret nor reaches SingleClick.
    if (clickCount_ == 1 && (!target || target != currentResizePicture_.lock()))
        handleSingleClick(x, y);
    if (target && doc_->isInResizeMode())
        finishPicturePress();
    // Each press clears this offset, so when it is set here a resize belongs to this press. A size
    // of -1 stands for a picture that is no longer in resize mode.
    if (imageResizeOffset_.isSet()) {
        FTPicture *picture = doc_->getResizePicture();
        const int width = picture ? int(picture->getWidth(1.0, 0.0)) : -1;
        const int height = picture ? int(picture->getHeight(1.0)) : -1;
        undo_->saveImageChange(imageResizeOffset_, imageResizeWidthOld_, imageResizeHeightOld_, width, height);
    }
    setMousePointer(x, y);
    if (auto *custom = dynamic_cast<FTPicture *>(targetCustomObject_.lock().get()))
        custom->callMouseUp(x, y);
    if (MouseUp)
        MouseUp(x, y);
    endPress();
}

// The document is tested again because the host's MouseUp has run since the release began.
void VezevozadEzid::endPress()
{
    if (doc_)
        doc_->setAnchor();
    inMouseDownEvent_ = false;
    currentResizePicture_.reset();
    targetResizePicture_.reset();
    inMouseDrag_ = false;
}

// Acts on the release of a first click. It returns true when the click left a picture in resize
// mode or removed the selection it fell in, and false otherwise, also after a drag.
bool VezevozadEzid::handleSingleClick(int x, int y)
{
    if (!inMouseDrag_) {
        FTParagraph *paragraph = nullptr;
        FTPicture *picture = nullptr;
        if (doc_->isPointInPicture(x, y, yDisplayPosition_, getDisplayHeight(), paragraph, picture) && picture
            && picture != doc_->getResizePicture()) {
            doc_->deselectResizePictures();
            doc_->setResizePicture(picture, paragraph, x, y);
            // Typing after the picture was picked must not join the undo record of the typing
            // before it.
            undo_->startNewInsertion(doc_->getInsertionOffset());
        }
    }
    doc_->getInsertionPoint()->setCaretState(false);
    update(true, true);
    if (SingleClick)
        SingleClick(x, y);
    if (doc_->isInResizeMode()) {
        deselectAll();
        return true;
    }
    if (inMouseDrag_)
        return false;
    if (!placeCaretAtPoint(x, y))
        return false;
    caretMoved();
    if (doc_->isPositionSelected(doc_->getInsertionOffset())) {
        deselectAll();
        doc_->setAnchor();
        return true;
    }
    doc_->setAnchor();
    return false;
}

void VezevozadEzid::callMouseMove(int x, int y)
{
    // A key press turns this state off in callKeyDown; moving the mouse turns it on again.
    setVisibleCursorState(true);
    if (MouseMove)
        MouseMove(x, y);
    setMousePointer(x, y);
}

void VezevozadEzid::callMouseEnter()
{
    if (MouseEnter)
        MouseEnter();
}

void VezevozadEzid::callMouseExit()
{
    setVisibleCursorState(true);
    setMouseCursor(-1);
    if (MouseExit)
        MouseExit();
}

void VezevozadEzid::moveCaretToBeginning()
{
    if (!doc_)
        return;
    doc_->setInsertionPoint(0, 0, true);
    update(true, true);
}
