// Putting content in at the caret: text (cut at returns and tabs), paragraph breaks, inline
// items, pictures and page breaks.
#include "richtext/model/ft_document.h"

#include "richtext/model/ft_character_style.h"
#include "richtext/model/ft_insertion_point.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_paragraph_style.h"
#include "richtext/model/ft_picture.h"
#include "richtext/model/ft_style_run.h"
#include "richtext/model/ft_utilities.h"
#include "richtext/model/rich_text_control.h"

namespace {

const QString kReturn = QStringLiteral("\r");
const QString kTab = QStringLiteral("\t");

} // namespace

// --- text ---------------------------------------------------------------------------------------

void FTDocument::insertString(const QString &text, const FTCharacterStyle *style)
{
    if (text.isEmpty())
        return;
    const QString prepared = FTUtilities::prepareText(text);
    // Tested again after the preparation, since the text may have become empty there; the
    // selection is then left in place.
    if (!insertionPoint_->getCurrentParagraph() || prepared.isEmpty())
        return;
    // A lone return or tab needs no cutting up and goes in without a RunOfInsertions around it.
    if (prepared == kReturn || prepared == kTab) {
        deleteSelected();
        if (prepared == kTab) {
            insertTabCharacter(getInsertionOffset());
        } else if (FTParagraph *added = insertNewParagraph(getInsertionOffset())) {
            // A return must not start a new page, so the flag is cleared whatever the new
            // paragraph came with; insertPageBreak makes the same split and sets it.
            added->setPageBreak(false);
        }
        return;
    }
    // Has to be a named object: it lasts until the method returns and so spans all segments, while
    // a temporary would end on this line.
    const RunOfInsertions run(*this);
    for (const QString &segment : segmentString(prepared)) {
        // The selection goes on the first pass; afterwards this returns at once while nothing is
        // selected. It comes before the caret is read because deleting moves the caret.
        deleteSelected();
        if (segment == kReturn) {
            if (FTParagraph *added = insertNewParagraph(getInsertionOffset())) {
                added->setPageBreak(false);
                insertStyleAtInsertion(added, 0, style);
            }
        } else if (segment == kTab) {
            insertTabCharacter(getInsertionOffset());
        } else {
            // Fetched anew for each text segment, as a return before it has moved the caret into
            // another paragraph.
            FTParagraph *p = insertionPoint_->getCurrentParagraph();
            p->updatePositions(false);
            const FTInsertionOffset caret = getInsertionOffset();
            // The empty run with the style goes in ahead of the text and at the same offset, so it
            // is already there when the text arrives.
            insertStyleAtInsertion(p, caret.offset, style);
            p->insertString(caret.offset, segment);
            p->setComposeLinesHint(caret.offset);
            // The length counts UTF-16 units: a caret at 4 and the text "abc" give 7, and a
            // surrogate pair moves it by two.
            const FTInsertionOffset behind(this, caret.paragraph, caret.offset + int(segment.size()), false);
            setInsertionPoint(&behind, true);
            p->updatePositions(false);
        }
    }
}

void FTDocument::insertStyleAtInsertion(FTParagraph *paragraph, int offset, const FTCharacterStyle *style)
{
    if (!style || !paragraph)
        return;
    paragraph->updatePositions(false);
    // The search may give an index behind the last item, so it is limited to the last one, whose
    // run then serves as the pattern.
    FTObject *item = paragraph->getItem(std::min(paragraph->findItem(offset, true), paragraph->getItemCount() - 1));
    if (!item)
        return;
    std::shared_ptr<FTObject> copy = item->clone();
    auto *run = dynamic_cast<FTStyleRun *>(copy.get());
    // Nothing goes in when the neighbouring item is no style run or already has this character
    // style, which avoids needless empty runs.
    if (!run || run->isSameCharacterStyle(*style))
        return;
    // The clone is emptied and restyled while the run it came from keeps its text and style.
    // Cloning carries over the properties that the new style leaves alone.
    run->setText(QString(), 0);
    run->setSaveState(true);
    run->updateWithStyle(style);
    paragraph->insertObjects(offset, {copy});
    paragraph->updatePositions(false);
}

void FTDocument::insertTabCharacter(const FTInsertionOffset &position)
{
    FTParagraph *p = getParagraph(position.paragraph);
    if (!p)
        return;
    p->updatePositions(false);
    p->insertTabCharacter(position.offset);
    p->updatePositions(false);
    const FTInsertionOffset behind = position + 1;
    setInsertionPoint(&behind, true);
}

// Keeps the separators as parts of their own and drops the empty pieces around them. Cutting
// "a\r\rb" at returns gives "a", "\r", "\r", "b", and a single "\r" gives just itself. Text
// without a separator comes back as one part, even when it is empty.
QStringList FTDocument::splitString(const QString &text, const QString &separator)
{
    const QStringList pieces = text.split(separator);
    if (pieces.size() == 1)
        return pieces;
    QStringList parts;
    for (int i = 0; i < pieces.size(); ++i) {
        if (!pieces[i].isEmpty())
            parts << pieces[i];
        if (i < pieces.size() - 1)
            parts << separator;
    }
    return parts;
}

