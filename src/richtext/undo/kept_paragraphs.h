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

// The paragraphs a deletion from the paragraph `first` to `last` changes, made before it: the
// ones it removes whole themselves, copies of the first and the last (it joins what is left
// of them into one). The first exchange puts them in place of that one joined paragraph, the
// next takes them out again for it, and so on.
class KeptDeletedParagraphs {
public:
    KeptDeletedParagraphs(const FTDocument &document, int first, int last);
    void exchange(FTDocument &document);

private:
    int first_;
    int inDocument_ = 1;   // the paragraphs in the document that the next exchange takes out
    std::vector<std::shared_ptr<FTParagraph>> kept_;
};
