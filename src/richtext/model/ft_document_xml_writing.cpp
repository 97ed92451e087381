// Writing the document XML: the whole document, a range of it and the selection.
#include "richtext/model/ft_document.h"

#include "richtext/model/document_styles.h"
#include "richtext/model/ft_character_style.h"
#include "richtext/model/ft_insertion_point.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_paragraph_style.h"
#include "richtext/model/ft_segment.h"
#include "richtext/model/ft_utilities.h"
#include "richtext/model/document_xml_output.h"
#include "richtext/model/rich_text_control.h"

#include <QScopeGuard>
#include <QXmlStreamWriter>


namespace {

// The caller passes the element name because paragraph and character styles share this path. The
// style writes into the element opened here, so it must close whatever it opens itself:
// writeEndElement closes the innermost open element.
void writeXmlStyle(QXmlStreamWriter &writer, const QString &name, const FTCharacterStyle &style)
{
    writer.writeStartElement(name);
    style.getXML(writer);
    style.getXMLTagData(writer);
    writer.writeEndElement();
}

// One "FTParagraph" element, filled by `write`.
template <typename Write>
void writeXmlParagraph(QXmlStreamWriter &writer, Write write)
{
    writer.writeStartElement(QStringLiteral("FTParagraph"));
    write();
    writer.writeEndElement();
}

} // namespace

// Writes everything that stands before the paragraphs and leaves "root" open. The caller goes on
// with the "Paragraphs" element, then closes the root and ends the document, as writeXml and the
// range form of getXML do.
void FTDocument::createXmlDocument(QXmlStreamWriter &writer) const
{
    DocumentXmlOutput::writeDeclaration(writer);
    writer.writeStartElement(QStringLiteral("root"));
    // The document's own tag stands on the root; attributes precede every child.
    getXMLTagData(writer);
    writer.writeStartElement(QStringLiteral("version"));
    getXMLVersionAttributes(writer);
    writer.writeEndElement();
    writer.writeStartElement(QStringLiteral("FTDocument"));
    getXMLDocumentAttributes(writer);
    writer.writeEndElement();
    writer.writeStartElement(QStringLiteral("ParagraphStyles"));
    getXMLParagraphStyleAttributes(writer);
    writer.writeEndElement();
    writer.writeStartElement(QStringLiteral("CharacterStyles"));
    getXMLCharacterStyleAttributes(writer);
    writer.writeEndElement();
}

// Must run directly after the "version" start tag, since QXmlStreamWriter accepts attributes only
// before the element has any content. The same holds for getXMLDocumentAttributes and
// "FTDocument".
void FTDocument::getXMLVersionAttributes(QXmlStreamWriter &writer) const
{
    writer.writeAttribute(QStringLiteral("c"), xmlCreator_);
    writer.writeAttribute(QStringLiteral("ft"), xmlFileType_);
    writer.writeAttribute(QStringLiteral("fv"), xmlFileVersion_);
    writer.writeAttribute(QStringLiteral("dt"), xmlDocumentTag_);
}

void FTDocument::getXMLDocumentAttributes(QXmlStreamWriter &writer) const
{
    using FTUtilities::doubleToString;
    writer.writeAttribute(QStringLiteral("bm"), doubleToString(getBottomMargin()));
    writer.writeAttribute(QStringLiteral("lm"), doubleToString(getLeftMargin()));
    writer.writeAttribute(QStringLiteral("pbc"), FTUtilities::colorToString(getPageBackgroundColor()));
    writer.writeAttribute(QStringLiteral("ph"), doubleToString(getPageHeight()));
    writer.writeAttribute(QStringLiteral("pw"), doubleToString(getPageWidth()));
    writer.writeAttribute(QStringLiteral("rm"), doubleToString(getRightMargin()));
    writer.writeAttribute(QStringLiteral("tm"), doubleToString(getTopMargin()));
}

void FTDocument::getXMLParagraphStyleAttributes(QXmlStreamWriter &writer) const
{
    const QString name = QStringLiteral("FTParagraphStyle");
    // The default style is optional and is written ahead of the ordered ones; character styles
    // have no such separate first entry.
    if (defaultParagraphStyle_)
        writeXmlStyle(writer, name, *defaultParagraphStyle_);
    for (const auto &style : paragraphStylesInOrder(*this))
        writeXmlStyle(writer, name, *style);
}

