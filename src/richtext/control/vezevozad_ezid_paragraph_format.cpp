/*
 * Every format command hands one document setter, wrapped in a lambda, to a shared path that
 * records the edit, checks the text against its size limits, raises the change notice and redraws.
 * The style command walks the same steps by itself, since it needs a wider undo record and a full
 * update. Margins are first checked against the page width, then recorded, set paragraph by
 * paragraph, and the record is completed last.
 */
#include "richtext/control/vezevozad_ezid.h"

#include "richtext/model/ft_document.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/undo/recorded_edits.h"
#include "richtext/undo/ruz_undo_paragraph.h"
#include "richtext/undo/ruz_undo_manager.h"

#include <algorithm>

// Paragraph formatting commands: they change whole paragraphs, those the selection touches
// or the caret's, each with one undo step.

void VezevozadEzid::formatParagraphs(const QString &name, const std::function<void(FTDocument &)> &change)
{
    if (!doc_ || readOnly)
        return;
    RecordedEdits::formatParagraphs(*undo_, name, change);
    // This measures the text as changed, so it has to follow the edit. On false the edit has
    // already been taken back and the user told, and there is no change left to announce.
    if (!keptWithinLimits())
        return;
    raiseTextChanged();
    update(true, true);
}

void VezevozadEzid::changeLeftAlignment()
{
    formatParagraphs(QStringLiteral("Left Alignment"), [](FTDocument &d) { d.setParagraphAlignment(1); });
}

void VezevozadEzid::changeCenterAlignment()
{
    formatParagraphs(QStringLiteral("Center Alignment"), [](FTDocument &d) { d.setParagraphAlignment(2); });
}

// Written as !(spacing > 0), the test turns NaN away too, which spacing <= 0 would let through.
void VezevozadEzid::changeLineSpacing(double spacing)
{
    // A multiplier of 0 or less would stack the lines onto each other.
    if (!(spacing > 0))
        return;
    formatParagraphs(QStringLiteral("Line Spacing"), [spacing](FTDocument &d) { d.setLineSpacing(spacing); });
}

void VezevozadEzid::changeParagraphBackgroundColor(const QColor &color)
{
    formatParagraphs(QStringLiteral("Paragraph Color"), [color](FTDocument &d) { d.changeParagraphBackgroundColor(color); });
}

void VezevozadEzid::changeParagraphBackgroundColor()
{
    changeParagraphBackgroundColor(QColor(255, 255, 255));
}

void VezevozadEzid::setParagraphStyle(int id)
{
    if (!doc_ || readOnly)
        return;
    // The record kind is named here because a style can alter characters as well as paragraph
    // settings; undo needs both.
    RecordedEdits::formatParagraphs(*undo_, QStringLiteral("Paragraph Style"),
                                    [id](FTDocument &d) { d.setParagraphStyle(id); },
                                    ParagraphChange::FormatAndCharacters);
    if (!keptWithinLimits())
        return;
    raiseTextChanged();
    updateFull();
}

// With a page width of 8.5, page margins of 1, paragraph margins of 0.5 and a first indent of
// -0.25, the text ends at 7.0, starts at 1.5 and its first line at 1.25, so the values pass. An
// indent of -2 puts the first line at -0.5, left of the page, and fails.
bool VezevozadEzid::isValidParagraphMargins(double leftMargin, double rightMargin, double firstIndent) const
{
    if (!doc_)
        return false;
    const double textRight = (doc_->getPageWidth() - doc_->getRightMargin()) - rightMargin;
    const double left = doc_->getLeftMargin();
    return left + leftMargin < textRight && (left + firstIndent) + leftMargin < textRight
           && (left + firstIndent) + leftMargin >= 0;
}

void VezevozadEzid::changeParagraphMarigns(FTParagraph *paragraph, double firstIndent, double leftMargin,
                                           double rightMargin, double beforeSpace, double afterSpace)
{
    if (!doc_ || !paragraph)
        return;
    // A paragraph that is no longer in this document may still carry an index, which would then
    // name a different paragraph; hence the lookup back.
    const int index = paragraph->getAbsoluteIndex();
    if (doc_->getParagraph(index) != paragraph)
        return;
    changeParagraphMarigns(index, index, firstIndent, leftMargin, rightMargin, beforeSpace, afterSpace);
}

void VezevozadEzid::changeParagraphMarigns(int first, int last, double firstIndent, double leftMargin,
                                           double rightMargin, double beforeSpace, double afterSpace)
{
    if (!doc_ || !isValidParagraphMargins(leftMargin, rightMargin, firstIndent))
        return;
    // The record covers the paragraphs that change, whichever the caller names, so undo
    // restores exactly those.
    const QString name = QStringLiteral("Paragraph Margins");
    const int from = std::max(first, 0);
    // In a text of 5 paragraphs a call for 2 to 99 is recorded as 2 to 4.
    const int to = std::min(last, doc_->getParagraphCount() - 1);
    if (from <= to && first >= 0) {
        undo_->push(std::make_shared<RUZUndoParagraph>(*undo_, name, FTInsertionOffset(doc_.get(), from, 0, false),
                                                       FTInsertionOffset(doc_.get(), to, 0, false),
                                                       ParagraphChange::Format));
    } else {
        undo_->saveOriginalParagraph(name);
    }
    for (int i = first; i <= last; ++i) {
        FTParagraph *p = doc_->getParagraph(i);
        if (!p)
            break;
        p->setFirstIndent(firstIndent);
        p->setLeftMargin(leftMargin);
        p->setRightMargin(rightMargin);
        p->setBeforeSpace(beforeSpace);
        p->setAfterSpace(afterSpace);
    }
    // Must come after the loop, so that the record takes in the new margins as its second state.
    undo_->saveNewParagraph();
    raiseTextChanged();
    update(true, true);
}

int VezevozadEzid::selectionAlignment() const { return doc_ ? doc_->selectionAlignment(-1) : 0; }
double VezevozadEzid::selectionLineSpacing() const { return doc_ ? doc_->selectionLineSpacing(-1.0) : 1.0; }
