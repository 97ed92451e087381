// Reading the document XML: replacing the document, inserting at the caret, appending
// another control's document. The XML is read as a stream, a paragraph and an item at a time,
// each counted against the limits in force as it is read.
#include "richtext/model/ft_document.h"
#include "richtext/model/text_behind_caret.h"

#include "richtext/model/document_xml_input.h"
#include "richtext/model/ft_character_style.h"
#include "richtext/model/ft_insertion_point.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_paragraph_style.h"
#include "richtext/model/ft_picture.h"
#include "richtext/model/ft_style_run.h"
#include "richtext/model/ft_utilities.h"
#include "richtext/model/page_geometry.h"
#include "richtext/model/picture_decoding.h"
#include "richtext/model/rich_text_control.h"
#include "richtext/model/text_size_count.h"
#include "richtext/model/xml_attributes.h"

#include <QDomDocument>
#include <QScopeGuard>

#include <algorithm>

namespace {

bool isXmlSection(QStringView name, const char *section)
{
    return name.compare(QLatin1String(section), Qt::CaseInsensitive) == 0;
}

bool isXmlSection(const QDomElement &element, const char *name)
{
    return isXmlSection(element.tagName(), name);
}

bool isDocumentSection(QStringView name)
{
    return isXmlSection(name, "version") || isXmlSection(name, "FTDocument") || isXmlSection(name, "ParagraphStyles")
        || isXmlSection(name, "CharacterStyles") || isXmlSection(name, "Paragraphs");
}

QString xmlTag(const QDomElement &element)
{
    return element.attribute(QStringLiteral("tg"));
}

double xmlLength(const QDomElement &element, const char *name)
{
    return FTUtilities::stringToDouble(element.attribute(QLatin1String(name)));
}

void throwIfBroken(DocumentXmlInput &input)
{
    const QXmlStreamReader &reader = input.reader();
    if (!reader.hasError())
        return;
    throw DocumentXmlError(QStringLiteral("Das Dokument ist kein lesbares XML (Zeile %1, Spalte %2: %3).")
                               .arg(reader.lineNumber())
                               .arg(reader.columnNumber())
                               .arg(reader.errorString())
                               .toStdString());
}

// Reads on to the next child element of the current element; false at the current element's
// end. What else stands between (text, comments) is passed over.
bool nextChild(DocumentXmlInput &input)
{
    while (true) {
        const QXmlStreamReader::TokenType token = input.next();
        throwIfBroken(input);
        if (token == QXmlStreamReader::StartElement)
            return true;
        if (token == QXmlStreamReader::EndElement || token == QXmlStreamReader::EndDocument)
            return false;
    }
}

// Reads to the root element's start.
void openRoot(DocumentXmlInput &input)
{
    if (!nextChild(input))
        throwIfBroken(input);
}

// Reads what follows the root: nothing but comments and processing instructions may.
void closeRoot(DocumentXmlInput &input)
{
    while (input.next() != QXmlStreamReader::EndDocument)
        throwIfBroken(input);
}

// The reading is heard by the document's watch and kept within its reading limits.
void readUnderTheDocumentsWatch(const FTDocument &document, DocumentXmlInput &input)
{
    input.setFedWatch([&document](qint64 done, qint64 inAll) { document.readingAt(done, inAll); });
    if (document.readingLimits())
        input.setLimits(*document.readingLimits());
}

bool isBlank(const QString &xml)
{
    return std::all_of(xml.cbegin(), xml.cend(), [](QChar c) { return c.isSpace(); });
}

bool isBlank(QByteArrayView xml)
{
    return std::all_of(xml.cbegin(), xml.cend(), [](char c) { return QChar::isSpace(uchar(c)); });
}

// Looked at up to its first byte that is not blank.
bool isBlank(platform::ByteSource &xml)
{
    if (const QByteArray *whole = xml.whole())
        return isBlank(QByteArrayView(*whole));
    xml.restart();
    for (QByteArray part; xml.readOn(part, 64 * 1024); part.clear()) {
        if (!isBlank(QByteArrayView(part)))
            return false;
    }
    return true;
}

} // namespace

void FTDocument::setXML(const QString &xml)
{
    if (isBlank(xml)) {
        readXml(nullptr);
        return;
    }
    DocumentXmlInput input(xml);
    readXml(&input);
}

