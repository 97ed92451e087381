#include "richtext/rtf/rtf_reader.h"

#include "richtext/rtf/rtf_document_parts.h"
#include "richtext/rtf/rtf_hidden_groups.h"
#include "richtext/rtf/rtf_preprocessing.h"
#include "richtext/rtf/rtf_table_groups.h"
#include "richtext/rtf/rtf_tokens.h"

#include <QStringList>

#include <algorithm>
#include <iterator>

using namespace RTFPreprocessing;

RTFReader::RTFReader(bool applyStyles)
    : applyStyles_(applyStyles), currentStyleAttributes_(std::make_unique<RTFStyleAttributes>())
{
}

RTFReader::~RTFReader() = default;

void RTFReader::reset()
{
    header_.clear();
    document_.clear();
    namesRead_ = 0;
    colors_.clear();
    headerGroups_.clear();
    fonts_.clear();
    styles_.clear();
    styleKeys_.clear();
}

void RTFReader::parse(const QByteArray &rtf)
{
    platform::BytesInMemory bytes(rtf);
    parse(bytes);
}

void RTFReader::parse(platform::ByteSource &rtf)
{
    parse(rtf, firstPartBytes, partBytes);
}

void RTFReader::parse(platform::ByteSource &rtf, qsizetype firstBytes, qsizetype bytes)
{
    reset();
    readingInAll_ = rtf.size();
    // The passes over a part before its body tell the watch, as they go, that the reading is at
    // the part's start: the body's reading is how far it is.
    qint64 partStart = 0;
    RTFByteScan::PassWatch watch([this, &partStart] { ReadingAt(partStart, readingInAll_); });
    RTFDocumentParts parts(rtf, firstBytes, bytes, watch, [this](platform::TextUnit unit) { BeyondFileBound(unit); });
    RTFHiddenGroups::TakingOut hidden(hiddenGroups_);
    RTFDocumentParts::Part part;
    bool started = false;
    while (parts.next(part)) {
        partStart = part.start;
        preprocessed_ = rewriteForReading(hidden.part(part.bytes, parts.topLevel(), part.last, watch), watch,
                                          {part.first, part.last});
        readingPart_ = part.start;
        readingPartBytes_ = part.bytes.size();
        part.bytes.clear();
        readingAt_ = readingTold_ = preprocessed_.constData();
        if (!started) {
            ReadingAt(part.start, readingInAll_);
            StartOfParsing();
            started = true;
        }
        // The document's own braces (and the blanks behind its "{") are not read: no copy, the
        // body is read where it lies.
        const qsizetype open = part.first ? qMax<qsizetype>(0, documentOpening(preprocessed_)) : 0;
        const qsizetype end = preprocessed_.size();
        const qsizetype close = part.last && part.closed && end > open && preprocessed_.at(end - 1) == '}' ? 1 : 0;
        const QByteArray body = QByteArray::fromRawData(preprocessed_.constData() + open, end - open - close);
        if (part.first) {
            parseHeaderAndDocument(body);
        } else {
            document_ = body;
        }
        parseDocument();
        preprocessed_.clear();
    }
    ReadingAt(readingInAll_, readingInAll_);
    readingAt_ = readingTold_ = nullptr;
    hiddenGroups_.clear();
    EndOfParsing(documentAttributes_);
}

qint64 RTFReader::readingDone() const
{
    if (!readingAt_)
        return 0;
    return readingPart_ + qMin<qint64>(readingAt_ - preprocessed_.constData(), readingPartBytes_);
}

void RTFReader::readingReached(const char *at)
{
    readingAt_ = at;
    if (at - readingTold_ >= readingStep) {
        readingTold_ = at;
        ReadingAt(readingDone(), readingInAll());
    }
}

bool RTFReader::opensSkippedGroup(QByteArrayView word)
{
    // Headers and footers; the copy of a picture group that Word writes for readers that
    // cannot read it; the instruction of a field, whose result is its text; starred groups
    // but the rows of nested tables, whose cells are text.
    static const char *const skipped[] = {"\\header",  "\\footer",  "\\headerl", "\\headerr",    "\\headerf",
                                          "\\footerl", "\\footerr", "\\footerf", "\\nonshppict", "\\fldinst"};
    // A table (or a group that wraps one) inside a group of text shows none of its words.
    if (RTFTableGroups::isTableWord(word))
        return true;
    if (word.startsWith("\\*")) {
        // Its letters name the group: the body reads a starred word with its number and blank.
        const QByteArrayView letters = word.first(RTFTokens::lettersEnd(word.data(), word.size(), qMin<qsizetype>(3, word.size())));
        return letters.compare("\\*\\nesttableprops", Qt::CaseInsensitive) != 0;
    }
    return std::any_of(std::begin(skipped), std::end(skipped), [&](const char *skip) {
               return word.compare(skip, Qt::CaseInsensitive) == 0;
           });
}

bool RTFReader::isSkipGroup(QByteArrayView previousWord, QByteArrayView word) const
{
    return previousWord == "{" && opensSkippedGroup(word);
}

QColor RTFReader::lookUpColor(int number) const
{
    return number >= 0 && number < colors_.size() ? colors_.at(number) : QColor(0, 0, 0);
}

std::optional<QColor> RTFReader::lookUpBackground(int number) const
{
    if (number <= 0 || number >= colors_.size())
        return std::nullopt;
    return colors_.at(number);
}

RTFFont RTFReader::lookUpFont(int number) const
{
    return fonts_.value(number);
}

QByteArray RTFReader::lookUpStyle(const QByteArray &key) const
{
    return styles_.value(key.toLower());
}

QString RTFReader::dump() const
{
    QStringList lines{QStringLiteral("Fonts")};
    for (auto it = fonts_.constBegin(); it != fonts_.constEnd(); ++it)
        lines << QStringLiteral("  %1: %2 (%3)").arg(it.key()).arg(it->font).arg(it->characterSet);
    lines << QString() << QStringLiteral("Colors");
    for (qsizetype i = 0; i < colors_.size(); ++i)
        lines << QStringLiteral("  %1: ").arg(i) + RTFUtilities::colorToString(colors_.at(i));
    lines << QString() << QStringLiteral("Styles");
    for (const QByteArray &key : styleKeys_)
        lines << QStringLiteral("  ") + QString::fromLatin1(key) + QStringLiteral(": ") + QString::fromLatin1(styles_.value(key));
    return lines.join(u'\n');
}
