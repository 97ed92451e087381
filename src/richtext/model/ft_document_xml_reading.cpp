// Reading the document XML: replacing the document, inserting at the caret, appending
// another control's document.
#include "richtext/model/ft_document.h"

#include "richtext/model/ft_character_style.h"
#include "richtext/model/ft_insertion_point.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_paragraph_style.h"
#include "richtext/model/ft_picture.h"
#include "richtext/model/ft_style_run.h"
#include "richtext/model/ft_utilities.h"
#include "richtext/model/page_geometry.h"
#include "richtext/model/picture_decoding.h"
#include "richtext/model/picture_data_set_apart.h"
#include "richtext/model/rich_text_control.h"

#include <QDomDocument>

#include <algorithm>

namespace {

bool isXmlSection(const QDomElement &element, const char *name)
{
    return element.tagName().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

QString xmlTag(const QDomElement &element)
{
    return element.attribute(QStringLiteral("tg"));
}

double xmlLength(const QDomElement &element, const char *name)
{
    return FTUtilities::stringToDouble(element.attribute(QLatin1String(name)));
}

template <typename Text>
QDomElement parseDocumentXml(const Text &xml)
{
    QDomDocument dom;
    QString message;
    int line = 0;
    int column = 0;
    if (!dom.setContent(xml, &message, &line, &column)) {
        throw DocumentXmlError(QStringLiteral("Das Dokument ist kein lesbares XML (Zeile %1, Spalte %2: %3).")
                                   .arg(line)
                                   .arg(column)
                                   .arg(message)
                                   .toStdString());
    }
    return dom.documentElement();
}

} // namespace

void FTDocument::setXML(const QString &xml)
{
    readXml(std::all_of(xml.cbegin(), xml.cend(), [](QChar c) { return c.isSpace(); }),
            [&xml] { return parseDocumentXml(xml); });
}

void FTDocument::setXML(const QByteArray &utf8)
{
    readXml(std::all_of(utf8.cbegin(), utf8.cend(), [](char c) { return QChar::isSpace(uchar(c)); }),
            [&utf8] { return parseDocumentXml(utf8); });
}

void FTDocument::readXml(bool blank, const std::function<QDomElement()> &parse)
{
    clearParagraphs();
    try {
        if (!blank) {
            const QDomElement root = parse();
            xmlStyleIds_ = StyleIdMap();
            for (QDomElement child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
                if (isXmlSection(child, "version"))
                    xmlHandleVersion(child);
                else if (isXmlSection(child, "FTDocument"))
                    xmlHandleDocument(child);
                else if (isXmlSection(child, "ParagraphStyles"))
                    xmlHandleParagraphStyle(child);
                else if (isXmlSection(child, "CharacterStyles"))
                    xmlHandleCharacterStyle(child);
                else if (isXmlSection(child, "Paragraphs"))
                    xmlHandleAddParagraphs(child);
                else if (parentControl)
                    parentControl->callLoadXMLItem(child);
            }
            if (parentControl)
                parentControl->callEndXMLLoad();
        }
    } catch (...) {
        clearParagraphs();
        addNewParagraph(nullptr);
        throw;
    }
    // The rest of the system expects at least one paragraph.
    if (getParagraphCount() == 0)
        addNewParagraph(nullptr);
    setInsertionPoint(0, 0, false);
}

void FTDocument::xmlHandleVersion(const QDomElement &element)
{
    setXMLCreator(element.attribute(QStringLiteral("c")));
    setXMLFileType(element.attribute(QStringLiteral("ft")));
    setXMLFileVersion(element.attribute(QStringLiteral("fv")));
    setXMLDocumentTag(element.attribute(QStringLiteral("dt")));
}

void FTDocument::xmlHandleDocument(const QDomElement &element)
{
    DisplayMargins margins;
    margins.bottom = xmlLength(element, "bm");
    margins.left = xmlLength(element, "lm");
    margins.right = xmlLength(element, "rm");
    margins.top = xmlLength(element, "tm");
    setPageBackgroundColor(FTUtilities::stringToColor(element.attribute(QStringLiteral("pbc")), QColor(255, 255, 255)));
    applyPageGeometry(*this, xmlLength(element, "pw"), xmlLength(element, "ph"), margins);
    requireControl(*this).callXmlDecodeTag(xmlTag(element.parentNode().toElement()), *this);
}

void FTDocument::xmlHandleParagraphStyle(const QDomElement &element)
{
    RichTextControl &control = requireControl(*this);
    QDomElement child = element.firstChildElement();
    if (child.isNull())
        throw DocumentXmlError("Die Absatzformate des Dokuments fehlen.");
    clearParagraphStyles();
    auto standard = std::make_shared<FTParagraphStyle>(&control, child);
    standard->setId(0);
    setDefaultParagraphStyle(standard);
    control.callXmlDecodeTag(xmlTag(child), *standard);
    for (child = child.nextSiblingElement(); !child.isNull(); child = child.nextSiblingElement()) {
        auto style = std::make_shared<FTParagraphStyle>(&control, child);
        style->setId(FTUtilities::getNewID());
        addParagraphStyle(style);
        control.callXmlDecodeTag(xmlTag(child), *style);
    }
}

void FTDocument::xmlHandleCharacterStyle(const QDomElement &element)
{
    RichTextControl &control = requireControl(*this);
    clearCharacterStyles();
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        auto style = std::make_shared<FTCharacterStyle>(&control, child);
        style->setId(xmlStyleIds_.fresh(style->getId()));
        addCharacterStyle(style);
        control.callXmlDecodeTag(xmlTag(child), *style);
    }
}

