#pragma once

#include <QString>

#include <functional>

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

} // namespace text_search
