/*
 * Gathers single keys into records and runs undo and redo with the control's updates held back.
 * After an edit without a selection, an empty typing record lies on top of the stack, ready for
 * the next key; name, availability and undo look past it to the record below. Typed keys go into
 * the typing record while they follow on, and a Backspace or Delete joins the run directly under
 * it. Recording a key or a deletion also empties the redo side.
 */
#include "richtext/undo/ruz_undo_manager.h"

#include "richtext/model/ft_document.h"
#include "richtext/model/ft_insertion_point.h"
#include "richtext/model/rich_text_control.h"
#include "richtext/undo/ruz_undo_deletion.h"
#include "richtext/undo/ruz_undo_typing.h"

#include <typeinfo>

namespace {

// The typing record on top that holds no key, if that is what the top is.
bool isEmptyTyping(const UndoItemPtr &item)
{
    auto *typing = dynamic_cast<RUZUndoTyping *>(item.get());
    return typing && !typing->isUndoable();
}

} // namespace

RUZUndoManager::RUZUndoManager(RichTextControl &control, int limit)
    : UndoManager(limit == 0 ? 1 : limit), control_(&control)
{
}

RUZUndoManager::~RUZUndoManager() = default;

FTDocument *RUZUndoManager::getDocument() const
{
    return control_->getDoc();
}

void RUZUndoManager::clear()
{
    UndoManager::clear();
    startNewInsertion();
}

void RUZUndoManager::dispose()
{
    UndoManager::clear();
}

QString RUZUndoManager::getUndoName() const
{
    const UndoItemPtr top = peek(0);
    if (!top)
        return {};
    if (isEmptyTyping(top)) {
        const UndoItemPtr below = peek(1);
        // With just the empty typing record on the stack there is nothing to undo, so the name is
        // empty.
        return below ? below->getUndoName() : QString();
    }
    return top->getUndoName();
}

bool RUZUndoManager::isUndoable() const
{
    const UndoItemPtr top = peek(0);
    if (!top)
        return false;
    if (isEmptyTyping(top)) {
        const UndoItemPtr below = peek(1);
        return below && below->isUndoable();
    }
    return top->isUndoable();
}

void RUZUndoManager::push(const UndoItemPtr &record)
{
    if (!record)
        return;
    // An unused record is dropped before it gets buried, or undo would later spend a step on it
    // without changing anything.
    if (const UndoItemPtr top = peek(0); top && !top->isUndoable())
        pop();
    UndoManager::push(record);
    FTDocument *document = getDocument();
    // The empty typing record goes on top at the caret: after a Backspace the stack holds the
    // Backspace run, then the typing record. saveDeletion looks for its run in just that place. A
    // typing record gets no second one on top.
    if (document && !document->isSelected() && !dynamic_cast<RUZUndoTyping *>(record.get()))
        UndoManager::push(std::make_shared<RUZUndoTyping>(*this, document->getInsertionPoint()->getOffset()));
    newInsertionFlag_ = false;
}

template <typename Step>
void RUZUndoManager::runHeldBack(Step step)
{
    {
        // The inner block ends the hold before the update below it, so that one update is not held
        // back itself.
        HeldBackUpdates held(*control_);
        if (FTDocument *document = getDocument())
            document->deselectResizePictures();
        step();
    }
    control_->update(true, true);
}

void RUZUndoManager::undo()
{
    const UndoItemPtr top = peek(0);
    if (!top)
        return;
    // The empty record goes first, so that the base class undoes a real change.
    if (isEmptyTyping(top))
        pop();
    runHeldBack([this] { UndoManager::undo(); });
}

void RUZUndoManager::takeBack()
{
    undo();
    // The change just undone would otherwise be offered for redo. On an empty stack undo returns
    // at once, and the redo side is emptied all the same.
    discardRedo();
}

void RUZUndoManager::redo()
{
    runHeldBack([this] {
        // The check sits inside the step, so the control updates even with nothing to redo,
        // whereas undo on an empty stack returns without an update.
        if (!isRedoable())
            return;
        if (FTDocument *document = getDocument())
            document->deselectAll();
        UndoManager::redo();
    });
}

// --- typing and single deletions ------------------------------------------------------------------

void RUZUndoManager::saveTyping(const QString &key, const FTInsertionOffset &offset)
{
    auto typing = std::dynamic_pointer_cast<RUZUndoTyping>(peek(0));
    // Keys that follow on share one record. A key the top record does not continue with closes
    // that record and opens another at its own offset, which is then fetched from the top.
    if (!typing || !typing->continuesAt(offset)) {
        startNewInsertion(offset);
        typing = std::dynamic_pointer_cast<RUZUndoTyping>(peek(0));
    }
    if (typing)
        typing->addKey(offset, key);
    discardRedo();
}

void RUZUndoManager::startNewInsertion()
{
    if (FTDocument *document = getDocument())
        startNewInsertion(document->newInsertionOffset(0, 0));
}

void RUZUndoManager::startNewInsertion(const FTInsertionOffset &offset)
{
    // A record that can be undone is closed and kept, while an unused one is dropped, so two calls
    // in a row leave one empty typing record, not two.
    if (const UndoItemPtr top = peek(0)) {
        if (top->isUndoable())
            top->finish();
        else
            pop();
    }
    push(std::make_shared<RUZUndoTyping>(*this, offset));
    // This is set after push, which clears it. Until the next push, a deletion then starts a run
    // of its own even at the caret the last run left.
    newInsertionFlag_ = true;
}

template <typename T>
void RUZUndoManager::saveDeletion(const std::shared_ptr<FTBase> &item, const FTInsertionOffset &from,
                                  const FTInsertionPoint &point)
{
    // A run continues only while its record is the last change, with just the empty typing
    // record on it, and only from the caret it left; exact class: a forward deletion never
    // continues a Backspace run, nor the reverse. A key pressed anywhere else (the caret
    // moved by a selection that came and went, say) starts a run of its own, so that undo
    // puts each unit back where it was.
    const UndoItemPtr below = peek(1);
    const bool lastChange = below && isEmptyTyping(peek(0)) && typeid(*below) == typeid(T);
    auto target = lastChange ? std::static_pointer_cast<T>(below) : nullptr;
    if (!target || newInsertionFlag_ || target->paragraphPosition != from) {
        // With no selection, push lays an empty typing record over the new run, which lets the
        // next key find the run one below the top.
        target = std::make_shared<T>(*this, point.getOffset());
        push(target);
    } else {
        // The record follows the caret: Backspaces from 7 to 6 and then to 5 leave 5 here, so the
        // next one joins only if it starts from 5.
        target->paragraphPosition = point.getOffset();
    }
    target->obj.push_back(item);
    discardRedo();
}

void RUZUndoManager::saveBackspace(const std::shared_ptr<FTBase> &item, const FTInsertionOffset &from,
                                   const FTInsertionPoint &point)
{
    // The two kinds need classes of their own because undo puts a Backspace run back from its last
    // unit and a Delete run from its first.
    saveDeletion<RUZUndoBackspace>(item, from, point);
}

void RUZUndoManager::saveForwardDelete(const std::shared_ptr<FTBase> &item, const FTInsertionOffset &from,
                                       const FTInsertionPoint &point)
{
    saveDeletion<RUZUndoForwardDelete>(item, from, point);
}
