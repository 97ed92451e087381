/*
 * Writes a document or a range of it as XML, and reads such XML back, either replacing the
 * document's content or inserting its paragraphs at the caret. Both ways of writing share one
 * frame of version, page and style sections and differ only in the paragraphs they supply. Reading
 * takes the root's children in the order they stand, so the character styles have to come before
 * the paragraphs: they fill the id map by which the runs find their styles again.
 */
#include "richtext/rtf/document_xml.h"

#include "richtext/model/ft_character_style.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_insertion_point.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_paragraph_style.h"
#include "richtext/model/ft_segment.h"
#include "richtext/model/ft_style_run.h"
#include "richtext/model/ft_utilities.h"
#include "richtext/model/rich_text_control.h"
#include "richtext/model/style_id_map.h"
#include "richtext/rtf/document_styles.h"
#include "richtext/rtf/page_geometry.h"
#include "richtext/rtf/paragraph_split.h"

#include <QDomDocument>
#include <QXmlStreamWriter>

#include <functional>

using FTUtilities::doubleToString;

namespace {

// Letter case does not count: "paragraphs" is taken for "Paragraphs".
bool named(const QDomElement &element, const char *name)
{
    return element.tagName().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

void writeStyle(QXmlStreamWriter &writer, const char *name, const FTCharacterStyle &style)
{
    writer.writeStartElement(QLatin1String(name));
    style.getXML(writer);
    style.getXMLTagData(writer);
    writer.writeEndElement();
}

// Root, version, page and style sections; the paragraphs come from the caller.
QString writeDocument(FTDocument &document, const std::function<void(QXmlStreamWriter &)> &paragraphs)
{
    QString xml;
    QXmlStreamWriter writer(&xml);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("root"));
    // Attributes of the root can be written only here, before its first child: QXmlStreamWriter
    // takes none once an element has content. The readers look for "tg" on the root.
    document.getXMLTagData(writer);
    writer.writeStartElement(QStringLiteral("version"));
    writer.writeAttribute(QStringLiteral("c"), document.xmlIdentity.creator);
    writer.writeAttribute(QStringLiteral("ft"), document.xmlIdentity.fileType);
    writer.writeAttribute(QStringLiteral("fv"), document.xmlIdentity.fileVersion);
    writer.writeAttribute(QStringLiteral("dt"), document.xmlIdentity.documentTag);
    writer.writeEndElement();
    writer.writeStartElement(QStringLiteral("FTDocument"));
    writer.writeAttribute(QStringLiteral("bm"), doubleToString(document.getBottomMargin()));
    writer.writeAttribute(QStringLiteral("lm"), doubleToString(document.getLeftMargin()));
    writer.writeAttribute(QStringLiteral("pbc"), FTUtilities::colorToString(document.getPageBackgroundColor()));
    writer.writeAttribute(QStringLiteral("ph"), doubleToString(document.getPageHeight()));
    writer.writeAttribute(QStringLiteral("pw"), doubleToString(document.getPageWidth()));
    writer.writeAttribute(QStringLiteral("rm"), doubleToString(document.getRightMargin()));
    writer.writeAttribute(QStringLiteral("tm"), doubleToString(document.getTopMargin()));
    writer.writeEndElement();
    writer.writeStartElement(QStringLiteral("ParagraphStyles"));
    // The default style goes first because readParagraphStyles takes the section's first child as
    // the default.
    if (const FTParagraphStyle *style = document.getDefaultParagraphStyle())
        writeStyle(writer, "FTParagraphStyle", *style);
    for (const auto &style : paragraphStylesInOrder(document))
        writeStyle(writer, "FTParagraphStyle", *style);
    writer.writeEndElement();
    writer.writeStartElement(QStringLiteral("CharacterStyles"));
    for (const auto &style : characterStylesInOrder(document))
        writeStyle(writer, "FTCharacterStyle", *style);
    writer.writeEndElement();
    writer.writeStartElement(QStringLiteral("Paragraphs"));
    // The callback must close each element it opens, as the two end calls behind it are meant for
    // "Paragraphs" and the root.
    paragraphs(writer);
    writer.writeEndElement();
    writer.writeEndElement();
    writer.writeEndDocument();
    return xml;
}

void writeParagraph(QXmlStreamWriter &writer, FTParagraph &paragraph)
{
    writer.writeStartElement(QStringLiteral("FTParagraph"));
    paragraph.getXML(writer);
    writer.writeEndElement();
}

QDomElement parse(const QString &xml)
{
    QDomDocument dom;
    QString message;
    int line = 0;
    int column = 0;
    if (!dom.setContent(xml, &message, &line, &column)) {
        throw DocumentXmlError(
            QStringLiteral("Das Dokument ist kein lesbares XML (Zeile %1, Spalte %2: %3).").arg(line).arg(column).arg(message).toStdString());
    }
    // The element is a counted reference: it and its children outlive the local QDomDocument.
    return dom.documentElement();
}

double length(const QDomElement &element, const char *name)
{
    return FTUtilities::stringToDouble(element.attribute(QLatin1String(name)));
}

void readDocumentSection(FTDocument &document, const QDomElement &element)
{
    // Gathered first, so that the page size and all four margins reach the document in one call.
    DisplayMargins margins;
    margins.bottom = length(element, "bm");
    margins.left = length(element, "lm");
    margins.right = length(element, "rm");
    margins.top = length(element, "tm");
    document.setPageBackgroundColor(
        FTUtilities::stringToColor(element.attribute(QStringLiteral("pbc")), QColor(255, 255, 255)));
    applyPageGeometry(document, length(element, "pw"), length(element, "ph"), margins);
}

void readParagraphStyles(FTDocument &document, const QDomElement &section)
{
    RichTextControl *control = document.parentControl;
    QDomElement child = section.firstChildElement();
    // Thrown before anything is cleared, so the paragraph styles in force are still there at this
    // point.
    if (child.isNull())
        throw DocumentXmlError("Die Absatzformate des Dokuments fehlen.");
    document.clearParagraphStyles();
    auto standard = std::make_shared<FTParagraphStyle>(control, child);
    // The default style has id 0 whatever the XML says; the RTF side writes no style name for that
    // id.
    standard->setId(0);
    document.setDefaultParagraphStyle(standard);
    control->callXmlDecodeTag(child.attribute(QStringLiteral("tg")), *standard);
    for (child = child.nextSiblingElement(); !child.isNull(); child = child.nextSiblingElement()) {
        auto style = std::make_shared<FTParagraphStyle>(control, child);
        // Set before the style is added, so that it enters the document under its new id.
        style->setId(FTUtilities::getNewID());
        document.addParagraphStyle(style);
        control->callXmlDecodeTag(child.attribute(QStringLiteral("tg")), *style);
    }
}

void readCharacterStyles(FTDocument &document, const QDomElement &section, StyleIdMap &ids)
{
    RichTextControl *control = document.parentControl;
    document.clearCharacterStyles();
    for (QDomElement child = section.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        auto style = std::make_shared<FTCharacterStyle>(control, child);
        // The map is asked with the id the style has before setId overwrites it. readParagraphs
        // hands the same map to the runs, which is how they follow their styles to the new ids.
        style->setId(ids.fresh(style->getId()));
        document.addCharacterStyle(style);
        control->callXmlDecodeTag(child.attribute(QStringLiteral("tg")), *style);
    }
}

void readParagraphs(FTDocument &document, const QDomElement &section, const StyleIdMap &ids)
{
    for (QDomElement child = section.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        FTParagraph *paragraph = document.addNewParagraph(nullptr);
        paragraph->addXmlNode(child);
        // The runs exist only once the node has been read, so their style ids are remapped
        // afterwards; items of other kinds are passed over.
        for (int i = 0; i < paragraph->getItemCount(); ++i) {
            if (auto *run = dynamic_cast<FTStyleRun *>(paragraph->getItem(i)))
                run->remapCharacterStyle(ids);
        }
    }
}

// The first element merges into the caret's paragraph; for each further one the paragraph is split
// where the inserted text ends, so the text behind the caret moves on to the last one. With the
// caret in "ab|cd", inserting "X" and "YZ" first gives "abXcd" and offset 3; the split there
// leaves "abX" and "cd", and the second insertion makes "YZcd" with the caret at offset 2.
void insertParagraphs(FTDocument &document, const QDomElement &section, bool singleParagraphAttributes,
                      bool firstParagraphAttributes)
{
    QDomElement element = section.firstChildElement();
    if (element.isNull())
        return;
    FTInsertionPoint *caret = document.getInsertionPoint();
    FTParagraph *paragraph = caret->getCurrentParagraph();
    int offset = caret->getOffset().offset;
    const bool several = !element.nextSiblingElement().isNull();
    // Unless firstParagraphAttributes forces it, several paragraphs bring the first one's format
    // only when the caret stands at the paragraph's start: offset 0 takes it, offset 3 does not.
    // For a single paragraph the offset does not matter and singleParagraphAttributes decides.
    const bool takeFormat = firstParagraphAttributes || (several ? offset == 0 : singleParagraphAttributes);
    offset += paragraph->insertXmlNode(element, offset, takeFormat);
    caret->setInsertionPoint(paragraph, offset, false, false);
    for (element = element.nextSiblingElement(); !element.isNull(); element = element.nextSiblingElement()) {
        paragraph = insertNewParagraph(document, *paragraph, offset);
        // Assigned, not added: counting starts anew in each split-off paragraph.
        offset = paragraph->insertXmlNode(element, 0, true);
        caret->setInsertionPoint(paragraph, offset, false, false);
    }
}

} // namespace

