#include "richtext/model/ft_hidden_text.h"

#include "richtext/rtf/rtf_writer.h"

#include <QDomElement>
#include <QXmlStreamWriter>

namespace {

// The words as given when they are control words alone (a backslash, letters, an optional
// signed number, one after the other), else "\v": nothing else reaches the RTF written.
QByteArray controlWordsOrHidden(const QByteArray &words)
{
    const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    qsizetype i = 0;
    while (i < words.size()) {
        if (words[i] != '\\' || i + 1 >= words.size() || !isLetter(words[i + 1]))
            return QByteArrayLiteral("\\v");
        ++i;
        while (i < words.size() && isLetter(words[i]))
            ++i;
        if (i + 1 < words.size() && words[i] == '-' && isDigit(words[i + 1]))
            ++i;
        while (i < words.size() && isDigit(words[i]))
            ++i;
    }
    return words.isEmpty() ? QByteArrayLiteral("\\v") : words;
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
