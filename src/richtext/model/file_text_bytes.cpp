#include "richtext/model/file_text_bytes.h"

#include "richtext/model/document_rtf_conversion.h"
#include "richtext/model/ft_character_style.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_hidden_text.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_paragraph_style.h"
#include "richtext/model/ft_style_run.h"
#include "richtext/model/ft_tab.h"
#include "richtext/model/picture_data_apart.h"
#include "richtext/model/rich_text_control.h"

#include <QHash>
#include <QXmlStreamWriter>

#include <algorithm>
#include <functional>

namespace FileTextBytes {

namespace {

// The most either file form takes for each piece, found in the writers with room to spare: a
// character, by its code (below), as RTF writes it or as Base64 of its UTF-8 in the XML; a
// character of a name (a font's, a style's: the XML writes it at each run or paragraph, RTF once
// in a table) escaped in either; a run's or a paragraph's formatting with every attribute set, a
// tab stop, a tab, and what is written around the paragraphs.
constexpr qint64 NameCharacterBytes = 13;
constexpr qint64 RunBytes = 192;
constexpr qint64 ParagraphBytes = 256;
constexpr qint64 TabStopBytes = 32;
constexpr qint64 TabBytes = 192;
constexpr qint64 DocumentBytes = 16 * 1024;

// A character below 128 as itself or escaped ("\{"), below 256 as "\'e4", any other as
// "\uc0\u-32768 " at the most (a quote as "\rdblquote "); in the XML four Base64 digits
// for the three bytes of UTF-8 it takes at the most.
qint64 charactersBytes(QStringView text)
{
    qint64 bytes = 0;
    for (const QChar c : text)
        bytes += c.unicode() < 128 ? 2 : c.unicode() < 256 ? 4 : 13;
    return bytes;
}

// Any other item (a picture, an object of the host's), and a style, by its own document XML
// in UTF-8, its picture data set apart, twice over: its RTF holds no more than that.
template <typename Item>
qint64 writtenBytes(const Item &item)
{
    PictureDataApart apart;
    QString xml;
    QXmlStreamWriter writer(&xml);
    item.getXML(writer);
    return RunBytes + 2 * 3 * xml.size();   // three bytes of UTF-8 at most for each character
}

qint64 itemBytes(const FTObject &item)
{
    if (const auto *run = dynamic_cast<const FTStyleRun *>(&item))
        return RunBytes + NameCharacterBytes * run->font().size() + charactersBytes(run->getText(false));
    if (dynamic_cast<const FTTab *>(&item))
        return TabBytes;
    if (const auto *hidden = dynamic_cast<const FTHiddenText *>(&item))
        return RunBytes + 2 * hidden->inside().size();
    return writtenBytes(item);
}

// A paragraph's formatting, without its items.
qint64 formattingBytes(const FTDocument &document, const FTParagraph &paragraph)
{
    qint64 bytes = ParagraphBytes + TabStopBytes * paragraph.ownTabStopCount();
    if (const FTParagraphStyle *style = document.getParagraphStyle(paragraph.getParagraphStyle()))
        bytes += NameCharacterBytes * style->getStyleName().size();
    return bytes;
}

qint64 itemsBytes(const FTParagraph &paragraph)
{
    qint64 bytes = 0;
    for (int i = 0; i < paragraph.getItemCount(); ++i)
        bytes += itemBytes(*paragraph.getItem(i));
    return bytes;
}

// The items' count is kept with the paragraph until it changes: a paste into a long text
// counts the paragraphs it changed, not every one.
qint64 paragraphBytes(const FTDocument &document, const FTParagraph &paragraph)
{
    return formattingBytes(document, paragraph) + paragraph.itemsFileBytes(itemsBytes);
}

// What is written around the paragraphs, as atMost counts it.
qint64 ownPartsBytes(const FTDocument &document)
{
    qint64 bytes = DocumentBytes;
    for (const auto &style : document.getCharacterStyles())
        bytes += writtenBytes(*style);
    for (const auto &style : document.getParagraphStyles())
        bytes += writtenBytes(*style);
    return bytes;
}

// A font's or a colour's number, which counts the fonts or colours met before: written for one
// paragraph it has one digit or a few, in the whole document up to the ten of an int.
constexpr qint64 NumberDigitsMore = 9;
// What a paragraph written alone may lack of what it takes among others (the "\par " ending
// all but the last in RTF; in the XML the list's end tag that an empty list writes shorter).
constexpr qint64 AmongOthersBytes = 16;

// How many fonts and colours the RTF names by number: the control words "\f", "\cf", "\cb",
// "\cbpat" and "\chcbpat" with a number. A control symbol ("\\", "\{", "\'e4") is
// passed over whole, so that an escaped backslash begins no word.
qint64 numbersIn(QByteArrayView rtf)
{
    static const QByteArrayView numbered[] = {"f", "cf", "cb", "cbpat", "chcbpat"};
    const auto isLetter = [](char c) { return c >= 'a' && c <= 'z'; };
    qint64 numbers = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        if (rtf[i] != '\\')
            continue;
        qsizetype end = i + 1;
        while (end < rtf.size() && isLetter(rtf[end]))
            ++end;
        if (end == i + 1) {
            ++i;   // a control symbol
            continue;
        }
        const QByteArrayView word = rtf.sliced(i + 1, end - i - 1);
        if (end < rtf.size() && (rtf[end] == '-' || (rtf[end] >= '0' && rtf[end] <= '9'))
            && std::find(std::begin(numbered), std::end(numbered), word) != std::end(numbered))
            ++numbers;
        i = end - 1;
    }
    return numbers;
}

// The RTF of the paragraphs, with the fonts' and colours' numbers counted.
struct WrittenRtf {
    QByteArray rtf;
    qint64 numbers = 0;
};

WrittenRtf rtfOf(const FTDocument &document, const std::vector<FTParagraph *> &paragraphs)
{
    QByteArray rtf = documentRtfConversion().write(document, paragraphs).join();
    const qint64 numbers = numbersIn(rtf);
    return {std::move(rtf), numbers};
}

qint64 xmlBytes(const QString &xml)
{
    return QStringView(xml).toUtf8().size();
}

// The paragraph's share of the document's RTF, beyond the RTF of no paragraph (`none`), or its
// element of the document XML, whichever is larger. A paragraph holding any other item than
// text (a picture, an object of the host's), whose RTF may hold picture data, is counted
// instead: such paragraphs are few.
qint64 measuredBytes(const FTDocument &document, const WrittenRtf &none, const FTParagraph &paragraph)
{
    const auto isText = [](const FTParagraph::ObjectPtr &item) {
        return dynamic_cast<const FTStyleRun *>(item.get()) || dynamic_cast<const FTTab *>(item.get())
            || dynamic_cast<const FTHiddenText *>(item.get());
    };
    if (!std::all_of(paragraph.items().begin(), paragraph.items().end(), isText))
        return paragraphBytes(document, paragraph);
    const WrittenRtf alone = rtfOf(document, {const_cast<FTParagraph *>(&paragraph)});
    const qint64 rtf = alone.rtf.size() - none.rtf.size() + NumberDigitsMore * (alone.numbers - none.numbers);
    return AmongOthersBytes + std::max(rtf, xmlBytes(paragraph.elementXml(&document)));
}

} // namespace

