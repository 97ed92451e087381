/*
 * Writes a paragraph as one element with a child per item, and turns such an element back into a
 * paragraph. On the way out, writeXML is the common path for the caller's own writer, for byte
 * chunks and for sharedXml, which hands out one result until forgetSharedCopy drops it. On the way
 * in, the child elements first become a list of items; addXmlNode then replaces the paragraph's
 * content with them, while insertXmlNode puts them in at an offset. Attribute names and number
 * formats are shared by writeXML and readAttributes, so a change to one needs the same change in
 * the other.
 */
#include "richtext/model/ft_paragraph.h"

#include "richtext/charts/ft_custom_chart.h"

#include "richtext/model/document_xml_output.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_hidden_text.h"
#include "richtext/model/ft_paragraph_style.h"
#include "richtext/model/ft_picture.h"
#include "richtext/model/ft_style_run.h"
#include "richtext/model/ft_tab.h"
#include "richtext/model/ft_tab_stop.h"
#include "richtext/model/ft_utilities.h"
#include "richtext/model/paragraph_xml.h"
#include "richtext/model/xml_attributes.h"
#include "richtext/model/rich_text_control.h"

#include <QDomElement>
#include <QXmlStreamWriter>

#include <algorithm>
#include <limits>
#include <utility>

// The paragraph's element "FTParagraph" in the document XML: attributes, then one child
// element per item. The writer fills the element the caller has opened.

namespace {

// White stands for no background: writeXML leaves "bc" out for it and readAttributes falls back to
// it, so both must use the same colour.
const QColor kNoBackground(255, 255, 255);

double number(const XmlAttributes &element, const char *name)
{
    return FTUtilities::stringToDouble(element.value(QLatin1String(name)));
}

} // namespace

// Style names come from the paragraph's own document; without one, "ps" is left out.
void FTParagraph::getXML(QXmlStreamWriter &writer) const
{
    writeXML(writer, doc);
}

// Measures that are 0 are left out, while "ls" and "a" are written whatever their value. The
// caller must not have written a child element yet, or the attributes could no longer be added.
void FTParagraph::writeXML(QXmlStreamWriter &writer, const FTDocument *styles) const
{
    using FTUtilities::doubleToString;
    if (pa_.afterSpace != 0)
        DocumentXmlOutput::writeAttribute(writer, QLatin1String("as"), doubleToString(pa_.afterSpace));
    if (pa_.beforeSpace != 0)
        DocumentXmlOutput::writeAttribute(writer, QLatin1String("bs"), doubleToString(pa_.beforeSpace));
    DocumentXmlOutput::writeAttribute(writer, QLatin1String("ls"), doubleToString(pa_.lineSpacing));
    DocumentXmlOutput::writeAttribute(writer, QLatin1String("a"), QString::number(pa_.alignment));
    if (pa_.leftMargin != 0)
        DocumentXmlOutput::writeAttribute(writer, QLatin1String("lm"), doubleToString(pa_.leftMargin));
    if (pa_.rightMargin != 0)
        DocumentXmlOutput::writeAttribute(writer, QLatin1String("rm"), doubleToString(pa_.rightMargin));
    // rgb() ignores the alpha and the way the colour was specified, so a half-transparent white
    // also counts as no background.
    if (pa_.backgroundColor.rgb() != kNoBackground.rgb())
        DocumentXmlOutput::writeAttribute(writer, QLatin1String("bc"), FTUtilities::colorToString(pa_.backgroundColor));
    if (pa_.firstIndent != 0)
        DocumentXmlOutput::writeAttribute(writer, QLatin1String("fi"), doubleToString(pa_.firstIndent));
    if (pa_.pageBreak)
        DocumentXmlOutput::writeAttribute(writer, QLatin1String("pb"), QStringLiteral("true"));
    // The style goes out by name, not by id; readAttributes looks the name up in its own document
    // and takes the id found there.
    if (const FTParagraphStyle *style = styles ? styles->getParagraphStyle(pa_.paragraphStyle) : nullptr)
        DocumentXmlOutput::writeAttribute(writer, QLatin1String("ps"), style->getStyleName());
    // The paragraph's own stops: the document's default ones that joined them for the layout
    // are the reader's document's to give.
    QStringList pieces;
    // Each stop becomes type:position and the pieces are joined by spaces, as in "1:2.5 2:4",
    // which is the form readTabStops splits again.
    for (const auto &stop : tabStopsOrNone()) {
        if (!stop->isDefault)
            pieces << QString::number(stop->getTabType()) + QLatin1Char(':') + doubleToString(stop->getTabStop());
    }
    if (!pieces.isEmpty())
        DocumentXmlOutput::writeAttribute(writer, QLatin1String("ts"), pieces.join(QLatin1Char(' ')));
    // An attribute cannot follow child elements in a stream, so the tag comes before them.
    getXMLTagData(writer);
    // Declared outside the loop so that whatever itemsAsWritten puts in it lives until the last
    // item is written.
    ObjectList copy;
    for (const auto &item : itemsAsWritten(copy))
        item->getXML(writer);
}

