#pragma once

#include "platform/text_size.h"

#include <QString>

class FTDocument;
class FTObject;
class FTParagraph;
class FTStyleRun;

// What the pieces of a text hold (see platform::TextSize), counted on the model without
// writing it: FTDocument::textSize sums them.
namespace text_size_count {

// A run: its characters and its font's name; a marker: nothing; a tab: one item; a picture:
// one item, and one character, the blank it is in the plain text (read again, that blank is a
// character of a run, so the plain text holds no more than the text); a hidden stretch: one
// item, and its bytes as characters (its file forms keep them as they are, or as Base64); any
// other object: one item, and its document XML as characters.
platform::TextSize ofItem(const FTObject &item);
// A paragraph: itself, its items as it is written (FTParagraph::itemsAsWritten) and its own tab
// stops (items); the name of its paragraph style is the document's to count (it names the
// style of many).
platform::TextSize ofParagraph(const FTParagraph &paragraph);
// What the empty runs of a paragraph as it is written count. A reader begins each paragraph
// with one, whose place a tab read into it takes and which text read into it joins; RTF, which
// has nothing to write for one, may read as one more or one fewer of them.
platform::TextSize ofEmptyRuns(const FTParagraph &paragraph);
// What a plain text inserted at the caret adds: its characters (prepared as the document
// inserts them), for each paragraph it begins a paragraph and a run in the caret's font (a run
// where it begins too, when the caret stands in none); its tabs are items.
platform::TextSize ofPlainTextAtCaret(const FTDocument &document, const QString &text);

// What items read one after another for a paragraph add to it at least, whatever of them the
// paragraph joins when it takes them in: the text of the runs, the other items as ofItem
// counts them, and a run for each run with text that no run of the same formatting before it
// among those read may take in, less the two at the ends, which may join the paragraph's own.
class ItemsAtLeast {
public:
    void add(const FTObject &item);
    platform::TextSize size() const;

private:
    platform::TextSize size_;
    const FTStyleRun *lastRun_ = nullptr;   // the last run with text, when no item came after it
    qint64 runs_ = 0;
};

} // namespace text_size_count
