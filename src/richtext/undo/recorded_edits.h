#pragma once

#include "richtext/undo/paragraph_change.h"

#include <QImage>
#include <QString>

#include <functional>

class FTCharacterStyle;
class FTDocument;
class FTInsertionOffset;
class RUZUndoManager;

// Edits as the editing control makes them: each changes the manager's document and records
// the change with the manager, so that undo takes it back. The control's key, clipboard and
// command handlers call these; tests, the fuzz target and the benchmarks drive them too.
namespace RecordedEdits {

// A typed key in place of the selection, in the pending style: a character, Tab or Return,
// or the text of a key that brings several (a character outside the basic plane, a dead key's
// two characters, a text the host put in the key's place).
void typeKey(RUZUndoManager &manager, const QString &key, const FTCharacterStyle *style);
// Backspace (forward false) or Delete: the selection when there is one, else one unit.
void deleteKey(RUZUndoManager &manager, bool forward);
// Deletes the selection under the name ("Delete", "Cut", "Clear", "Move"); nothing without one.
void deleteSelection(RUZUndoManager &manager, const QString &name);
// Document XML pasted in place of the selection.
void paste(RUZUndoManager &manager, const QString &xml);
// Content that `insert` puts in place of the selection, in one piece, recorded under the name
// (outside content pasted as plain text or RTF is a "Paste" like pasted document XML) unless
// `insert` answers that it put nothing in; as insertWholly, all of it or nothing.
void insertInPlaceOfSelection(RUZUndoManager &manager, const QString &name,
                              const std::function<bool(FTDocument &)> &insert);
// Runs `insert`, which puts content at the caret in place of the selection, wholly or not at
// all: should it throw (a reader stopped halfway), the paragraphs it changed are put back as
// they were, the selection with them, and the exception passes on.
void insertWholly(FTDocument &document, const std::function<void(FTDocument &)> &insert);
// A picture inserted at the caret in place of the selection.
void insertPicture(RUZUndoManager &manager, const QImage &picture);
// A change of character formatting over the selection, or over the word at the caret;
// nothing when there is neither.
void formatCharacters(RUZUndoManager &manager, const QString &name,
                      const std::function<void(FTDocument &, const FTInsertionOffset &, const FTInsertionOffset &)> &change);
// A change of the paragraphs the selection touches, or of the caret's paragraph, altering
// what `kept` says.
void formatParagraphs(RUZUndoManager &manager, const QString &name, const std::function<void(FTDocument &)> &change,
                      ParagraphChange kept = ParagraphChange::Format);
// A page break at the caret, in place of the selection.
void insertPageBreak(RUZUndoManager &manager);
// The caret placed by a key or a click: a new typing record starts there.
void placeCaret(RUZUndoManager &manager, const FTInsertionOffset &position);

} // namespace RecordedEdits
