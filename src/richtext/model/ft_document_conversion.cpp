// The document as plain text and as RTF, and back.
#include "richtext/model/ft_document.h"

#include "richtext/model/document_rtf_conversion.h"
#include "richtext/model/ft_insertion_point.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_segment.h"
#include "richtext/model/ft_utilities.h"

#include "platform/byte_source.h"

#include <QStringList>

QString FTDocument::getText() const
{
    QStringList pieces;
    pieces.reserve(getParagraphCount());
    for (const auto &paragraph : paragraphs_)
        pieces << paragraph->getText(false);
    return pieces.join(u'\r');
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
