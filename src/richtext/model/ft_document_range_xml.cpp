// Document XML of a range and its insertion at the caret: what the undo records keep of the
// text they take out or put back.
#include "richtext/model/ft_document.h"

#include "richtext/model/ft_insertion_point.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_segment.h"
#include "richtext/model/rich_text_control.h"

#include <QDomDocument>
#include <QXmlStreamWriter>

namespace {

const QString kRoot = QStringLiteral("root");
// Written by getXML and looked for by insertXml, so both must keep using the same name. The root
// and paragraph names are only written; reading accepts any element in their places.
const QString kParagraphs = QStringLiteral("Paragraphs");
const QString kParagraph = QStringLiteral("FTParagraph");

// Text and comments between the elements are passed over, so indexes into the list count elements
// alone.
QList<QDomElement> childElements(const QDomElement &parent)
{
    QList<QDomElement> children;
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        children << e;
    return children;
}

} // namespace

QString FTDocument::getXML(const FTInsertionOffset &start, const FTInsertionOffset &end) const
{
    QString xml;
    QXmlStreamWriter writer(&xml);
    writer.writeStartDocument();
    writer.writeStartElement(kRoot);
    // Must stay directly after the root's start: the stream writer takes attributes only before
    // the element gets its first child.
    getXMLTagData(writer);
    writer.writeStartElement(kParagraphs);
    const auto segment = getSegment(start, end);
    for (int i = 0; i < segment->getNumberOfParagraphs(); ++i) {
        writer.writeStartElement(kParagraph);
        segment->getParagraph(i)->getXML(writer);
        writer.writeEndElement();
    }
    writer.writeEndElement();
    writer.writeEndElement();
    writer.writeEndDocument();
    return xml;
}

void FTDocument::insertXml(const QString &xml, bool singleParagraphAttributes, bool firstParagraphAttributes)
{
    // Tested before the deletion, so a call with nothing to insert leaves the selection as it was.
    if (xml.isEmpty() || !insertionPoint_->getCurrentParagraph())
        return;
    deleteSelected();
    QDomDocument dom;
    if (!dom.setContent(xml))
        return;
    const QDomElement root = dom.documentElement();
    if (parentControl)
        parentControl->callXmlDecodeTag(root.attribute(QStringLiteral("tg")), *this);
    for (const QDomElement &list : childElements(root)) {
        if (list.tagName().compare(kParagraphs, Qt::CaseInsensitive) != 0)
            continue;
        const QList<QDomElement> elements = childElements(list);
        for (int i = 0; i < elements.size(); ++i) {
            // Read afresh for each element, because the end of the previous round moved the caret.
            FTParagraph *target = insertionPoint_->getCurrentParagraph();
            int offset = insertionPoint_->position().offset;
            bool takeAttributes = true;
            if (i == 0) {
                // The first element joins the caret's paragraph, which may already have text. Of
                // three elements put in at offset 5 with firstParagraphAttributes false, the first
                // leaves that paragraph's attributes alone and the other two bring their own; at
                // offset 0 all three do. A lone element follows singleParagraphAttributes instead.
                takeAttributes = firstParagraphAttributes
                                 || (elements.size() < 2 ? singleParagraphAttributes : offset == 0);
            } else {
                target = insertNewParagraph(getInsertionOffset());
                offset = 0;
            }
            const int length = target->insertXmlNode(elements[i], offset, takeAttributes);
            // No page break stands before the first paragraph: layout would put an empty
            // paragraph in front of it and move every position the caller holds.
            if (target->getAbsoluteIndex() == 0)
                target->setPageBreak(false);
            target->updatePositions(false);
            target->makeDirty();
            // Leaves the caret behind the inserted text, where the next element opens its
            // paragraph: offset 4 and a length of 6 give 10.
            insertionPoint_->setInsertionPoint(target->getAbsoluteIndex(), offset + length, false, false);
        }
    }
}
