#pragma once

#include "richtext/model/ft_paragraph.h"

#include <utility>
#include <vector>

class FTDocument;

// What an undo record keeps of the paragraphs first..last to put them back. Each exchange
// gives the document what was kept and keeps what it had instead, so undo and redo are the
// same step and the record holds one state at a time.

// The paragraphs' items: copies, their text shared with the document's while it is the same.
class KeptParagraphItems {
public:
    KeptParagraphItems(const FTDocument &document, int first, int last);
    void exchange(FTDocument &document);

private:
    int first_;
    std::vector<FTParagraph::ObjectList> items_;
};

// The paragraphs' formats, a run of paragraphs with equal ones kept as one.
class KeptParagraphFormats {
public:
    KeptParagraphFormats(const FTDocument &document, int first, int last);
    void exchange(FTDocument &document);

private:
    using Runs = std::vector<std::pair<int, FTParagraph::Format>>;   // count, format
    static void append(Runs &runs, FTParagraph::Format format);

    int first_;
    Runs runs_;
};

// The paragraphs from `first` to `last` that a change replaces, made before it: the ones it
// removes whole themselves, copies of the first and the last (it changes what is left of
// them). After the change, `replacedBy` tells how many paragraphs stand in their place (a
// deletion joins them into one; a paste may leave more). The first exchange puts the kept
// paragraphs in place of those, the next takes them out again for them, and so on.
class KeptReplacedParagraphs {
public:
    KeptReplacedParagraphs(const FTDocument &document, int first, int last);
    void replacedBy(int count) { inDocument_ = count; }
    void exchange(FTDocument &document);

private:
    int first_;
    int inDocument_ = 1;   // the paragraphs in the document that the next exchange takes out
    std::vector<std::shared_ptr<FTParagraph>> kept_;
};
