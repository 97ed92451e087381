#include "richtext/control/vezevozad_ezid.h"

#include "richtext/control/ft_scrollbar.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_insertion_point.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/undo/recorded_edits.h"
#include "richtext/undo/ruz_undo_manager.h"

#include <QKeyEvent>

// Keyboard dispatch: movement, deletion and typing.

void VezevozadEzid::keyPressEvent(QKeyEvent *event)
{
    const std::optional<KeyInput> input = keyInputFromQt(event->key(), event->modifiers(), event->text());
    if (!input || !callKeyDown(*input))
        QWidget::keyPressEvent(event);
}

bool VezevozadEzid::focusNextPrevChild(bool)
{
    return false;   // Tab is typed into the text
}

bool VezevozadEzid::callKeyDown(const KeyInput &input)
{
    if (inMouseDownEvent_ || !doc_)
        return true;
    setVisibleCursorState(false);
    const bool previous = setInhibitUpdates(true);
    if (FTInsertionPoint *ip = doc_->getInsertionPoint()) {
        FTParagraph *paragraph = ip->getCurrentParagraph();
        if (paragraph && ip->getOffset().offset > paragraph->getLength())
            doc_->setInsertionPoint(paragraph, paragraph->getLength(), false);
    }
    const bool hostTook = KeyDown && KeyDown(input.key);
    if (!hostTook) {
        switch (routeKey(input)) {
        case KeyRoute::Platform:
            setInhibitUpdates(previous);
            return false;
        case KeyRoute::PageKey:
            setInhibitUpdates(previous);
            handlePageKey(input);
            return true;
        case KeyRoute::Arrow:
            handleArrowKey(input);
            break;
        case KeyRoute::Deletion:
            handleDeleteKey(input);
            break;
        case KeyRoute::Typed:
            typeKey(input.keypadEnter ? QString(QChar(13)) : input.key);
            break;
        case KeyRoute::Swallowed:
            break;
        }
    }
    doc_->blinkCaret(true);
    setInhibitUpdates(previous);
    updateFlag = true;
    scrollToCaretFlag = true;
    return true;
}

void VezevozadEzid::typeKey(QString key)
{
    if (readOnly)
        return;
    if (KeyPress)
        KeyPress(key);
    if (key.isEmpty())
        return;
    if (key == QString(QChar(13)))
        doc_->compose();
    // The record holds what is inserted, so that undo takes back exactly that.
    RecordedEdits::typeKey(*undo_, key, styleBinding.get());
    styleBinding.reset();
    raiseTextChanged();
}

void VezevozadEzid::handleDeleteKey(const KeyInput &input)
{
    if (readOnly)
        return;
    const bool forward = input.code() == 127;
    if (input.option && !doc_->isSelected()) {
        // Option deletes to the word boundary: the word part becomes a selection first.
        const FTInsertionOffset caret = doc_->getInsertionOffset();
        const FTInsertionOffset boundary = doc_->findWordBoundaryAtInsertion(forward, false);
        if (boundary != caret)
            doc_->selectSegment(forward ? caret : boundary, forward ? boundary : caret);
    }
    RecordedEdits::deleteKey(*undo_, forward);
    raiseTextChanged();
}

void VezevozadEzid::handleArrowKey(const KeyInput &input)
{
    using N = KeyInput::Navigation;
    const bool backward = input.navigation == N::Left || input.navigation == N::Up;
    const bool byLine = input.navigation == N::Up || input.navigation == N::Down;
    const int delta = backward ? -1 : 1;
    FTInsertionPoint *ip = doc_->getInsertionPoint();
    if (input.shift) {
        if (byLine)
            doc_->addToSelectionByLine(delta);
        else
            doc_->addToSelection(delta);
    } else if (doc_->isSelected() && !byLine) {
        FTInsertionOffset start;
        FTInsertionOffset end;
        doc_->getSelectionRange(start, end);
        doc_->deselectAll();
        doc_->setInsertionPoint(backward ? start : end, true);
    } else if (input.option && !byLine) {
        const FTInsertionOffset boundary = doc_->findWordBoundaryAtInsertion(!backward, false);
        doc_->setInsertionPoint(boundary, true);
    } else {
        doc_->deselectAll();
        if (byLine)
            doc_->moveInsertionPointByLine(delta, int(ip->getCaretOffset(false)), getDisplayScale());
        else
            doc_->moveInsertionPoint(delta, true);
    }
    caretMoved();
}

void VezevozadEzid::caretMoved()
{
    styleBinding.reset();
    undo_->startNewInsertion(doc_->getInsertionOffset());
}

void VezevozadEzid::handlePageKey(const KeyInput &input)
{
    using N = KeyInput::Navigation;
    if (input.navigation == N::Home || input.navigation == N::End) {
        const bool toEnd = input.navigation == N::End;
        const FTInsertionOffset before = doc_->getInsertionOffset();
        if (input.option)
            toEnd ? doc_->moveInsertionPointToEnd(true) : doc_->moveInsertionPointToBeginning(true);
        else
            toEnd ? doc_->moveInsertionPointToLineEnd(true) : doc_->moveInsertionPointToLineStart(true);
        const FTInsertionOffset after = doc_->getInsertionOffset();
        if (input.shift)
            doc_->selectSegment(before, after);
        else
            doc_->deselectAll();
        caretMoved();
        if (input.option)
            vScrollTo(toEnd ? getVScrollMaximum() : 0);
        update(true, true);
        return;
    }
    if (!vScrollbar_)
        return;
    const int page = getDisplayHeight();
    vScrollTo(vScrollbar_->value() + (input.navigation == N::PageUp ? -page : page));
}
