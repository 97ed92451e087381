#pragma once

#include <QString>

class FTDocument;
class FTParagraph;

// A position in a document: paragraph index (-1 unset), character offset in the paragraph
// (0 .. length; length + 1 stands after the paragraph's end mark) and the side of a line
// break it stands on (bias true: start of the next line). A value type bound to a document;
// it stores numbers only and asks the document for paragraphs and lengths.
class FTInsertionOffset {
public:
    FTInsertionOffset() = default;   // unset, without document
    // The document's start: paragraph 0, offset 0, bias true.
    explicit FTInsertionOffset(FTDocument *document);
    // Paragraph and offset each raised to at least 0; no repair against the document.
    FTInsertionOffset(FTDocument *document, int paragraph, int offset, bool bias);

    bool bias = false;
    int offset = -1;
    int paragraph = -1;

    FTDocument *document() const { return doc_; }

    // Repairs paragraph, offset and bias against the document.
    void checkOffset();
    // Unset: paragraph -1, offset -1, bias false.
    void clear();
    // A new position from this one's numbers (negative ones become 0).
    FTInsertionOffset clone() const;
    // Copies paragraph, offset and bias; keeps its own document; no repair.
    void copy(const FTInsertionOffset &source);
    // "(paragraph, offset, bias)".
    QString dump() const;
    // The document's paragraph at `paragraph`; none outside the document.
    FTParagraph *getParagraph() const;
    bool isBeginning() const { return paragraph == 0 && offset == 0; }
    bool isBeginningOfParagraph() const;
    bool isBetweenLines() const;
    bool isBetweenLines(bool &atLineStart) const;
    bool isEnd() const;
    bool isEndOfParagraph() const;
    bool isSet() const { return paragraph >= 0; }
    void moveToBeginning();
    void moveToEnd();
    // Copies the source's numbers (none: the document's start), then checkOffset.
    void set(const FTInsertionOffset *source);
    void set(const FTInsertionOffset &source) { set(&source); }
    // Paragraph unchanged, offset at least 0, bias = (offset <= 0), then checkOffset.
    void set(int paragraph, int offset);

    // -1, 0 or 1; an unset position (or none) compares -1 either way. Bias is ignored.
    int compare(const FTInsertionOffset *other) const;
    int compare(const FTInsertionOffset &other) const { return compare(&other); }

    // The position n characters further (each paragraph end counts one); an unset position
    // when this position's paragraph does not exist.
    FTInsertionOffset addToInsertionOffset(int n) const;
    // The signed distance from the other position to this one, in characters.
    int findDistance(const FTInsertionOffset &other) const;

    FTInsertionOffset operator+(int n) const { return addToInsertionOffset(n); }
    friend FTInsertionOffset operator+(int n, const FTInsertionOffset &p) { return p + n; }
    FTInsertionOffset operator-(int n) const { return addToInsertionOffset(-n); }
    friend FTInsertionOffset operator-(int n, const FTInsertionOffset &p) { return p - n; }
    int operator-(const FTInsertionOffset &other) const { return findDistance(other); }
    bool operator==(const FTInsertionOffset &other) const { return compare(other) == 0; }
    bool operator!=(const FTInsertionOffset &other) const { return compare(other) != 0; }
    bool operator<(const FTInsertionOffset &other) const { return compare(other) < 0; }
    bool operator>(const FTInsertionOffset &other) const { return other.compare(*this) < 0; }

    // Normalises the biases of the two ends of a range.
    static void setRelativeEndBias(FTInsertionOffset &start, FTInsertionOffset &end);

private:
    int paragraphLength(int index) const;   // throws when the paragraph does not exist
    FTDocument *doc_ = nullptr;
};
