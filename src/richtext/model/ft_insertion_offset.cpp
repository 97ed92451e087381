/*
 * Repairs, moves and compares positions made of a paragraph index, an offset and a bias. Both
 * forms of set store their numbers first and then let checkOffset pull them into the document,
 * while copy, clone and clear skip that repair. addToInsertionOffset builds its result through
 * set; findDistance and the paragraph tests read lengths through paragraphLength, which throws
 * when there is no such paragraph. In an empty paragraph start and end share offset 0, so bias
 * alone tells them apart.
 */
#include "richtext/model/ft_insertion_offset.h"

#include "richtext/model/ft_base.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_line.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/raw_pointer.h"

#include <cstdlib>

FTInsertionOffset::FTInsertionOffset(FTDocument *document)
    : bias(true), offset(0), paragraph(0), doc_(document)
{
}

FTInsertionOffset::FTInsertionOffset(FTDocument *document, int paragraphIndex, int offsetValue,
                                     bool biasValue)
    : bias(biasValue), offset(std::max(offsetValue, 0)), paragraph(std::max(paragraphIndex, 0)),
      doc_(document)
{
}

int FTInsertionOffset::paragraphLength(int index) const
{
    FTParagraph *p = doc_ ? rawPointer(doc_->getParagraph(index)) : nullptr;
    if (!p)
        throw FTNullObjectError();
    return p->getLength();
}

// In a paragraph of length 5, offset 6 is kept, as it stands after the end mark, while offset 9
// becomes 6 with bias false.
void FTInsertionOffset::checkOffset()
{
    if (!doc_)
        throw FTNullObjectError();
    const int last = doc_->getParagraphCount() - 1;
    // With no paragraphs there is nothing to measure against, so the numbers stay as they are.
    if (last < 0)
        return;
    if (paragraph > last) {
        // A paragraph past the last one gives the end of the last, at its length and not at length
        // + 1. Returning here keeps bias false even if that paragraph is empty.
        paragraph = last;
        offset = paragraphLength(last);
        bias = false;
        return;
    }
    const int length = paragraphLength(paragraph);
    // Offset 1 would pass as length + 1, but an empty paragraph is always brought back to its
    // beginning.
    if (length == 0) {
        offset = 0;
        bias = true;
    } else if (offset > length + 1) {
        offset = length + 1;
        bias = false;
    }
}

// The document pointer stays, so the position can be set again later.
void FTInsertionOffset::clear()
{
    paragraph = -1;
    offset = -1;
    bias = false;
}

FTInsertionOffset FTInsertionOffset::clone() const
{
    return FTInsertionOffset(doc_, paragraph, offset, bias);
}

void FTInsertionOffset::copy(const FTInsertionOffset &source)
{
    paragraph = source.paragraph;
    offset = source.offset;
    bias = source.bias;
}

QString FTInsertionOffset::dump() const
{
    return QStringLiteral("(%1, %2, %3)")
        .arg(paragraph)
        .arg(offset)
        .arg(bias ? QStringLiteral("True") : QStringLiteral("False"));
}

FTParagraph *FTInsertionOffset::getParagraph() const
{
    if (!doc_ || paragraph < 0)
        return nullptr;
    return rawPointer(doc_->getParagraph(paragraph));
}

bool FTInsertionOffset::isBeginningOfParagraph() const
{
    const int length = paragraphLength(paragraph);
    return length > 0 ? offset == 0 : bias;
}

bool FTInsertionOffset::isEndOfParagraph() const
{
    const int length = paragraphLength(paragraph);
    // The test is >= because length + 1 also counts as the end.
    return length > 0 ? offset >= length : !bias;
}

bool FTInsertionOffset::isEnd() const
{
    if (!doc_ || paragraph + 1 != doc_->getParagraphCount())
        return false;
    return offset >= paragraphLength(paragraph);
}

bool FTInsertionOffset::isBetweenLines() const
{
    bool atLineStart = false;
    return isBetweenLines(atLineStart);
}

bool FTInsertionOffset::isBetweenLines(bool &atLineStart) const
{
    FTParagraph *p = getParagraph();
    if (!p)
        throw FTNullObjectError();
    int line = 0;
    int lineOffset = 0;
    // At a line break the same offset belongs to two lines; bias decides which one findLine
    // reports. The position is then either at offset 0 of the later line or at the full length of
    // the earlier one.
    p->findLine(0, offset, bias, line, lineOffset);
    atLineStart = false;
    if (lineOffset == 0) {
        atLineStart = true;
        return true;
    }
    FTLine *l = rawPointer(p->getLine(line));
    return l && lineOffset == l->getLength();
}

