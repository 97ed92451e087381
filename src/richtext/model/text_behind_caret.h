#pragma once

#include "richtext/model/ft_paragraph.h"

#include <optional>

// What stands behind the caret where a text of paragraphs (RTF, document XML) is read in. Each
// paragraph end of the text read would move it on into the next paragraph, joining it to the
// text read and cutting it off again: a text of many paragraphs would carry it through every one. It is set aside at the first
// paragraph end instead and given, once, to the last paragraph read, as it would stand there
// had it been carried: with the empty run that a paragraph end between runs of two styles
// leaves in front of it (the style typing takes there), passed on over empty paragraphs.
class TextBehindCaret {
public:
    // A paragraph ends at the caret's `offset` in `paragraph`: the first time something stands
    // behind it, that is taken out of the paragraph and held. Answers whether anything is held.
    bool setAsideAt(FTParagraph &paragraph, int offset);
    // Another paragraph read has ended: one that took items of the text read (`tookItems`)
    // decides the empty run in front of what is held.
    void passParagraph(const FTParagraph &ended, bool tookItems);
    // The held items become the paragraph's (the last one read, before its own items go in
    // at its start); nothing is held after.
    void giveTo(FTParagraph &last);
    bool isHeld() const { return items_.has_value(); }

private:
    std::optional<FTParagraph::ObjectList> items_;
};
