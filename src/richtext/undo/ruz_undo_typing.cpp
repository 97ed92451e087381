/*
 * Records typing as a list of stretches, each a text run or a single Return, and plays it back in
 * either direction. While keys arrive only positions are noted; a text run's XML is read from the
 * document when a Return or `finish` closes it. That reading must come before undo deletes the
 * text, since redo has nothing else to insert.
 */
#include "richtext/undo/ruz_undo_typing.h"

#include "richtext/model/ft_document.h"

#include <algorithm>

namespace {

const QString kReturn = QStringLiteral("\r");

} // namespace

RUZUndoContentItem::RUZUndoContentItem(const FTInsertionOffset &offset, bool isReturn)
    : isReturn(isReturn), startOffset(offset)
{
}

void RUZUndoContentItem::setContent(const QString &xml)
{
    content_ = xml;
    hasTyping_ = true;
}

// Counts as typing although the XML is still unread, so a record is undoable from its first key
// on.
void RUZUndoContentItem::setEndPosition(const FTInsertionOffset &offset)
{
    endOffset = offset;
    hasTyping_ = true;
}

RUZUndoTyping::RUZUndoTyping(RUZUndoManager &manager, const FTInsertionOffset &offset)
    : RUZUndoBase(manager, QStringLiteral("Typing"))
{
    contents_.emplace_back(offset, false);
}

void RUZUndoTyping::addKey(const FTInsertionOffset &offset, const QString &key)
{
    if (key == kReturn) {
        // The text run must be closed first, since this works on the last stretch, which is the
        // Return once that is added.
        completeLastItem();
        contents_.emplace_back(offset, true);
        contents_.back().setEndPosition(offset);
        return;
    }
    if (contents_.empty() || contents_.back().isReturn)
        contents_.emplace_back(offset, false);
    // The end is the last unit itself, not the place after it: "abc" at offset 5 ends at 7, and a
    // key at 8 continues the record. An empty key ends at its own offset.
    FTInsertionOffset lastUnit = offset;
    lastUnit.offset += std::max(int(key.size()) - 1, 0);
    contents_.back().setEndPosition(lastUnit);
}

bool RUZUndoTyping::continuesAt(const FTInsertionOffset &offset) const
{
    // `isUndoable` is false for an empty list, so it has to be asked before `back()` is used.
    if (!open_ || !isUndoable() || !contents_.back().hasEndPoint())
        return false;
    return (contents_.back().endOffset + 1).compare(offset) == 0;
}

// Reads the XML of a text run that has keys. A run without any, such as the initial one when
// Return is the first key, is removed.
void RUZUndoTyping::completeLastItem()
{
    if (contents_.empty())
        return;
    RUZUndoContentItem &last = contents_.back();
    if (last.isReturn)
        return;
    if (last.hasEndPoint() && doc)
        last.setContent(doc->getXML(last.startOffset, last.endOffset + 1));
    else
        contents_.pop_back();
}

void RUZUndoTyping::finish()
{
    open_ = false;
    completeLastItem();
}

bool RUZUndoTyping::isUndoable() const
{
    if (contents_.empty())
        return false;
    if (contents_.size() == 1)
        return contents_.front().isReturn || contents_.front().hasContent();
    return true;
}

void RUZUndoTyping::undo()
{
    if (!doc || contents_.empty())
        return;
    // Returns at either end are counted apart; the text between them goes in one deletion, inner
    // Returns included. For Return, "ab", Return, Return this gives leading 1 and trailing 2, so
    // "ab" is deleted and 3 is passed for combining. With Returns alone, leading equals n and
    // nothing is deleted.
    const int n = int(contents_.size());
    int leading = 0;
    while (leading < n && contents_[leading].isReturn)
        ++leading;
    int trailing = 0;
    while (leading < n && trailing < n - leading && contents_[n - 1 - trailing].isReturn)
        ++trailing;
    doc->deselectAll();
    if (leading + trailing < n)
        doc->deleteSegment(contents_[leading].startOffset, contents_[n - 1 - trailing].endOffset + 1);
    const int first = contents_.front().startOffset.paragraph;
    doc->combineParagraphs(first, leading + trailing);
    doc->setInsertionPoint(doc->getParagraph(first), contents_.front().startOffset.offset, false);
}

void RUZUndoTyping::redo()
{
    FTDocument *document = controlDocument();
    if (contents_.empty() || !document)
        return;
    document->setInsertionPoint(contents_.front().startOffset, false);
    // The returns typed one by one come back as one run of insertions.
    const FTDocument::RunOfInsertions run(*document);
    // Only the first position is set, so the stretches must be inserted in typing order.
    for (int i = 0; i < int(contents_.size()); ++i)
        redoItem(*document, i);
}

void RUZUndoTyping::redoItem(FTDocument &document, int index)
{
    const RUZUndoContentItem &item = contents_[index];
    if (item.isReturn)
        document.insertString(kReturn, nullptr);
    else
        document.insertXml(item.getContent(), true, false);
}