void FTDocument::xmlHandleAddParagraphs(const QDomElement &element)
{
    // The text's first pictures (as many as decode at once) start decoding as they are read,
    // while the rest is read: they are what its first page shows.
    int decodedAhead = 0;
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        FTParagraph *paragraph = addNewParagraph(nullptr);
        paragraph->addXmlNode(child);
        for (int i = 0; i < paragraph->getItemCount(); ++i) {
            FTObject *item = paragraph->getItem(i);
            if (auto *run = dynamic_cast<FTStyleRun *>(item))
                run->remapCharacterStyle(xmlStyleIds_);
            else if (auto *picture = dynamic_cast<FTPicture *>(item); picture && decodedAhead < PictureDecoding::mostAtOnce)
                decodedAhead += picture->decodeAhead() ? 1 : 0;
        }
    }
}

void FTDocument::insertXml(const QString &xml, bool singleParagraphAttributes, bool firstParagraphAttributes)
{
    if (xml.isEmpty() || !insertionPoint_->getCurrentParagraph())
        return;
    // Parsed before the selection goes: outside data that is no XML changes nothing.
    PictureDataSetApart pictures;
    QDomDocument dom;
    if (!dom.setContent(pictures.xml(xml)))
        return;
    deleteSelected();
    const QDomElement root = dom.documentElement();
    requireControl(*this).callXmlDecodeTag(xmlTag(root), *this);
    for (QDomElement child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (isXmlSection(child, "Paragraphs"))
            xmlHandleInsertParagraphs(child, singleParagraphAttributes, firstParagraphAttributes);
    }
}

void FTDocument::xmlHandleInsertParagraphs(const QDomElement &element, bool singleParagraphAttributes,
                                           bool firstParagraphAttributes)
{
    QDomElement child = element.firstChildElement();
    const bool several = !child.isNull() && !child.nextSiblingElement().isNull();
    for (bool first = true; !child.isNull(); child = child.nextSiblingElement(), first = false) {
        FTParagraph *target = insertionPoint_->getCurrentParagraph();
        int offset = insertionPoint_->position().offset;
        bool takeAttributes = true;
        if (first) {
            takeAttributes = firstParagraphAttributes || (several ? offset == 0 : singleParagraphAttributes);
        } else {
            target = insertNewParagraph(getInsertionOffset());
            offset = 0;
        }
        const int length = target->insertXmlNode(child, offset, takeAttributes);
        // Runs that meet as equals are one, and empty ones between others none, as read from RTF.
        target->optimizeParagraph();
        // No page break stands before the first paragraph: layout would put an empty
        // paragraph in front of it and move every position the caller holds.
        if (target->getAbsoluteIndex() == 0)
            target->setPageBreak(false);
        target->updatePositions(false);
        target->makeDirty();
        insertionPoint_->setInsertionPoint(target->getAbsoluteIndex(), offset + length, false, false);
    }
}

void FTDocument::appendRUZ(RichTextControl &other)
{
    const FTDocument *source = other.getDoc();
    if (!source)
        throw FTNullObjectError();
    const int last = getParagraphCount() - 1;
    setInsertionPoint(last, last >= 0 ? getParagraph(last)->getLength() : 0, false);
    insertXml(source->getXML(), true, true);
}
