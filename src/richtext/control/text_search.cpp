/*
 * Finds, counts and replaces text within a range of paragraph positions. findFirst does the
 * searching on text supplied by a callback; countAll and replaceAll call it repeatedly, each time
 * starting behind the previous hit. Since replacing changes the text, replaceAll also has to move
 * the end of the range along.
 */
#include "richtext/control/text_search.h"

#include "richtext/model/ft_document.h"
#include "richtext/model/ft_paragraph.h"

namespace text_search {

Match findFirst(const std::function<QString(int)> &paragraphText, const QString &findText, Position from,
                Position to)
{
    Match match;
    // An empty or backward range finds nothing, and neither does an empty search text, which would
    // otherwise match everywhere without advancing.
    const bool forward = from.paragraph < to.paragraph
                         || (from.paragraph == to.paragraph && from.offset < to.offset);
    if (findText.isEmpty() || !forward)
        return match;
    for (int i = from.paragraph; i <= to.paragraph; ++i) {
        const QString text = paragraphText(i);
        const int begin = i == from.paragraph ? from.offset : 0;
        const int at = int(text.indexOf(findText, begin, Qt::CaseInsensitive));
        if (at < 0)
            continue;
        // The match must fit wholly before the end: two characters found at 4 end at 6, beyond a
        // limit of 5. Any later match in this last paragraph would end further on still, so the
        // search stops.
        if (i == to.paragraph && at + findText.size() > to.offset)
            break;
        match.found = true;
        match.start = {i, at};
        match.end = {i, at + int(findText.size())};
        return match;
    }
    return match;
}

namespace {

// The returned function refers to the document without owning it, so it must not outlive it. A
// missing paragraph reads as empty text and is skipped.
std::function<QString(int)> textOfParagraphs(const FTDocument &document)
{
    return [&document](int i) { return document.getParagraph(i) ? document.getParagraph(i)->getText(true) : QString(); };
}

} // namespace

qint64 countAll(const FTDocument &document, const QString &findText, Position from, Position to)
{
    const auto paragraphText = textOfParagraphs(document);
    qint64 count = 0;
    // Going on from the match's end keeps hits from overlapping: "aa" is counted once in "aaa".
    for (Match m = findFirst(paragraphText, findText, from, to); m.found; m = findFirst(paragraphText, findText, m.end, to))
        ++count;
    return count;
}

bool replaceAll(FTDocument &document, const QString &findText, const QString &replacement, Position from,
                Position to)
{
    const auto paragraphText = textOfParagraphs(document);
    bool replaced = false;
    // Every pass moves forward, so the loop always ends.
    for (Match m = findFirst(paragraphText, findText, from, to); m.found;
         m = findFirst(paragraphText, findText, from, to)) {
        document.deleteSegment(FTInsertionOffset(&document, m.start.paragraph, m.start.offset, false),
                               FTInsertionOffset(&document, m.end.paragraph, m.end.offset, false));
        document.setInsertionPoint(m.start.paragraph, m.start.offset, false);
        document.insertString(replacement, nullptr);
        // Starting behind the inserted text keeps a replacement that contains the search text from
        // being found again, as when "a" becomes "aa".
        from = {m.start.paragraph, m.start.offset + int(replacement.size())};
        // Only a change in the last paragraph shifts the end offset: replacing 3 characters by 5
        // moves an end of 10 to 12.
        if (m.start.paragraph == to.paragraph)
            to.offset += int(replacement.size() - findText.size());
        replaced = true;
    }
    return replaced;
}

} // namespace text_search
