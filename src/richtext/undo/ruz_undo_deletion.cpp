/*
 * Puts deleted content back and deletes it again, in two ways. Runs of single keys replay the
 * units in `obj` one by one at the caret, and the direction of each loop follows from whether the
 * list runs with or against the text. The deletion of a selection swaps kept paragraphs with the
 * document's instead, so one call serves both undo and redo, and the two have to alternate.
 */
#include "richtext/undo/ruz_undo_deletion.h"

#include "richtext/model/ft_document.h"
#include "richtext/model/ft_insertion_point.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_picture.h"
#include "richtext/model/ft_style_run.h"

#include <algorithm>

namespace {

// The UTF-16 units a removed unit took: a run's text (a surrogate pair is two), else one.
int unitWidth(const std::shared_ptr<FTBase> &unit)
{
    const auto *run = dynamic_cast<const FTStyleRun *>(unit.get());
    // The lower bound of 1 keeps an empty run from asking for a deletion of no width.
    return run ? std::max(run->getLength(), 1) : 1;
}

} // namespace

RUZUndoBackspace::RUZUndoBackspace(RUZUndoManager &manager, const FTInsertionOffset &offset)
    : RUZUndoBackspace(manager, QStringLiteral("Backspace"), offset)
{
}

RUZUndoBackspace::RUZUndoBackspace(RUZUndoManager &manager, const QString &name, const FTInsertionOffset &offset)
    : RUZUndoBase(manager, name)
{
    paragraphPosition = offset.clone();
}

void RUZUndoBackspace::restoreUnit(const std::shared_ptr<FTBase> &unit)
{
    if (auto removed = std::dynamic_pointer_cast<FTParagraph>(unit)) {
        if (FTParagraph *split = doc->insertNewParagraph(doc->getInsertionOffset())) {
            // The new paragraph takes the style of the one joined away, and the caret goes to its
            // start so that the next unit lands behind the break.
            split->copyParagraphStyle(*removed, false);
            doc->getInsertionPoint()->setInsertionPoint(split, 0, false, false);
        }
    } else if (auto item = std::dynamic_pointer_cast<FTObject>(unit)) {
        // A copy goes into the document, so the unit in `obj` stays apart from later edits and can
        // be put back again after a redo.
        std::shared_ptr<FTObject> copy = item->clone();
        if (auto *picture = dynamic_cast<FTPicture *>(copy.get()))
            picture->setResizeMode(false);
        doc->insertObject(copy);
    }
}

void RUZUndoBackspace::deleteForwards(bool leftToRight)
{
    doc->deselectAll();
    doc->setInsertionPoint(paragraphPosition, false);
    std::vector<std::shared_ptr<FTBase>> units = obj;
    // Backspacing over "abc" lists c, b, a, but deleting forwards meets a, b, c; the turned list
    // gives each deletion the width of its own unit.
    if (!leftToRight)
        std::reverse(units.begin(), units.end());
    std::shared_ptr<FTParagraph> removed;
    for (const auto &unit : units) {
        doc->deleteCharacter(true, removed, unitWidth(unit));
        doc->compose();
    }
}

void RUZUndoBackspace::undo()
{
    doc->deselectAll();
    doc->setInsertionPoint(paragraphPosition, false);
    // The unit removed last lies leftmost, so the list c, b, a is put back as a, b, c while the
    // caret moves right.
    for (auto unit = obj.rbegin(); unit != obj.rend(); ++unit)
        restoreUnit(*unit);
}

void RUZUndoBackspace::redo()
{
    doc->setResizePicture();
    deleteForwards(false);
}

RUZUndoForwardDelete::RUZUndoForwardDelete(RUZUndoManager &manager, const FTInsertionOffset &offset)
    : RUZUndoBackspace(manager, QStringLiteral("Forward Delete"), offset)
{
}

void RUZUndoForwardDelete::undo()
{
    doc->deselectAll();
    doc->setInsertionPoint(paragraphPosition, false);
    for (const auto &unit : obj)
        restoreUnit(unit);
    // Putting the units back leaves the caret behind them, but a Delete run began with the caret
    // in front.
    doc->setInsertionPoint(paragraphPosition, false);
}

void RUZUndoForwardDelete::redo()
{
    deleteForwards(true);
}

RUZUndoDelete::RUZUndoDelete(RUZUndoManager &manager, const QString &name, const FTInsertionOffset &start,
                             const FTInsertionOffset &end)
    : RUZUndoBase(manager, name), kept_(*doc, start.paragraph, end.paragraph)
{
    startPosition = start.clone();
    endPosition = end.clone();
}

void RUZUndoDelete::undo()
{
    doc->deselectAll();
    kept_.exchange(*doc);
    doc->setInsertionPoint(&endPosition, false);
    doc->selectSegment(startPosition, endPosition);
}

void RUZUndoDelete::redo()
{
    doc->deselectAll();
    doc->setResizePicture();
    kept_.exchange(*doc);
    // The text closes up at the start of the deleted range, so the caret goes there and nothing is
    // selected.
    doc->setInsertionPoint(&startPosition, false);
    doc->compose();
}