void FTDocument::setXML(platform::ByteSource &xml)
{
    if (isBlank(xml)) {
        readXml(nullptr);
        return;
    }
    DocumentXmlInput input(xml);
    readXml(&input);
}

void FTDocument::setXML(const QByteArray &utf8)
{
    platform::BytesInMemory bytes(utf8);
    setXML(bytes);
}

void FTDocument::readXml(DocumentXmlInput *input)
{
    clearParagraphs();
    try {
        if (input)
            readXmlSections(*input);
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

void FTDocument::readXmlSections(DocumentXmlInput &input)
{
    readUnderTheDocumentsWatch(*this, input);
    openRoot(input);
    // The sections read as elements of the root, their handlers finding the root as their
    // parent; each let go once read.
    QDomDocument dom;
    QDomElement root = input.startElement(dom);
    dom.appendChild(root);
    xmlStyleIds_ = StyleIdMap();
    // The catalogue of styles and what a host keeps beside the text are no part of what the
    // limits count (a text's own catalogue may hold more characters than its text: its styles
    // hold names, fonts and tab stops); they are held to a bound of their own.
    qint64 catalogue = 0;
    const auto countCatalogue = [this, &catalogue](qint64 characters) { catalogueRead(catalogue += characters); };
    bool sectionMet = false;
    while (nextChild(input)) {
        const QStringView name = input.reader().qualifiedName();
        sectionMet = sectionMet || isDocumentSection(name);
        if (isXmlSection(name, "Paragraphs")) {
            xmlHandleAddParagraphs(input);
            continue;
        }
        const QDomElement child = root.appendChild(input.element(dom, countCatalogue)).toElement();
        throwIfBroken(input);
        if (isXmlSection(child, "version"))
            xmlHandleVersion(child);
        else if (isXmlSection(child, "FTDocument"))
            xmlHandleDocument(child);
        else if (isXmlSection(child, "ParagraphStyles"))
            xmlHandleParagraphStyle(child);
        else if (isXmlSection(child, "CharacterStyles"))
            xmlHandleCharacterStyle(child);
        else if (parentControl)
            parentControl->callLoadXMLItem(child);
        root.removeChild(child);
    }
    closeRoot(input);
    // XML without any of the sections is none of the editor's documents.
    if (!sectionMet)
        throw DocumentXmlError("Das XML ist kein Dokument des Editors.");
    if (parentControl)
        parentControl->callEndXMLLoad();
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

namespace {

// A paragraph's items as they are read, each counted as it is taken, with what it adds to the
// paragraph at least, on top of what the text holds: an empty paragraph's items (the empty run it
// begins with) give way to those read. The paragraph is counted whole at the next one's beginning.
class ItemsRead {
public:
    ItemsRead(const FTDocument &document, FTParagraph &paragraph) : limits_(document.readingLimits())
    {
        if (!limits_)
            return;
        before_ = document.textSize();
        if (paragraph.getLength() == 0)
            before_ = before_ - paragraph.listedSize().size + platform::TextSize{.paragraphs = 1};
    }

    void add(FTParagraph::ObjectPtr item)
    {
        if (!item)
            return;
        if (limits_) {
            read_.add(*item);
            if (const auto unit = platform::unitBeyond(before_ + read_.size(), *limits_))
                throw platform::TextBeyondLimits(*unit, *limits_);
        }
        items_.push_back(std::move(item));
    }
    FTParagraph::ObjectList take() { return std::move(items_); }

private:
    const std::optional<platform::TextSize> &limits_;
    platform::TextSize before_;
    text_size_count::ItemsAtLeast read_;
    FTParagraph::ObjectList items_;
};

} // namespace

std::vector<std::shared_ptr<FTObject>> FTDocument::readXmlItems(DocumentXmlInput &input, QDomDocument &dom,
                                                                FTParagraph &paragraph)
{
    ItemsRead items(*this, paragraph);
    while (nextChild(input)) {
        if (FTParagraph::isRunXml(input.reader().qualifiedName())) {
            // A run is read from its attributes, without an element built for them.
            items.add(paragraph.runFromXml(XmlAttributes(input.reader().attributes())));
            input.skipElement();
            throwIfBroken(input);
        } else {
            const PictureDataInXml::Decoded data{input.leftOutData(u"e"), input.leftOutData(u"d"), fileAside(input)};
            const QDomElement element = input.element(dom, {}, true);
            throwIfBroken(input);
            items.add(paragraph.itemFromXml(element, data));
        }
    }
    return items.take();
}

void FTDocument::xmlHandleAddParagraphs(DocumentXmlInput &input)
{
    // The text's first pictures (as many as decode at once) start decoding as they are read,
    // while the rest is read: they are what its first page shows.
    int decodedAhead = 0;
    QDomDocument dom;
    while (true) {
        const PlainParagraphXml *plain = input.plainParagraph();
        if (!plain && !nextChild(input))
            return;
        readingAt(input.done(), input.size());
        FTParagraph *paragraph = addNewParagraph(nullptr);
        if (plain) {
            ItemsRead items(*this, *paragraph);
            for (std::size_t i = 0; i < plain->runCount(); ++i)
                items.add(paragraph->runFromXml(XmlAttributes(plain->run(i))));
            paragraph->addXmlNode(XmlAttributes(plain->paragraph()), items.take());
        } else {
            const QXmlStreamAttributes attributes = input.reader().attributes();
            paragraph->addXmlNode(XmlAttributes(attributes), readXmlItems(input, dom, *paragraph));
        }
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
    DocumentXmlInput input(xml);
    readUnderTheDocumentsWatch(*this, input);
    deleteSelected();
    const RunOfInsertions run(*this);
    openRoot(input);
    QDomDocument dom;
    requireControl(*this).callXmlDecodeTag(xmlTag(input.startElement(dom)), *this);
    while (nextChild(input)) {
        if (isXmlSection(input.reader().qualifiedName(), "Paragraphs"))
            xmlHandleInsertParagraphs(input, singleParagraphAttributes, firstParagraphAttributes);
        else
            input.skipElement();
    }
    closeRoot(input);
}

void FTDocument::insertXml(const QString &xml, bool singleParagraphAttributes, bool firstParagraphAttributes,
                           const PictureDataInXml::FilesAside &aside)
{
    filesAsideRead_ = &aside;
    const auto done = qScopeGuard([this] { filesAsideRead_ = nullptr; });
    insertXml(xml, singleParagraphAttributes, firstParagraphAttributes);
}

std::shared_ptr<const platform::EncodedPicture> FTDocument::fileAside(DocumentXmlInput &input) const
{
    if (!filesAsideRead_)
        return nullptr;
    bool number = false;
    const qsizetype place =
        input.reader().attributes().value(QLatin1String(PictureDataInXml::kFileAsideAttribute)).toLongLong(&number);
    if (!number || place < 0 || place >= qsizetype(filesAsideRead_->size()))
        return nullptr;
    return (*filesAsideRead_)[std::size_t(place)];
}

void FTDocument::xmlHandleInsertParagraphs(DocumentXmlInput &input, bool singleParagraphAttributes,
                                           bool firstParagraphAttributes)
{
    QDomDocument dom;
    TextBehindCaret behindCaret;
    try {
        bool more = nextChild(input);
        for (bool first = true; more; first = false) {
            readingAt(input.done(), input.size());
            FTParagraph *target = insertionPoint_->getCurrentParagraph();
            int offset = insertionPoint_->position().offset;
            if (!first) {
                // Each paragraph read is brought into its normal form: one without items too.
                behindCaret.paragraphEnds(*target, offset, true);
                target = insertNewParagraph(target, offset);
                offset = 0;
            }
            const QXmlStreamAttributes attributes = input.reader().attributes();
            FTParagraph::ObjectList items = readXmlItems(input, dom, *target);
            // Whether another paragraph follows: the first one's attributes go with several.
            more = nextChild(input);
            if (!more)
                behindCaret.giveTo(*target);
            bool takeAttributes = true;
            if (first)
                takeAttributes = firstParagraphAttributes || (more ? offset == 0 : singleParagraphAttributes);
            const int length = target->insertXmlNode(XmlAttributes(attributes), std::move(items), offset, takeAttributes);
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
    } catch (...) {
        // A reading stopped halfway: what stood behind the caret stands behind what was read.
        behindCaret.giveTo(*insertionPoint_->getCurrentParagraph());
        throw;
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
