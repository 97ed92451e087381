#pragma once

#include <QString>

class FTDocument;
class RUZUndoManager;

// Search and replace within paragraphs, without regard to case.
namespace textsearch {

// Selects the next occurrence after the selection (or the caret), wrapping to the
// document's start once; false when the text occurs nowhere.
bool findNext(FTDocument &document, const QString &text);
// Replaces the selection by the replacement when the selection is the searched text, then
// selects the next occurrence; false when the selection is not the searched text. The
// replacement is one undo step of the manager's document.
bool replaceSelection(RUZUndoManager &undo, const QString &text, const QString &replacement);

} // namespace textsearch
