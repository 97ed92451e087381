#include "richtext/model/ft_hidden_text.h"

#include "richtext/model/document_xml_output.h"
#include "richtext/model/ft_utilities.h"
#include "richtext/model/xml_attributes.h"
#include "richtext/rtf/rtf_hidden_groups.h"
#include "richtext/rtf/rtf_writer.h"

#include <QDomElement>
#include <QRegularExpression>
#include <QXmlStreamWriter>

namespace {

// The words as given when they are words that hide text: \v alone, or an entry's word (\tc,
// \tcn, \xe) followed by the entry's options, each with an optional number; else \v. Any
// other word, even a plain control word (\bin, \par), would change what the RTF around it
// means.
QByteArray controlWordsOrHidden(const QByteArray &words)
{
    static const QRegularExpression hiding(QStringLiteral(
        "^(\\\\v|\\\\(tc|tcn|xe)(\\\\(tcf|tcl|xef|bxe|ixe)-?[0-9]*)*)$"));
    return hiding.match(QString::fromLatin1(words)).hasMatch() ? words : QByteArrayLiteral("\\v");
}

// The inside of the group: the words, then the text escaped without line ends and other
// control characters but the tab, its paragraph separators as hidden paragraph ends.
QByteArray insideOf(const QByteArray &words, const QString &text)
{
    QByteArray inside = controlWordsOrHidden(words) + ' ';
    const QList<QStringView> paragraphs = QStringView(text).split(QChar(QChar::ParagraphSeparator));
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
        if (i > 0)
            inside += "\\par ";
        QString part = paragraphs[i].toString();
        part.removeIf([](QChar c) { return c.unicode() < 0x20 && c != u'\t'; });
        RTFWriter::appendEscapedText(part, inside);
    }
    return inside;
}

// The inside as given when it is one hidden group's, else an empty hidden text.
QByteArray hiddenGroupOrEmpty(const QByteArray &inside)
{
    return RTFHiddenGroups::isHiddenGroup(inside) ? inside : QByteArrayLiteral("\\v ");
}

QByteArray insideOf(const QDomElement &element)
{
    const auto attribute = [&](const char *name) { return element.attribute(QLatin1String(name)).toLatin1(); };
    if (element.hasAttribute(QStringLiteral("r")))
        return hiddenGroupOrEmpty(QByteArray::fromBase64(attribute("r")));
    return insideOf(attribute("w"), FTUtilities::textFromBase64(element.attribute(QStringLiteral("t"))));
}

} // namespace

FTHiddenText::FTHiddenText(RichTextControl *control, const QByteArray &inside, const HiddenTextNumbers &numbers)
    : FTObject(control, true, ItemKind::hiddenText), inside_(hiddenGroupOrEmpty(inside)),
      numbers_(numbers)
{
}

FTHiddenText::FTHiddenText(RichTextControl *control, const QByteArray &words, const QString &text)
    : FTObject(control, true, ItemKind::hiddenText), inside_(insideOf(words, text))
{
}

FTHiddenText::FTHiddenText(RichTextControl *control, const QDomElement &element, bool assignId)
    : FTObject(control, element, assignId, ItemKind::hiddenText), inside_(insideOf(element)),
      numbers_(HiddenTextNumbers::fromText(element.attribute(QStringLiteral("n"))))
{
}

std::shared_ptr<FTObject> FTHiddenText::clone()
{
    auto item = std::make_shared<FTHiddenText>(parentControl, QByteArray());
    item->inside_ = inside_;
    item->numbers_ = numbers_;
    copy(*item);
    return item;
}

void FTHiddenText::getRTF(RTFWriter &writer) const
{
    writer.startGroup();
    writer.setHiddenText(inside_, numbers_);
    writer.endGroup();
}

QString FTHiddenText::getText(bool placeholder) const
{
    (void)placeholder;
    return {};
}

QString FTHiddenText::getText(int first, int last) const
{
    (void)first;
    (void)last;
    return {};
}

void FTHiddenText::getXML(QXmlStreamWriter &writer) const
{
    writer.writeStartElement(QStringLiteral("FTHiddenText"));
    getBaseXML(writer);
    DocumentXmlOutput::writeAttribute(writer, QLatin1String("r"), QString::fromLatin1(inside_.toBase64()));
    if (!numbers_.isEmpty())
        DocumentXmlOutput::writeAttribute(writer, QLatin1String("n"), numbers_.toText());
    writer.writeEndElement();
}

bool FTHiddenText::isSame(const FTObject &other) const
{
    const auto *hidden = dynamic_cast<const FTHiddenText *>(&other);
    return hidden && hidden->inside_ == inside_ && hidden->numbers_ == numbers_;
}
