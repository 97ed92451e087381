#pragma once

#include <QString>

class FTDocument;

// Search and replace of the editor's format bar, within paragraphs, without regard to case.
namespace textsearch {

// Selects the first occurrence at or after the selection's end (or the caret); there is no
// wrap-around. False when none follows: the selection stays as it was.
bool findNext(FTDocument &document, const QString &text);

} // namespace textsearch
