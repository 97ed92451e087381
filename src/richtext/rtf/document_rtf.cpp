#include "richtext/rtf/document_rtf.h"

#include "richtext/model/ft_character_style.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_insertion_point.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_paragraph_style.h"
#include "richtext/model/ft_segment.h"
#include "richtext/model/ft_style_run.h"
#include "richtext/model/ft_tab_stop.h"
#include "richtext/model/ft_utilities.h"
#include "richtext/rtf/document_styles.h"
#include "richtext/rtf/paragraph_split.h"
#include "richtext/rtf/rtf_writer.h"
#include "richtext/rtf/ruz_rtf_reader.h"

#include <QStringList>

void describeParagraph(FTParagraph &paragraph, RTFWriter &writer)
{
    writer.newParagraph();
    if (paragraph.getPageBreak())
        writer.setPageBreak();
    if (paragraph.getParagraphStyle() > 0 && paragraph.doc) {
        if (const FTParagraphStyle *style = paragraph.doc->getParagraphStyle(paragraph.getParagraphStyle()))
            writer.setParagraphStyle(style->getStyleName());
    }
    const int alignment = paragraph.getAlignment();
    if (alignment >= 1 && alignment <= 3)
        writer.setAlignment(alignment - 1);
    writer.setBeforeSpace(paragraph.getBeforeParagraphSpace());
    writer.setAfterSpace(paragraph.getAfterParagraphSpace());
    writer.setLineSpacing(paragraph.getLineSpacing());
    writer.setLeftMargin(paragraph.getLeftMargin());
    writer.setRightMargin(paragraph.getRightMargin());
    writer.setFirstIndent(paragraph.getFirstIndent());
    writer.setParagraphBackgroundColor(paragraph.getBackgroundColor());
    // The document's default stops are not the paragraph's own: they are not written.
    for (const auto &stop : paragraph.getTabStops()) {
        if (!stop->isDefault)
            writer.addTabStop(stop->getTabStop());
    }
    if (paragraph.getLength() == 0 && paragraph.getItemCount() > 0) {
        if (const auto *run = dynamic_cast<const FTStyleRun *>(paragraph.getItem(0))) {
            writer.setFont(run->font());
            writer.setFontSize(run->fontSize());
            if (run->bold)
                writer.setBold();
            if (run->italic)
                writer.setItalic();
            if (run->strikeThrough)
                writer.setStrikeThrough();
            if (run->underline)
                writer.setUnderline();
            if (run->scriptLevel < 0)
                writer.setSubscript(run->fontSize());
            else if (run->scriptLevel > 0)
                writer.setSuperscript(run->fontSize());
        }
    }
    for (int i = 0; i < paragraph.getItemCount(); ++i)
        paragraph.getItem(i)->getRTF(writer);
}

namespace {

void describeDocument(FTDocument &document, RTFWriter &writer)
{
    for (const auto &style : characterStylesInOrder(document))
        style->getRTF(writer, nullptr);
    for (const auto &style : paragraphStylesInOrder(document))
        style->getRTF(writer);
    writer.setPageSize(document.getPageWidth(), document.getPageHeight());
    writer.setDocumentMargins(document.getLeftMargin(), document.getRightMargin(), document.getTopMargin(),
                              document.getBottomMargin());
}

} // namespace

QString getRTF(FTDocument &document)
{
    RTFWriter writer;
    describeDocument(document, writer);
    for (int i = 0; i < document.getParagraphCount(); ++i)
        describeParagraph(*document.getParagraph(i), writer);
    return writer.getRTF();
}

QString getRTF(FTDocument &document, const FTInsertionOffset &start, const FTInsertionOffset &end)
{
    RTFWriter writer;
    describeDocument(document, writer);
    const auto segment = document.getSegment(start, end);
    for (int i = 0; i < segment->getNumberOfParagraphs(); ++i)
        describeParagraph(*segment->getParagraph(i), writer);
    return writer.getRTF();
}

void setRTF(FTDocument &document, const QByteArray &rtf)
{
    try {
        RuzRtfReader reader(&document, true, false);
        reader.parse(rtf);
        document.getInsertionPoint()->setInsertionPoint(0, 0, false, false);
    } catch (...) {
        // A failed load leaves one empty paragraph, never a document without any.
        document.clearParagraphs();
        document.addNewParagraph(nullptr);
        document.getInsertionPoint()->setInsertionPoint(0, 0, false, false);
        throw;
    }
}

bool insertRtfString(FTDocument &document, const QByteArray &rtf)
{
    if (rtf.isEmpty())
        return false;
    if (document.getInsertionPoint()->getCurrentParagraph()) {
        if (document.isSelected())
            deleteSelected(document);
        RuzRtfReader reader(&document, false, false);
        reader.parse(rtf);
    }
    return true;
}

QString getText(FTDocument &document)
{
    QStringList pieces;
    for (int i = 0; i < document.getParagraphCount(); ++i)
        pieces << document.getParagraph(i)->getText(false);
    return pieces.join(u'\r');
}

QString getText(FTDocument &document, const FTInsertionOffset &start, const FTInsertionOffset &end)
{
    FTParagraph *first = document.getParagraph(start.paragraph);
    FTParagraph *last = document.getParagraph(end.paragraph);
    if (!first || !last)
        return {};
    if (first->getId() == last->getId())
        return first->getText(start.offset + 1, end.offset);
    QString text = first->getText(start.offset + 1, first->getLength()) + u'\r';
    for (int i = first->getAbsoluteIndex() + 1; i < document.getParagraphCount(); ++i) {
        FTParagraph *paragraph = document.getParagraph(i);
        if (paragraph->getId() == last->getId())
            break;
        text += paragraph->getText(false) + u'\r';
    }
    return text + last->getText(1, end.offset);
}

void setText(FTDocument &document, const QString &text)
{
    const QString prepared = FTUtilities::prepareText(text);
    document.clearParagraphs();
    if (prepared.isEmpty()) {
        document.addNewParagraph(nullptr);
    } else {
        for (const QString &line : prepared.split(u'\r'))
            document.addNewParagraph(nullptr)->addText(line, -1);
    }
    document.getInsertionPoint()->setInsertionPoint(0, 0, false, false);
}