void FTParagraph::writeElement(QXmlStreamWriter &writer, const FTDocument *styles) const
{
    writer.writeStartElement(QStringLiteral("FTParagraph"));
    writeXML(writer, styles);
    writer.writeEndElement();
}

// The output gathers bytes before passing them to `take`, so the last ones go out with
// handOnGathered, whose result is the answer.
bool FTParagraph::writeElement(const FTDocument *styles, const platform::ByteChunks::Take &take) const
{
    DocumentXmlOutput output(take);
    QXmlStreamWriter writer(&output);
    writeElement(writer, styles);
    return output.handOnGathered();
}

// Has to run when the paragraph changes, or sharedXml would go on answering the old state.
void FTParagraph::forgetSharedCopy()
{
    if (!sharedXml_.expired())
        noteChange();
    sharedXml_.reset();
    itemsNormal_ = false;
    // The flag is set before the call, so further changes do not report again until it is cleared.
    if (listedSize_.in && !listedSize_.changed) {
        listedSize_.changed = true;
        listedSize_.in->paragraphSizeChanged(*this);
    }
}

// The paragraph keeps only a weak pointer, so the result lives as long as a caller holds it. It
// carries a style's name, which belongs to the document, so it is reused only while the styles'
// version is the same.
std::shared_ptr<const ParagraphXml> FTParagraph::sharedXml()
{
    const int stylesVersion = doc ? doc->paragraphStylesVersion() : 0;
    if (auto held = sharedXml_.lock(); held && held->stylesVersion == stylesVersion)
        return held;
    auto made = std::make_shared<ParagraphXml>();
    made->stylesVersion = stylesVersion;
    // With a picture among the items no bytes are made here: the result holds an optimised clone
    // whose parent is the detached control instead of this paragraph's.
    if (std::any_of(items_.begin(), items_.end(), [this](const ObjectPtr &item) { return isPictureItem(*item); })) {
        const auto copy = clone();
        copy->optimizeParagraph();
        copy->setParent(&RichTextControl::detached());
        made->copy = copy;
    } else {
        // The element's bytes cut at its runs' texts, which the runs share.
        QByteArray pending;
        DocumentXmlOutput output([&pending](const char *data, qsizetype size) {
            pending.append(data, size);
            return true;
        });
        // Each text closes the markup gathered so far and leaves `pending` empty for what follows.
        // Two runs give markup, text, markup, text, and endWith takes the markup behind the last
        // text.
        output.setTextsApart([&](const QString &text) { made->addRun(std::exchange(pending, {}), text); });
        QXmlStreamWriter writer(&output);
        writeElement(writer, doc);
        // Must come before endWith, or the closing bytes still held by the output would be lacking
        // in `pending`.
        output.handOnGathered();
        made->endWith(pending);
    }
    sharedXml_ = made;
    return made;
}

void FTParagraph::readAttributes(const XmlAttributes &element)
{
    pa_.afterSpace = number(element, "as");
    pa_.beforeSpace = number(element, "bs");
    pa_.lineSpacing = number(element, "ls");
    setAlignment(FTUtilities::stringToInt(element.value(QLatin1String("a"))));
    pa_.leftMargin = number(element, "lm");
    pa_.rightMargin = number(element, "rm");
    pa_.firstIndent = number(element, "fi");
    if (doc) {
        // When the document finds no style for the name, the paragraph keeps the style it has.
        if (const FTParagraphStyle *style = doc->getParagraphStyle(element.value(QLatin1String("ps"))))
            pa_.paragraphStyle = style->getId();
    }
    pa_.backgroundColor = FTUtilities::stringToColor(element.value(QLatin1String("bc")), kNoBackground);
    pa_.pageBreak = FTUtilities::stringToBoolean(element.value(QLatin1String("pb")));
}

