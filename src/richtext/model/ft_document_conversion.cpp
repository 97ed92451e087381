// The document as plain text and as RTF, and back.
#include "richtext/model/ft_document.h"

#include "richtext/model/document_rtf_conversion.h"
#include "richtext/model/ft_insertion_point.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_segment.h"
#include "richtext/model/ft_utilities.h"

#include <QStringList>

#include <cstring>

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
        for (const QString &line : prepared.split(u'\r'))
            addNewParagraph(nullptr)->addText(line, -1);
    }
    setInsertionPoint(0, 0, false);
}

namespace {

// The pieces copied one after the other into one array, each let go once copied, so the RTF
// is never held twice.
QByteArray joined(QByteArrayList pieces)
{
    qsizetype size = 0;
    for (const QByteArray &piece : pieces)
        size += piece.size();
    QByteArray out(size, Qt::Uninitialized);
    char *data = out.data();
    for (QByteArray &piece : pieces) {
        std::memcpy(data, piece.constData(), size_t(piece.size()));
        data += piece.size();
        piece = QByteArray();
    }
    return out;
}

} // namespace

QByteArray FTDocument::getRTF() const
{
    return joined(getRTFPieces());
}

QByteArrayList FTDocument::getRTFPieces() const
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
    return joined(conversion.write(*this, paragraphs));
}

void FTDocument::setRTF(const QByteArray &rtf)
{
    try {
        documentRtfConversion().read(*this, rtf, true);
        setInsertionPoint(0, 0, false);
    } catch (...) {
        // A failed load leaves one empty paragraph, never a document without any.
        clearParagraphs();
        addNewParagraph(nullptr);
        setInsertionPoint(0, 0, false);
        throw;
    }
}

bool FTDocument::insertRtfString(const QByteArray &rtf)
{
    if (rtf.isEmpty())
        return false;
    if (insertionPoint_->getCurrentParagraph()) {
        const DocumentRtfConversion &conversion = documentRtfConversion();
        if (isSelected())
            deleteSelected();
        conversion.read(*this, rtf, false);
    }
    return true;
}
