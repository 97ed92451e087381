#pragma once

#include "richtext/model/ft_paragraph.h"

#include <optional>

// What stands behind the caret where a text of paragraphs (RTF, document XML) is read in. Each
// paragraph end of the text read would move it on into the next paragraph, joining it to the
// text read and cutting it off again: a text of many paragraphs would carry it through every
// one. It is set aside at the first paragraph end instead and given, once, to the last
// paragraph read, as it would stand there had it been carried: with the empty run that a
// paragraph end between runs of two styles leaves in front of it (the style typing takes
// there), passed on over empty paragraphs.
class TextBehindCaret {
public:
    // A paragraph read ends at the caret's `offset` in it, after items of the text read went
    // into it (`tookItems`) or none. The first time something stands behind the caret, that is
    // taken out of the paragraph and held (the lines in front of it stay composed); once held,
    // the paragraph decides the empty run in front of it.
    void paragraphEnds(FTParagraph &paragraph, int offset, bool tookItems);
    // The held items become the paragraph's (the last one read, before its own items go in
    // at its start); nothing is held after.
    void giveTo(FTParagraph &last);

private:
    void setAsideAt(FTParagraph &paragraph, int offset);
    void passParagraph(const FTParagraph &ended, bool tookItems);

    std::optional<FTParagraph::ObjectList> items_;
};
