/*
 * Turns key presses into edits and caret moves. A Qt key event becomes a KeyInput, which the
 * host's KeyDown may take first; what it leaves is routed to the page, arrow, deletion or typing
 * handler, or handed back to Qt. Text changes go through RecordedEdits so that undo knows them.
 * Updates are inhibited before the host is asked and put back by finishUserEdit, which
 * input-method commits share with typeKey.
 */
#include "richtext/control/vezevozad_ezid.h"

#include "richtext/model/ft_character_style.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_insertion_point.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_picture.h"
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

// QWidget offers Tab here before it makes a key press of it; false lets it go on to keyPressEvent.
bool VezevozadEzid::focusNextPrevChild(bool)
{
    return false;   // Tab is typed into the text
}

// False means only that the key is Qt's to handle. During a mouse press, or without a document, a
// key is swallowed with no effect.
bool VezevozadEzid::callKeyDown(const KeyInput &input)
{
    if (inMouseDownEvent_ || !doc_)
        return true;
    commitPreedit();
    setVisibleCursorState(false);
    const bool previous = setInhibitUpdates(true);
    // The place after a paragraph's end is pulled back before the key acts: in a paragraph of
    // length 5, offset 6 becomes 5.
    if (FTInsertionPoint *ip = doc_->getInsertionPoint()) {
        FTParagraph *paragraph = ip->getCurrentParagraph();
        if (paragraph && ip->getOffset().offset > paragraph->getLength())
            doc_->setInsertionPoint(paragraph, paragraph->getLength(), false);
    }
    const bool hostTook = KeyDown && KeyDown(input.key);
    if (!hostTook) {
        const KeyRoute route = routeKey(input);
        switch (route) {
        // This route and the page keys put the inhibit state back themselves and skip
        // finishUserEdit, which would ask for a scroll to the caret.
        case KeyRoute::Platform:
            setInhibitUpdates(previous);
            return false;
        case KeyRoute::PageKey:
            setInhibitUpdates(previous);
            if (!leaveResizePicture(input))
                handlePageKey(input);
            return true;
        case KeyRoute::Arrow:
            if (!leaveResizePicture(input))
                handleArrowKey(input);
            break;
        case KeyRoute::Deletion:
        case KeyRoute::Typed:
        case KeyRoute::Swallowed:
            if (FTPicture *picture = doc_->getResizePicture(); picture && picture->callKeyDown(input.key))
                break;   // an inline object in resize mode took the key
            if (route == KeyRoute::Deletion)
                handleDeleteKey(input);
            else if (route == KeyRoute::Typed)
                typeKey(input.keypadEnter ? QString(QChar(13)) : input.key);
            break;
        }
    }
    finishUserEdit(previous);
    return true;
}

// The argument must be what setInhibitUpdates returned before the edit, so that an edit made while
// updates were already inhibited leaves them so.
void VezevozadEzid::finishUserEdit(bool inhibitedBefore)
{
    doc_->blinkCaret(true);
    setInhibitUpdates(inhibitedBefore);
    updateFlag = true;
    scrollToCaretFlag = true;
    redrawAtNextPass();
}

void VezevozadEzid::typeKey(QString key)
{
    if (readOnly)
        return;
    if (KeyPress)
        KeyPress(key);
    if (key.isEmpty())
        return;
    // A key typed in a format chosen before begins a run of its own, in the middle of another.
    const platform::TextSize ownRun{.characters = styleBinding ? styleBinding->getFontName().size() : 0,
                                    .runs = styleBinding ? 2 : 0};
    if (!doc_ || !hasRoomForKey(key, ownRun))
        return;
    if (key == QString(QChar(13)))
        doc_->compose();
    // The record holds what is inserted, so that undo takes back exactly that.
    RecordedEdits::typeKey(*undo_, key, styleBinding.get());
    // The chosen format serves one key: the record has it by now, and the next key is typed
    // without a format of its own.
    styleBinding.reset();
    raiseTextChanged();
}

void VezevozadEzid::handleDeleteKey(const KeyInput &input)
{
    if (readOnly)
        return;
    // Code 127 deletes forward; whatever else is routed here deletes backward.
    const bool forward = input.code() == 127;
    if (input.option && !doc_->isSelected())
        handleOptionDeleteWord(forward);
    else
        RecordedEdits::deleteKey(*undo_, forward);
    raiseTextChanged();
}

void VezevozadEzid::handleOptionDeleteWord(bool forward)
{
    const FTInsertionOffset caret = doc_->getInsertionOffset();
    const int count = doc_->getParagraphCount();
    const TextPlace end = optionDeletionEnd(caret.paragraph, caret.offset, forward, count, [this](int index) {
        FTParagraph *paragraph = doc_->getParagraph(index);
        return paragraph ? paragraph->getText(true) : QString();
    });
    FTInsertionOffset u = doc_->newInsertionOffset(caret.paragraph, caret.offset);
    // A word deletion can end past the last paragraph: with 3 paragraphs, an end in paragraph 3
    // becomes the end of paragraph 2, the last one.
    FTInsertionOffset v = end.paragraph < count
                              ? doc_->newInsertionOffset(end.paragraph, end.offset)
                              : doc_->newInsertionOffset(count - 1, doc_->getParagraph(count - 1)->getLength());
    if (u == v)
        return;   // nothing to remove at the document's edge
    // Deleting backward finds an end before the caret, so the two are put in document order before
    // the selection.
    if (v < u)
        std::swap(u, v);
    doc_->selectSegment(u, v);
    RecordedEdits::deleteSelection(*undo_, forward ? QStringLiteral("Forward Delete") : QStringLiteral("Delete"));
}

// To be called when the caret is moved without typing: a format chosen for the old place is
// dropped, and the next typing gets an undo record of its own.
void VezevozadEzid::caretMoved()
{
    styleBinding.reset();
    undo_->startNewInsertion(doc_->getInsertionOffset());
}
