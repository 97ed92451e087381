// Writing the document XML: the whole document, a range of it and the selection.
#include "richtext/model/ft_document.h"

#include "richtext/model/document_styles.h"
#include "richtext/model/ft_character_style.h"
#include "richtext/model/ft_insertion_point.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_paragraph_style.h"
#include "richtext/model/ft_segment.h"
#include "richtext/model/ft_utilities.h"
#include "richtext/model/picture_data_apart.h"
#include "richtext/model/rich_text_control.h"

#include <QXmlStreamWriter>

#include <optional>

namespace {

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

void FTDocument::createXmlDocument(QXmlStreamWriter &writer) const
{
    writer.writeStartDocument();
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

QString FTDocument::getXML() const
{
    return getXML([this](QXmlStreamWriter &writer) {
        for (const auto &paragraph : paragraphs_)
            writeXmlParagraph(writer, [&] { paragraph->getXML(writer); });
    });
}

QString FTDocument::getXML(const std::function<void(QXmlStreamWriter &)> &writeParagraphs) const
{
    QString xml;
    QXmlStreamWriter writer(&xml);
    createXmlDocument(writer);
    writer.writeStartElement(QStringLiteral("Paragraphs"));
    writeParagraphs(writer);
    writer.writeEndElement();
    if (parentControl)
        parentControl->callSaveXML(writer);
    writer.writeEndElement();
    writer.writeEndDocument();
    return xml;
}

QString FTDocument::getXML(const FTInsertionOffset &start, const FTInsertionOffset &end) const
{
    // The pictures' Base64 goes into the finished XML whole, not through the writer's escaping
    // character by character (seconds for a photo, at every paste of one), unless the caller
    // sets it apart itself.
    std::optional<PictureDataApart> pictures;
    if (!PictureDataApart::current())
        pictures.emplace();
    const auto segment = getSegment(start, end);
    QString xml;
    QXmlStreamWriter writer(&xml);
    createXmlDocument(writer);
    writer.writeStartElement(QStringLiteral("Paragraphs"));
    for (int i = 0; i < segment->getNumberOfParagraphs(); ++i)
        writeXmlParagraph(writer, [&] { segment->getParagraph(i)->getXML(writer); });
    writer.writeEndElement();
    writer.writeEndElement();
    writer.writeEndDocument();
    return pictures ? pictures->text(xml) : xml;
}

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