void FTDocument::getXMLCharacterStyleAttributes(QXmlStreamWriter &writer) const
{
    const QString name = QStringLiteral("FTCharacterStyle");
    for (const auto &style : characterStylesInOrder(*this))
        writeXmlStyle(writer, name, *style);
}

// Streams the document to `take` paragraph by paragraph instead of building it whole. The writer
// keeps a pointer to `output`, so `output` is declared first and outlives it.
bool FTDocument::writeXml(const platform::ByteChunks::Take &take) const
{
    DocumentXmlOutput output(take);
    QXmlStreamWriter writer(&output);
    writeXml(writer, [this, &output](QXmlStreamWriter &paragraphs) {
        for (const auto &paragraph : paragraphs_) {
            // A refusal ends only this loop, sparing the work of the remaining paragraphs. The
            // shared writeXml still closes its elements afterwards, and the caller learns the
            // outcome from the return value.
            if (output.refused())
                return;
            writeXmlParagraph(paragraphs, [&] { paragraph->getXML(paragraphs); });
        }
    });
    // Comes after the document has been ended, so that the closing tags are among the bytes handed
    // on.
    return output.handOnGathered();
}

QByteArray FTDocument::getXMLUtf8() const
{
    QByteArray utf8;
    // This receiver accepts every piece, so the loop over the paragraphs is not cut short by it,
    // and the result of writeXml is not looked at.
    writeXml([&utf8](const char *data, qsizetype size) {
        utf8.append(data, size);
        return true;
    });
    return utf8;
}

QByteArray FTDocument::getXMLUtf8(PictureDataInXml::FilesAside &aside) const
{
    // The pointer is set on the document itself for the length of this one call. Two such calls on
    // one document must not overlap, because the first to finish clears it for both.
    filesAsideWritten_ = &aside;
    // The guard clears the pointer on an exception too, so it cannot outlast the caller's object.
    const auto done = qScopeGuard([this] { filesAsideWritten_ = nullptr; });
    return getXMLUtf8();
}

QString FTDocument::getXML() const
{
    return QString::fromUtf8(getXMLUtf8());
}

QString FTDocument::getXML(const std::function<void(QXmlStreamWriter &)> &writeParagraphs) const
{
    return QString::fromUtf8(DocumentXmlOutput::written([&](QXmlStreamWriter &writer) { writeXml(writer, writeParagraphs); }));
}

// `writeParagraphs` runs inside the open "Paragraphs" element and must leave its own elements
// closed, or the end tags below would close the wrong ones.
void FTDocument::writeXml(QXmlStreamWriter &writer, const std::function<void(QXmlStreamWriter &)> &writeParagraphs) const
{
    createXmlDocument(writer);
    writer.writeStartElement(QStringLiteral("Paragraphs"));
    writeParagraphs(writer);
    writer.writeEndElement();
    // The control adds its part inside the root, after the paragraphs; a document without a
    // control has none.
    if (parentControl)
        parentControl->callSaveXML(writer);
    writer.writeEndElement();
    writer.writeEndDocument();
}

// Takes its paragraphs from a segment cut out of the document, but its styles and page data from
// the whole document. The control's part is not written here.
QString FTDocument::getXML(const FTInsertionOffset &start, const FTInsertionOffset &end) const
{
    const auto segment = getSegment(start, end);
    return QString::fromUtf8(DocumentXmlOutput::written([&](QXmlStreamWriter &writer) {
        createXmlDocument(writer);
        writer.writeStartElement(QStringLiteral("Paragraphs"));
        for (int i = 0; i < segment->getNumberOfParagraphs(); ++i)
            writeXmlParagraph(writer, [&] { segment->getParagraph(i)->getXML(writer); });
        writer.writeEndElement();
        writer.writeEndElement();
        writer.writeEndDocument();
    }));
}

// Sets both offsets in either case. With a selection they are its range; without one both are the
// insertion offset and the string is null.
QString FTDocument::getSelectedXML(FTInsertionOffset &start, FTInsertionOffset &end) const
{
    if (isSelected()) {
        getSelectionRange(start, end);
        return getXML(start, end);
    }
    start = getInsertionOffset();
    end = getInsertionOffset();
    return {};
}