QString getXML(FTDocument &document)
{
    return writeDocument(document, [&](QXmlStreamWriter &writer) {
        for (int i = 0; i < document.getParagraphCount(); ++i)
            writeParagraph(writer, *document.getParagraph(i));
    });
}

QString getXML(FTDocument &document, const FTInsertionOffset &start, const FTInsertionOffset &end)
{
    // Only the paragraphs are limited to the range; the page and style sections written are the
    // whole document's.
    const auto segment = document.getSegment(start, end);
    return writeDocument(document, [&](QXmlStreamWriter &writer) {
        for (int i = 0; i < segment->getNumberOfParagraphs(); ++i)
            writeParagraph(writer, *segment->getParagraph(i));
    });
}

QString getSelectedXML(FTDocument &document, FTInsertionOffset &start, FTInsertionOffset &end)
{
    if (document.isSelected()) {
        document.getSelectionRange(start, end);
        return getXML(document, start, end);
    }
    start = document.getInsertionPoint()->getOffset();
    end = document.getInsertionPoint()->getOffset();
    return {};
}

void setXML(FTDocument &document, const QString &xml)
{
    // Only the paragraphs are cleared up front. A section missing from the XML leaves the
    // document's identity, page values or styles as they were.
    document.clearParagraphs();
    try {
        if (!xml.trimmed().isEmpty()) {
            const QDomElement root = parse(xml);
            StyleIdMap ids;
            for (QDomElement child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
                if (named(child, "version")) {
                    document.xmlIdentity = {child.attribute(QStringLiteral("c")), child.attribute(QStringLiteral("ft")),
                                            child.attribute(QStringLiteral("fv")), child.attribute(QStringLiteral("dt"))};
                } else if (named(child, "FTDocument")) {
                    readDocumentSection(document, child);
                    // The document's tag stands on the root but is handed over here, after the
                    // page section is read; without an "FTDocument" element there is no such call.
                    document.parentControl->callXmlDecodeTag(root.attribute(QStringLiteral("tg")), document);
                } else if (named(child, "ParagraphStyles")) {
                    readParagraphStyles(document, child);
                } else if (named(child, "CharacterStyles")) {
                    readCharacterStyles(document, child, ids);
                } else if (named(child, "Paragraphs")) {
                    readParagraphs(document, child, ids);
                }
            }
        }
    } catch (...) {
        // Paragraphs read before the failure are dropped; styles and page values already read
        // stay.
        document.clearParagraphs();
        document.addNewParagraph(nullptr);
        throw;
    }
    // A document without any paragraph gets one empty paragraph.
    if (document.getParagraphCount() == 0)
        document.addNewParagraph(nullptr);
    // Needs paragraph 0, which the check above guarantees.
    document.getInsertionPoint()->setInsertionPoint(0, 0, false, false);
}

