#include "richtext/model/ft_hidden_text.h"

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

// The text without line ends and other control characters but the tab.
QString withoutControls(QString text)
{
    text.removeIf([](QChar c) { return c.unicode() < 0x20 && c != u'\t'; });
    return text;
}

} // namespace

FTHiddenText::FTHiddenText(RichTextControl *control, const QByteArray &words, const QString &text)
    : FTObject(control, true), words_(controlWordsOrHidden(words)), text_(withoutControls(text))
{
}

FTHiddenText::FTHiddenText(RichTextControl *control, const QDomElement &element, bool assignId)
    : FTObject(control, element, assignId),
      words_(controlWordsOrHidden(element.attribute(QStringLiteral("w")).toLatin1())),
      text_(withoutControls(QString::fromUtf8(QByteArray::fromBase64(element.attribute(QStringLiteral("t")).toLatin1()))))
{
}

std::shared_ptr<FTObject> FTHiddenText::clone()
{
    auto item = std::make_shared<FTHiddenText>(parentControl, words_, text_);
    copy(*item);
    return item;
}

void FTHiddenText::getRTF(RTFWriter &writer) const
{
    writer.startGroup();
    writer.setHiddenText(words_, text_);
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
    writer.writeAttribute(QStringLiteral("w"), QString::fromLatin1(words_));
    writer.writeAttribute(QStringLiteral("t"), QString::fromLatin1(text_.toUtf8().toBase64()));
    writer.writeEndElement();
}

bool FTHiddenText::isSame(const FTObject &other) const
{
    const auto *hidden = dynamic_cast<const FTHiddenText *>(&other);
    return hidden && hidden->words_ == words_ && hidden->text_ == text_;
}

bool isHiddenText(const FTObject &item)
{
    return dynamic_cast<const FTHiddenText *>(&item) != nullptr;
}