void FTInsertionOffset::moveToBeginning()
{
    paragraph = 0;
    offset = 0;
    bias = true;
}

void FTInsertionOffset::moveToEnd()
{
    FTParagraph *last = doc_ ? rawPointer(doc_->getParagraph(doc_->getParagraphCount() - 1)) : nullptr;
    if (!last)
        throw FTNullObjectError();
    paragraph = last->getAbsoluteIndex();
    offset = last->getLength();
    bias = false;
}

void FTInsertionOffset::set(const FTInsertionOffset *source)
{
    if (source) {
        copy(*source);
    } else {
        paragraph = 0;
        offset = 0;
        bias = true;
    }
    checkOffset();
}

void FTInsertionOffset::set(int paragraphIndex, int offsetValue)
{
    paragraph = paragraphIndex;
    offset = std::max(offsetValue, 0);
    // Taken from the value as given, before checkOffset, which may still change it.
    bias = offsetValue <= 0;
    checkOffset();
}

int FTInsertionOffset::compare(const FTInsertionOffset *other) const
{
    if (!other || paragraph < 0 || other->paragraph < 0)
        return -1;
    if (paragraph != other->paragraph)
        return paragraph < other->paragraph ? -1 : 1;
    if (offset != other->offset)
        return offset < other->offset ? -1 : 1;
    return 0;
}

// Walks over paragraphs, counting one step for each paragraph end. With lengths 5 and 3, (0, 4) +
// 3 gives u = 7, then r = 7 - 5 - 1 = 1, so the result is (1, 1).
FTInsertionOffset FTInsertionOffset::addToInsertionOffset(int n) const
{
    if (!getParagraph())
        return FTInsertionOffset();
    FTInsertionOffset result(doc_);
    const int u = offset + n;
    const int last = doc_->getParagraphCount() - 1;
    if (n >= 0) {
        if (u <= paragraphLength(paragraph)) {
            result.set(paragraph, u);
        } else {
            int r = u - paragraphLength(paragraph) - 1;
            for (int i = paragraph + 1;; ++i) {
                // Running past the document stops at the end of the last paragraph.
                if (i > last) {
                    result.set(last, paragraphLength(last));
                    break;
                }
                const int length = paragraphLength(i);
                if (r <= length) {
                    result.set(i, r);
                    break;
                }
                r -= length + 1;
            }
        }
    } else if (u >= 0) {
        result.set(paragraph, u);
    } else {
        // Backwards, r is the number of steps still to go before the start of this paragraph. From
        // (1, 1) - 3, r is 2; stepping over the paragraph end leaves 1, and length 5 gives (0, 4).
        // If the paragraphs run out, the result keeps the document start it was built with.
        int r = -u;
        for (int i = paragraph - 1; i >= 0; --i) {
            --r;
            const int length = paragraphLength(i);
            if (r <= length) {
                result.set(i, length - r);
                break;
            }
            r -= length;
        }
    }
    if (result.offset == 0)
        result.bias = true;
    return result;
}

// Adds the rest of the earlier paragraph, the lengths between and the offset in the later one. An
// empty paragraph counts as one, but the end of a filled one adds nothing, unlike in
// addToInsertionOffset: with lengths 5 and 3, (1, 1) minus (0, 4) is 1 + 1 = 2.
int FTInsertionOffset::findDistance(const FTInsertionOffset &other) const
{
    if (paragraph == other.paragraph)
        return offset - other.offset;
    const bool thisIsLater = paragraph > other.paragraph;
    const FTInsertionOffset &e = thisIsLater ? other : *this;
    const FTInsertionOffset &f = thisIsLater ? *this : other;
    long long d = std::llabs(static_cast<long long>(e.offset)
                             - std::max(paragraphLength(e.paragraph), 1));
    for (int i = e.paragraph + 1; i < f.paragraph; ++i)
        d += std::max(paragraphLength(i), 1);
    // An offset after the end mark counts no further than the paragraph's length.
    d += std::min(paragraphLength(f.paragraph), f.offset);
    const int distance = static_cast<int>(d);
    return thisIsLater ? distance : -distance;
}

// The tests run in opposite order for the two ends, so that a range over an empty paragraph gets
// bias true at its start and false at its end and thus encloses it.
void FTInsertionOffset::setRelativeEndBias(FTInsertionOffset &start, FTInsertionOffset &end)
{
    if (start.offset == 0)
        start.bias = true;
    else if (start.offset == start.paragraphLength(start.paragraph))
        start.bias = false;
    if (end.offset == end.paragraphLength(end.paragraph))
        end.bias = false;
    else if (end.offset == 0)
        end.bias = true;
}