void insertXml(FTDocument &document, const QString &xml, bool singleParagraphAttributes, bool firstParagraphAttributes)
{
    // Checked before the selection is touched: empty text deletes nothing.
    if (xml.isEmpty() || !document.getInsertionPoint()->getCurrentParagraph())
        return;
    // Has to come before the insertion, which starts from the caret that deleteSelected leaves at
    // the selection's start.
    if (document.isSelected())
        deleteSelected(document);
    const QDomElement root = parse(xml);
    document.parentControl->callXmlDecodeTag(root.attribute(QStringLiteral("tg")), document);
    for (QDomElement child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        // The XML's page and style sections are passed over; the document keeps its own.
        if (named(child, "Paragraphs"))
            insertParagraphs(document, child, singleParagraphAttributes, firstParagraphAttributes);
    }
}

void appendRUZ(FTDocument &document, RichTextControl &other)
{
    // The document must have at least one paragraph, since last would otherwise be -1; setXML
    // leaves one in each case.
    const int last = document.getParagraphCount() - 1;
    document.getInsertionPoint()->setInsertionPoint(last, document.getParagraph(last)->getLength(), false, false);
    // The first appended paragraph joins the last one here and, with firstParagraphAttributes set,
    // gives it its format even if that one already holds text.
    insertXml(document, getXML(*other.getDoc()), true, true);
}
