/*
 * Binds a record to its manager, passing the manager's control to the base class and asking that
 * control for its document afresh on each call.
 */
#include "richtext/undo/ruz_undo_base.h"

#include "richtext/model/rich_text_control.h"
#include "richtext/undo/ruz_undo_manager.h"

RUZUndoBase::RUZUndoBase(RUZUndoManager &manager, const QString &name)
    : FTBase(&manager.getControl()), parent_(&manager), undoName_(name)
{
}

RUZUndoBase::~RUZUndoBase() = default;

FTDocument *RUZUndoBase::controlDocument() const
{
    return parent_->getControl().getDoc();
}