qint64 writtenAtMost(const FTDocument &document)
{
    // What is written around the paragraphs, with room for the numbers there too. What it
    // writes is the key that tells whether a paragraph's measure kept from before was taken
    // with the same styles and defaults.
    const PictureDataApart apart;
    const WrittenRtf none = rtfOf(document, {});
    const QString xml = document.getXML([](QXmlStreamWriter &) {});
    const auto stylesKey = unsigned(qHashMulti(0, none.rtf, xml));
    qint64 bytes = std::max({ownPartsBytes(document), none.rtf.size() + NumberDigitsMore * none.numbers, xmlBytes(xml)});
    const std::function<qint64(const FTParagraph &)> measure = [&](const FTParagraph &paragraph) {
        return measuredBytes(document, none, paragraph);
    };
    for (int i = 0; i < document.getParagraphCount(); ++i)
        bytes += document.getParagraph(i)->writtenFileBytes(stylesKey, measure);
    return bytes;
}

qint64 atMost(const FTDocument &document)
{
    qint64 bytes = ownPartsBytes(document);
    for (int i = 0; i < document.getParagraphCount(); ++i)
        bytes += paragraphBytes(document, *document.getParagraph(i));
    return bytes;
}

qint64 ofPlainTextAtCaret(const FTDocument &document, const QString &text)
{
    const FTStyleRun *run = document.getCurrentStyleRun();
    const qint64 runBytes = RunBytes + NameCharacterBytes * (run ? run->font() : requireControl(document).getDefaultFont()).size();
    const FTParagraph *paragraph = document.getInsertionOffset().getParagraph();
    const qint64 paragraphsBegun = text.count(u'\r') + text.count(u'\n');
    return charactersBytes(text) + runBytes
        + paragraphsBegun * (runBytes + (paragraph ? formattingBytes(document, *paragraph) : ParagraphBytes));
}

} // namespace FileTextBytes
