#pragma once

#include <QString>

class FTDocument;
class RUZUndoManager;

// Search and replace of the editor's format bar, within paragraphs, without regard to case.
namespace textsearch {

// Selects the first occurrence at or after the selection's end (or the caret); there is no
// wrap-around. False when none follows: the selection stays as it was.
bool findNext(FTDocument &document, const QString &text);
// Replaces whatever is selected by the replacement and selects the inserted text, as one undo
// step of the manager's document. Nothing selected or an empty replacement: no change, false.
bool replaceSelection(RUZUndoManager &undo, const QString &replacement);

} // namespace textsearch