// Cuts at returns first and then cuts the lines at tabs: "a\tb\rc" becomes "a", "\t", "b", "\r",
// "c". insertString relies on a part being exactly one return, exactly one tab, or text holding
// neither.
QStringList FTDocument::segmentString(const QString &text)
{
    QStringList parts;
    for (const QString &line : splitString(text, kReturn))
        parts << (line.contains(kTab) ? splitString(line, kTab) : QStringList{line});
    return parts;
}

FTStyleRun *FTDocument::getCurrentStyleRun() const
{
    if (isInResizeMode())
        return nullptr;
    FTParagraph *p = insertionPoint_->getCurrentParagraph();
    if (!p || p->getItemCount() == 0)
        return nullptr;
    p->updatePositions(false);
    const int last = p->getItemCount() - 1;
    const int offset = insertionPoint_->position().offset;
    FTObject *item = p->getItem(std::min(p->findItem(offset, false), last));
    // When the item at the caret is something other than a style run, such as a picture, the item
    // one place before is tried. The result is null if that is no run either.
    if (!dynamic_cast<FTStyleRun *>(item))
        item = p->getItem(std::min(p->findItem(offset - 1, false), last));
    return dynamic_cast<FTStyleRun *>(item);
}

// --- paragraphs, items, pictures and page breaks --------------------------------------------------

FTParagraph *FTDocument::insertNewParagraph()
{
    auto paragraph = std::make_shared<FTParagraph>(parentControl, 0,
                                                   defaultParagraphStyle_ ? defaultParagraphStyle_->getId() : 0);
    // The new paragraph becomes the first of the document. The list has to share ownership, as the
    // returned plain pointer would otherwise dangle once the local one is gone.
    placeInList(0, paragraph);
    paragraph->makeDirty();
    return paragraph.get();
}

FTParagraph *FTDocument::insertNewParagraph(const FTInsertionOffset &position)
{
    return insertNewParagraph(getParagraph(position.paragraph), position.offset);
}

FTParagraph *FTDocument::insertNewParagraph(FTParagraph *paragraph, int offset)
{
    if (!paragraph)
        return nullptr;
    paragraph->updatePositions(true);
    FTParagraph *added = addNewParagraph(paragraph);
    if (paragraph->getItemCount() > 0) {
        // Positions count from 1, so a caret at 3 in "abcdef" moves the fourth character and all
        // behind it to the new paragraph.
        const FTParagraph::ObjectList rest = paragraph->getLeftOvers(offset + 1);
        if (!rest.empty()) {
            // The new paragraph's own items make way just when something moves over. After a split
            // at the very end it keeps what addNewParagraph gave it.
            added->clearItems(-1);
            added->addObjects(rest);
        }
        // The lines before the split are composed as they were.
        paragraph->setComposeLinesHint(offset);
    }
    // The caret goes to the start of the new paragraph, which is where insertString puts its next
    // segment.
    insertionPoint_->setInsertionPoint(added->getAbsoluteIndex(), 0, true, false);
    return added;
}

namespace {

// Puts one item in at the caret in place of the selection and moves the caret behind it, by
// `units` (a run's text may be longer than one unit, such as a surrogate pair).
void insertItemAtCaret(FTDocument &document, bool recompute, int units,
                       const std::function<void(FTParagraph &, int offset)> &insert)
{
    if (document.isSelected())
        document.deleteSelected();
    // Read after the deletion, which may have joined paragraphs and moved the caret. The callers
    // have made sure that there is a current paragraph, so it is not tested here.
    FTParagraph *p = document.getInsertionPoint()->getCurrentParagraph();
    const int offset = document.getInsertionOffset().offset;
    p->updatePositions(false);
    insert(*p, offset);
    p->updatePositions(false);
    p->setComposeLinesHint(offset);
    // The insertion works on the paragraph and leaves the caret in front of the item, so adding
    // the units puts it behind.
    const FTInsertionOffset behind = document.getInsertionOffset() + units;
    document.setInsertionPoint(&behind, recompute);
}

} // namespace

void FTDocument::insertObject(const std::shared_ptr<FTObject> &object)
{
    if (!object || !insertionPoint_->getCurrentParagraph())
        return;
    // An item that reports length 0 still moves the caret by one.
    insertItemAtCaret(*this, false, std::max(object->getLength(), 1),
                      [&object](FTParagraph &p, int offset) { p.insertObjects(offset, {object}); });
}

void FTDocument::insertPicture(const std::shared_ptr<FTPicture> &picture)
{
    if (!picture)
        return;
    // A handler that returns true has dealt with the picture itself; with no handler, or when it
    // returns false, checkPicture takes over. This happens before the caret test, so the handler
    // runs even if the picture then finds no place.
    if (!parentControl || !parentControl->InsertImage || !parentControl->InsertImage(*picture))
        checkPicture(*picture);
    if (!insertionPoint_->getCurrentParagraph())
        return;
    insertItemAtCaret(*this, true, 1, [&picture](FTParagraph &p, int offset) { p.insertPicture(offset, picture); });
}

void FTDocument::insertPicture(const QImage &picture)
{
    if (!picture.isNull())
        insertPicture(std::make_shared<FTPicture>(parentControl, picture, true, false));
}

void FTDocument::insertPageBreak(const FTInsertionOffset &position)
{
    // The text behind the position moves into the new paragraph, and the flag on that paragraph
    // makes it start a page. A position outside the document changes nothing.
    if (FTParagraph *added = insertNewParagraph(position))
        added->setPageBreak(true);
}
