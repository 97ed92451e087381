/*
 * Turns pieces of a text into counts that can be summed. ofItem counts one item; ofParagraph and
 * ofEmptyRuns add its results over the same list of items as written, so what the second gives is
 * already part of the first. ofPlainTextAtCaret works from the string and the caret's run, before
 * anything is inserted. ItemsAtLeast must get its items in reading order, as a run counts by what
 * came before it.
 */
#include "richtext/model/text_size_count.h"

#include "richtext/model/ft_document.h"
#include "richtext/model/ft_hidden_text.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_paragraph_style.h"
#include "richtext/model/ft_style_run.h"
#include "richtext/model/ft_utilities.h"
#include "richtext/model/document_xml_output.h"
#include "richtext/model/rich_text_control.h"

#include <QXmlStreamWriter>

#include <algorithm>

namespace text_size_count {

using platform::TextSize;

TextSize ofItem(const FTObject &item)
{
    if (const FTStyleRun *run = asStyleRun(item))
        return {.characters = run->text().size() + run->font().size(), .runs = 1};
    if (item.kind() == ItemKind::marker)
        return {};
    if (item.kind() == ItemKind::tab)
        return {.items = 1};
    if (item.kind() == ItemKind::picture)
        return {.characters = 1, .items = 1};
    if (item.kind() == ItemKind::hiddenText) {
        const auto &hidden = static_cast<const FTHiddenText &>(item);
        return {.characters = hidden.inside().size() + hidden.numbers().namesLength(), .items = 1};
    }
    // An object of the host's (a chart, a link): what it writes of itself, without picture data.
    const QByteArray xml = DocumentXmlOutput::written([&item](QXmlStreamWriter &writer) { item.getXML(writer); }, true);
    // Decoded first, so that a letter of two bytes in UTF-8 counts as one character.
    return {.characters = QString::fromUtf8(xml).size(), .items = 1};
}

TextSize ofParagraph(const FTParagraph &paragraph)
{
    TextSize size{.paragraphs = 1, .items = qint64(paragraph.ownTabStops().size())};
    FTParagraph::ObjectList copy;
    for (const auto &item : paragraph.itemsAsWritten(copy))
        size += ofItem(*item);
    return size;
}

TextSize ofEmptyRuns(const FTParagraph &paragraph)
{
    TextSize size;
    FTParagraph::ObjectList copy;
    for (const auto &item : paragraph.itemsAsWritten(copy)) {
        const FTStyleRun *run = asStyleRun(*item);
        if (run && run->text().isEmpty())
            size += ofItem(*run);
    }
    return size;
}

TextSize ofPlainTextAtCaret(const FTDocument &document, const QString &text)
{
    const QString prepared = FTUtilities::prepareText(text);
    const qint64 paragraphs = prepared.count(u'\r');
    const qint64 tabs = prepared.count(u'\t');
    const FTStyleRun *run = document.getCurrentStyleRun();
    const qint64 runs = paragraphs + (run ? 0 : 1);
    const qint64 fontName = (run ? run->font() : requireControl(document).getDefaultFont()).size();
    // With a caret font name of 5 letters, a prepared "ab\rc\td" gives 6 - 1 - 1 + 5 = 9
    // characters, one paragraph, one run and one item.
    return {.characters = prepared.size() - paragraphs - tabs + runs * fontName, .paragraphs = paragraphs, .runs = runs, .items = tabs};
}

void ItemsAtLeast::add(const FTObject &item)
{
    const FTStyleRun *run = asStyleRun(item);
    if (!run) {
        size_ += ofItem(item);
        lastRun_ = nullptr;
        return;
    }
    const qint64 characters = run->text().size();
    // lastRun_ stays as it is, so runs of one style on both sides of an empty one still count
    // once.
    if (characters == 0)
        return;   // an empty run goes, or stands for one the paragraph has
    size_.characters += characters;
    if (!lastRun_ || !lastRun_->isSameStyle(*run))
        ++runs_;
    // Only the pointer is kept: the run must outlive the next add, which compares styles with it.
    lastRun_ = run;
}

TextSize ItemsAtLeast::size() const
{
    TextSize size = size_;
    // Runs in styles A, B, A make runs_ 3 and add 1; one or two add none.
    size.runs += std::max<qint64>(0, runs_ - 2);
    return size;
}

} // namespace text_size_count