// The old stops go even when "ts" is empty, so the paragraph ends up with none of its own.
// parts.value answers an empty string for a lacking half instead of reading past the list.
void FTParagraph::readTabStops(const XmlAttributes &element)
{
    clearTabStopList();
    const QString list = element.value(QLatin1String("ts")).trimmed();
    if (list.isEmpty())
        return;
    for (const QString &piece : list.split(QLatin1Char(' '))) {
        const QStringList parts = piece.split(QLatin1Char(':'));
        addTabStop(FTUtilities::stringToInt(parts.value(0)), FTUtilities::stringToDouble(parts.value(1)));
    }
}

// May answer null, which itemsFromXml skips. Charts and unknown elements need a control; without
// one they are dropped silently.
FTParagraph::ObjectPtr FTParagraph::itemFromXml(const QDomElement &element, const PictureDataInXml::Decoded &data) const
{
    const QString name = element.tagName();
    const auto is = [&name](const char *kind) { return name.compare(QLatin1String(kind), Qt::CaseInsensitive) == 0; };
    ObjectPtr item;
    if (isRunXml(name))
        item = runFromXml(element);
    else if (is("FTTab"))
        item = std::make_shared<FTTab>(parentControl, element, true);
    else if (is("FTHiddenText"))
        item = std::make_shared<FTHiddenText>(parentControl, element, true);
    else if (is("FTPicture"))
        item = std::make_shared<FTPicture>(parentControl, element, true, data);
    else if (is("FTCustomChart") && parentControl)
        item = std::make_shared<FTCustomChart>(parentControl, element, true);
    else if (parentControl)
        item = parentControl->callXmlObjectCreate(element);
    // The control is first asked to create the object; only when it gives none is the element
    // reported as unrecognized.
    if (!item && parentControl)
        parentControl->callUnrecognizedXmlObject(element);
    return item;
}

bool FTParagraph::isRunXml(QStringView name)
{
    return name.compare(QLatin1String("FTStyleRun"), Qt::CaseInsensitive) == 0;
}

FTParagraph::ObjectPtr FTParagraph::runFromXml(const XmlAttributes &element) const
{
    return std::make_shared<FTStyleRun>(parentControl, element, true);
}

FTParagraph::ObjectList FTParagraph::itemsFromXml(const QDomElement &element) const
{
    ObjectList items;
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (auto item = itemFromXml(child))
            items.push_back(item);
    }
    return items;
}

// The items are made before the paragraph is touched.
void FTParagraph::addXmlNode(const QDomElement &element)
{
    addXmlNode(element, itemsFromXml(element));
}

void FTParagraph::addXmlNode(const XmlAttributes &element, ObjectList items)
{
    keepLinesAsComposed();
    readAttributes(element);
    // The handler sees the new attributes but still the old items; tab stops it adds would be
    // cleared by readTabStops.
    if (parentControl)
        parentControl->callXmlDecodeTag(element.value(QLatin1String("tg")), *this);
    readTabStops(element);
    // The element's items take the place of the empty run a new paragraph starts with (which
    // would take in a first run of the same look, its character style lost, or stand before
    // an empty one), in the normal form the writer gives them: the program's own paragraph
    // reads as it was written, the empty runs beside its pictures included.
    clearItems(-1);
    for (const auto &item : items) {
        if (isPictureItem(*item) && !picturesAllowed())
            continue;
        if (auto *run = dynamic_cast<FTStyleRun *>(item.get()))
            run->removeLineEndings();
        addObjectFast(item);
    }
    // The runs joined in normalising go: none is held here with the texts joined into it.
    items.clear();
    normalise(items_, false);
    // Set after the items are in their final form, since forgetSharedCopy clears this flag on a
    // change.
    itemsNormal_ = true;
    length_ = -1;
}

int FTParagraph::insertXmlNode(const QDomElement &element, int offset, bool takeAttributes)
{
    return insertXmlNode(element, itemsFromXml(element), offset, takeAttributes);
}

int FTParagraph::insertXmlNode(const XmlAttributes &element, ObjectList items, int offset, bool takeAttributes)
{
    keepLinesAsComposed();
    if (takeAttributes)
        readAttributes(element);
    // An empty paragraph gives up its items, so no empty run is left beside the inserted ones.
    if (getLength() == 0)
        clearItems(-1);
    if (parentControl)
        parentControl->callXmlDecodeTag(element.value(QLatin1String("tg")), *this);
    // Text going into a paragraph keeps its tab stops; a whole paragraph brings its own.
    if (takeAttributes)
        readTabStops(element);
    int length = 0;
    // Summed before the list is moved away; runs of 5 and 3 units answer 8, the length the caller
    // can step over.
    for (const auto &item : items)
        length += item->getLength();
    insertObjects(offset, std::move(items));
    return length;
}
