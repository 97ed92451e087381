// The document as plain text and as RTF, and back.
#include "richtext/model/ft_document.h"

#include "richtext/model/document_rtf_conversion.h"
#include "richtext/model/ft_insertion_point.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_segment.h"
#include "richtext/model/ft_style_run.h"
#include "richtext/model/ft_utilities.h"

#include "platform/byte_source.h"

#include <QStringList>

#include <algorithm>

namespace {

// An item's part of its paragraph's text: a run's text read in place, another item's kept in
// `held`.
QStringView textOf(const FTObject &item, QString &held)
{
    if (const FTStyleRun *run = asStyleRun(item))
        return run->text();
    held = item.getText(false);
    return held;
}

// The paragraphs' texts joined by CR, copied once into a text of their exact size;
// `look(paragraph)` sees each paragraph on the way.
template <typename Look>
QString joinedText(const std::vector<std::shared_ptr<FTParagraph>> &paragraphs, Look look)
{
    QString held;
    qsizetype size = qsizetype(paragraphs.size()) - 1;
    for (const auto &paragraph : paragraphs) {
        look(*paragraph);
        for (const auto &item : paragraph->items())
            size += textOf(*item, held).size();
    }
    QString text(qMax(size, qsizetype(0)), Qt::Uninitialized);
    QChar *at = text.data();
    for (const auto &paragraph : paragraphs) {
        if (paragraph != paragraphs.front())
            *at++ = u'\r';
        for (const auto &item : paragraph->items()) {
            const QStringView part = textOf(*item, held);
            at = std::copy(part.begin(), part.end(), at);
        }
    }
    return text;
}

// Whether the paragraph is as reading a line of plain text makes it (`line`, its lone run in
// the characters reading gives the text), its items as the document XML writes them.
bool isAsReadLine(const FTParagraph &paragraph, const ParagraphAttributes &lineFormat, const FTStyleRun &lineRun)
{
    if (!(paragraph.getParagraphAttributes() == lineFormat) || !paragraph.ownTabStops().empty())
        return false;
    const auto plainItem = [&lineRun](const FTObject &item) {
        switch (item.kind()) {
        case ItemKind::run:
            return asStyleRun(item)->isSameStyle(lineRun);
        case ItemKind::tab:
            return !item.hasLines() && !item.useBackgroundColor();
        case ItemKind::marker:
            return true;   // a bookmark of the editing, in no file
        default:
            return false;
        }
    };
    FTParagraph::ObjectList copy;
    const FTParagraph::ObjectList &items = paragraph.itemsAsWritten(copy);
    return std::all_of(items.begin(), items.end(), [&](const auto &item) { return plainItem(*item); });
}

} // namespace

QString FTDocument::getText() const
{
    return joinedText(paragraphs_, [](const FTParagraph &) {});
}

FTDocument::PlainText FTDocument::getPlainText() const
{
    const auto line = std::make_shared<FTParagraph>(parentControl, -1, defaultParagraphStyle_ ? defaultParagraphStyle_->getId() : 0);
    const ParagraphAttributes lineFormat = line->getParagraphAttributes();
    const FTStyleRun &lineRun = *asStyleRun(*line->getItem(0));
    PlainText plain;
    plain.holdsAll = true;
    // Once a paragraph lacks in the plain text, the others need no look.
    plain.text = joinedText(paragraphs_, [&](const FTParagraph &paragraph) {
        plain.holdsAll = plain.holdsAll && isAsReadLine(paragraph, lineFormat, lineRun);
    });
    return plain;
}

QString FTDocument::getText(const FTInsertionOffset &start, const FTInsertionOffset &end) const
{
    FTParagraph *first = getParagraph(start.paragraph);
    FTParagraph *last = getParagraph(end.paragraph);
    if (!first || !last)
        return {};
    if (first->getId() == last->getId())
        return first->getText(start.offset + 1, end.offset);
    QStringList pieces{first->getText(start.offset + 1, first->getLength())};
    for (int i = first->getAbsoluteIndex() + 1; i < getParagraphCount(); ++i) {
        FTParagraph *paragraph = getParagraph(i);
        if (paragraph->getId() == last->getId())
            break;
        pieces << paragraph->getText(false);
    }
    pieces << last->getText(1, end.offset);
    return pieces.join(u'\r');
}

void FTDocument::setText(const QString &text)
{
    const QString prepared = FTUtilities::prepareText(text);
    clearParagraphs();
    if (prepared.isEmpty()) {
        addNewParagraph(nullptr);
    } else {
        // A text of one line becomes its paragraph's text without a copy.
        for (const QString &line : prepared.contains(u'\r') ? prepared.split(u'\r') : QStringList{prepared})
            addNewParagraph(nullptr)->addText(line, -1);
    }
    setInsertionPoint(0, 0, false);
}

QByteArray FTDocument::getRTF() const
{
    return getRTFPieces().join();
}

platform::ByteChunks FTDocument::getRTFPieces() const
{
    std::vector<FTParagraph *> paragraphs;
    paragraphs.reserve(paragraphs_.size());
    for (const auto &paragraph : paragraphs_)
        paragraphs.push_back(paragraph.get());
    return documentRtfConversion().write(*this, paragraphs);
}

QByteArray FTDocument::getRTF(const FTInsertionOffset &start, const FTInsertionOffset &end) const
{
    const DocumentRtfConversion &conversion = documentRtfConversion();
    const auto segment = getSegment(start, end);
    std::vector<FTParagraph *> paragraphs;
    for (int i = 0; i < segment->getNumberOfParagraphs(); ++i)
        paragraphs.push_back(segment->getParagraph(i));
    return conversion.write(*this, paragraphs).join();
}

void FTDocument::readWhole(const std::function<void()> &read)
{
    try {
        read();
        setInsertionPoint(0, 0, false);
    } catch (...) {
        // A failed load leaves one empty paragraph, never a document without any.
        clearParagraphs();
        addNewParagraph(nullptr);
        setInsertionPoint(0, 0, false);
        throw;
    }
}

void FTDocument::setRTF(platform::ByteSource &rtf)
{
    readWhole([&] { documentRtfConversion().read(*this, rtf, true); });
}

void FTDocument::setRTF(const QByteArray &rtf)
{
    platform::BytesInMemory bytes(rtf);
    setRTF(bytes);
}

bool FTDocument::insertRtfString(platform::ByteSource &rtf)
{
    if (rtf.size() == 0)
        return false;
    if (insertionPoint_->getCurrentParagraph()) {
        const DocumentRtfConversion &conversion = documentRtfConversion();
        if (isSelected())
            deleteSelected();
        const RunOfInsertions run(*this);
        conversion.read(*this, rtf, false);
    }
    return true;
}

bool FTDocument::insertRtfString(const QByteArray &rtf)
{
    platform::BytesInMemory bytes(rtf);
    return insertRtfString(bytes);
}
