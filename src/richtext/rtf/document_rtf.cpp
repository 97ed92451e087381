/*
 * Converts between the document model and RTF. Writing sends everything through one RTFWriter:
 * first the styles, then the page size and margins, then the given paragraphs in their order, and
 * the writer's pieces are the result. Reading hands the document and the byte source to a
 * RuzRtfReader. The conversion object holds no state of its own; registerRtfConversion installs
 * it.
 */
#include "richtext/rtf/document_rtf.h"

#include "richtext/model/document_rtf_conversion.h"
#include "richtext/model/document_styles.h"
#include "richtext/model/ft_character_style.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_paragraph_style.h"
#include "richtext/model/ft_style_run.h"
#include "richtext/rtf/rtf_writer.h"
#include "richtext/rtf/ruz_rtf_reader.h"

void describeParagraph(FTParagraph &paragraph, RTFWriter &writer)
{
    writer.newParagraph();
    if (paragraph.getPageBreak())
        writer.setPageBreak();
    // The style is written by name, looked up through the paragraph's own document. A paragraph
    // with style 0, without a document or with an id the document does not know gets no style
    // name.
    if (paragraph.getParagraphStyle() > 0 && paragraph.doc) {
        if (const FTParagraphStyle *style = paragraph.doc->getParagraphStyle(paragraph.getParagraphStyle()))
            writer.setParagraphStyle(style->getStyleName());
    }
    // The model's 1 to 3 become the writer's 0 to 2, so 2 is passed on as 1. For any other value,
    // 0 included, no alignment is written.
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
    for (double stop : paragraph.ownTabStops())
        writer.addTabStop(stop);
    // A paragraph of length 0 can still hold a run, which carries the font an empty line has. Only
    // the first item is looked at; if it is no style run, no character format is written here.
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
            // Black text writes no colour.
            if (run->textColor != QColor(0, 0, 0))
                writer.setForegroundColor(run->textColor);
            if (run->useBackgroundColor())
                writer.setBackgroundColor(run->getBackgroundColor());
            // Only the sign of the level counts: -2 gives the same subscript as -1.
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

void describeDocument(const FTDocument &document, RTFWriter &writer)
{
    for (const auto &style : characterStylesInOrder(document))
        style->getRTF(writer, nullptr);
    for (const auto &style : paragraphStylesInOrder(document))
        style->getRTF(writer);
    writer.setPageSize(document.getPageWidth(), document.getPageHeight());
    writer.setDocumentMargins(document.getLeftMargin(), document.getRightMargin(), document.getTopMargin(),
                              document.getBottomMargin());
}

class WriterAndReaderConversion : public DocumentRtfConversion {
public:
    using DocumentRtfConversion::read;
    platform::ByteChunks write(const FTDocument &document, const std::vector<FTParagraph *> &paragraphs) const override
    {
        // A new writer for each call, so nothing carries over from one document to the next.
        RTFWriter writer;
        describeDocument(document, writer);
        for (FTParagraph *paragraph : paragraphs)
            describeParagraph(*paragraph, writer);
        return writer.getRTFPieces();
    }

    void read(FTDocument &document, platform::ByteSource &rtf, bool useDocumentAttributes) const override
    {
        RuzRtfReader reader(&document, useDocumentAttributes, false);
        reader.parse(rtf);
    }
};

} // namespace

void registerRtfConversion()
{
    setDocumentRtfConversion(std::make_shared<WriterAndReaderConversion>());
}
