#pragma once

#include "richtext/model/ft_paragraph.h"

#include <utility>
#include <vector>

class FTDocument;

// What a format change's undo record keeps of the paragraphs first..last to put them back.
// Each exchange gives the paragraphs what was kept and keeps what they had instead, so undo
// and redo are the same step and the record holds one state at a time.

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
