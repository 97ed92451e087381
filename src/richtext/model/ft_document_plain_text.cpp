// A plain text file read into the document a part at a time.
#include "richtext/model/ft_document.h"

#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_utilities.h"

namespace {

// The bytes decoded at a time: the watch hears at least this often.
constexpr qsizetype PieceBytes = 1 << 16;

// The bytes of a plain text decoded a part at a time (UTF-16 where a byte-order mark names it,
// whatever the encoding; a byte-order mark dropped), each part as the model holds text: line
// ends (CR, LF or CR LF, also across two parts) as CR, control characters out. `take(part, at)`
// gets each part with the position of its bytes.
template <typename Take>
void forEachPreparedPart(const QByteArray &bytes, platform::Encoding encoding, Take take)
{
    qsizetype start = 0;
    platform::TextDecoder decoder = platform::TextDecoder::ofFile(bytes, encoding, start);
    // Whether the last part ended with a CR: an LF starting the next part then ends no other line.
    bool afterReturn = false;
    const auto prepare = [&](QString piece, qsizetype at) {
        if (afterReturn && piece.startsWith(u'\n'))
            piece.remove(0, 1);
        afterReturn = piece.endsWith(u'\r');
        take(FTUtilities::prepareText(piece), at);
    };
    for (qsizetype at = start; at < bytes.size(); at += PieceBytes)
        prepare(decoder.decode(QByteArrayView(bytes).sliced(at, qMin(PieceBytes, bytes.size() - at))), at);
    if (const QString rest = decoder.finish(); !rest.isEmpty())
        prepare(rest, bytes.size());
}

} // namespace

void FTDocument::readText(const QByteArray &bytes, platform::Encoding encoding)
{
    readWhole([&] {
        clearParagraphs();
        // The line being read, up to its end.
        QString line;
        qint64 tabs = 0;
        const auto endLine = [&] {
            addNewParagraph(nullptr)->addText(line, -1);
            line.resize(0);
            tabs = 0;
        };
        forEachPreparedPart(bytes, encoding, [&](const QString &prepared, qsizetype at) {
            readingAt(at, bytes.size());
            qsizetype from = 0;
            for (qsizetype end = prepared.indexOf(u'\r'); end >= 0; end = prepared.indexOf(u'\r', from)) {
                line += QStringView(prepared).sliced(from, end - from);
                endLine();
                readingAt(at, bytes.size());
                from = end + 1;
            }
            const QStringView rest = QStringView(prepared).sliced(from);
            line += rest;
            tabs += rest.count(u'\t');
            // The line not yet ended counts as it grows: its characters, and its tabs as items.
            if (readingLimits_) {
                platform::TextSize size = textSize();
                size.characters += line.size() - tabs;
                size.items += tabs;
                if (const auto unit = platform::unitBeyond(size, *readingLimits_))
                    throw platform::TextBeyondLimits(*unit, *readingLimits_);
            }
        });
        // (A text of nothing but control characters is one empty paragraph, as no text is.)
        if (paragraphs_.empty() && line.isEmpty())
            addNewParagraph(nullptr);
        else
            endLine();
        readingAt(bytes.size(), bytes.size());
    });
}

void FTDocument::insertText(const QByteArray &bytes, platform::Encoding encoding)
{
    const RunOfInsertions run(*this);
    forEachPreparedPart(bytes, encoding, [&](const QString &prepared, qsizetype at) {
        readingAt(at, bytes.size());
        insertString(prepared, nullptr);
        // The paragraph the part ended in counts as it grows.
        checkReadingLimits();
    });
    readingAt(bytes.size(), bytes.size());
}
