#pragma once

#include <QString>

#include <functional>

class FTDocument;

// Plain-text search over a document's paragraphs, without regard to case and never across
// a paragraph end. Paragraphs are given by their search text (a tab is code 9, a picture or
// other inline object one character of code 0), so offsets are the paragraphs' own.
namespace text_search {

struct Position {
    int paragraph = 0;
    int offset = 0;
};

struct Match {
    bool found = false;
    Position start;
    Position end;
};

// The first occurrence of `findText` that begins at or after `from` and ends at or before
// `to`; nothing for an empty text or a range that is not forward.
Match findFirst(const std::function<QString(int)> &paragraphText, const QString &findText, Position from,
                Position to);

// How many occurrences replaceAll replaces: each one after the one before.
qint64 countAll(const FTDocument &document, const QString &findText, Position from, Position to);

// Replaces every occurrence of `findText` between `from` and `to` by `replacement`, each
// deleted and the replacement typed in its place at the caret; the search goes on behind
// the inserted text. True when anything was replaced.
bool replaceAll(FTDocument &document, const QString &findText, const QString &replacement, Position from,
                Position to);

} // namespace text_search
