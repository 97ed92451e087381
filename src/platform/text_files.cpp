#include "text_files.h"

#include "platform/engine_errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QStringDecoder>
#include <QtEndian>
#include <QtGlobal>

#include <iconv.h>
#include <sqlite3.h>

#include <array>
#include <utility>

namespace platform {

namespace {

// The character of each byte of a single-byte encoding, U+FFFD for a byte it leaves undefined
// (and for every byte past ASCII where iconv lacks the encoding). Each byte is converted alone
// once; decoding and encoding then look bytes and characters up instead of converting.
using ByteTable = std::array<char16_t, 256>;

ByteTable makeByteTable(const char *name)
{
    ByteTable table;
    table.fill(QChar::ReplacementCharacter);
    for (int byte = 0; byte < 0x80; ++byte)
        table[size_t(byte)] = char16_t(byte);
    iconv_t converter = iconv_open("UTF-16LE", name);
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        qWarning("iconv cannot convert from %s", name);
        return table;
    }
    for (int byte = 0x80; byte < 0x100; ++byte) {
        char in = char(byte);
        char16_t out[2] = {};
        char *inAt = &in;
        char *outAt = reinterpret_cast<char *>(out);
        size_t inLeft = 1;
        size_t outLeft = sizeof out;
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
        if (iconv(converter, &inAt, &inLeft, &outAt, &outLeft) != size_t(-1) && outLeft == sizeof out - 2)
            table[size_t(byte)] = qFromLittleEndian(out[0]);
    }
    iconv_close(converter);
    return table;
}

// The bytes of the characters past ASCII in a table.
QHash<char16_t, char> bytesOfCharacters(const ByteTable &table)
{
    QHash<char16_t, char> bytes;
    for (int byte = 0x80; byte < 0x100; ++byte) {
        if (table[size_t(byte)] != QChar::ReplacementCharacter)
            bytes.insert(table[size_t(byte)], char(byte));
    }
    return bytes;
}

struct SingleByteEncoding {
    ByteTable characters;
    QHash<char16_t, char> bytes;

    explicit SingleByteEncoding(const char *name) : characters(makeByteTable(name)), bytes(bytesOfCharacters(characters)) {}
};

// Nothing for UTF-8, which Qt converts itself. The tables are made at the first use of any.
const SingleByteEncoding *singleByteEncoding(Encoding encoding)
{
    if (encoding == Encoding::Utf8)
        return nullptr;
    static const SingleByteEncoding windows1252("CP1252"), macRoman("MAC"), windows1250("CP1250"),
        macCentralEurope("MAC-CENTRALEUROPE");
    switch (encoding) {
    case Encoding::Utf8:
        break;
    case Encoding::WindowsLatin1:
    case Encoding::WindowsAnsi:
        return &windows1252;
    case Encoding::MacRoman:
        return &macRoman;
    case Encoding::WindowsLatin2:
        return &windows1250;
    case Encoding::MacCentralEurope:
        return &macCentralEurope;
    }
    return nullptr;
}

const QByteArray utf8ByteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");

} // namespace

QByteArray encodeText(const QString &text, Encoding encoding, bool *everyCharacter)
{
    const SingleByteEncoding *single = singleByteEncoding(encoding);
    if (!single) {
        if (everyCharacter)
            *everyCharacter = true;
        return text.toUtf8();   // every character as it is (a path may be in decomposed form)
    }
    // Composed form, so that an "ä" written as "a" plus a combining mark still finds its byte.
    const QString composed = text.normalized(QString::NormalizationForm_C);
    QByteArray bytes;
    bytes.reserve(composed.size());
    bool lacksNone = true;
    for (qsizetype at = 0; at < composed.size(); ++at) {
        const char16_t unit = composed.at(at).unicode();
        if (unit < 0x80) {
            bytes.append(char(unit));
            continue;
        }
        // A character the encoding lacks, a surrogate pair among them, becomes one "?".
        if (QChar::isHighSurrogate(unit) && at + 1 < composed.size() && composed.at(at + 1).isLowSurrogate())
            ++at;
        const auto byte = single->bytes.constFind(unit);
        lacksNone = lacksNone && byte != single->bytes.constEnd();
        bytes.append(byte != single->bytes.constEnd() ? *byte : '?');
    }
    if (everyCharacter)
        *everyCharacter = lacksNone;
    return bytes;
}

namespace {

// UTF-8 to text, every character kept: a leading U+FEFF is a character here (Qt's plain
// conversion would drop it as a byte-order mark, a second time after the file reader).
QString fromUtf8Whole(const QByteArray &bytes, bool *valid = nullptr)
{
    // Stateless: a character cut off at the end is invalid, not kept back for bytes to come.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (valid)
        *valid = !decoder.hasError();
    return text;
}

} // namespace

QString decodeText(const QByteArray &bytes, Encoding encoding)
{
    const SingleByteEncoding *single = singleByteEncoding(encoding);
    if (!single)
        return fromUtf8Whole(bytes);
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    for (const char byte : bytes)
        *out++ = single->characters[static_cast<unsigned char>(byte)];
    return text;
}

std::optional<QStringConverter::Encoding> utf16OfMark(QByteArrayView start)
{
    if (start.startsWith("\xFF\xFE"))
        return QStringConverter::Utf16LE;
    if (start.startsWith("\xFE\xFF"))
        return QStringConverter::Utf16BE;
    return std::nullopt;
}

// A mark at the start of the text is passed over as the mark, a U+FEFF after it is a character.
TextDecoder::TextDecoder(Encoding encoding)
    : encoding_(encoding), unicode_(QStringDecoder::Utf8, QStringConverter::Flag::ConvertInitialBom)
{
}

TextDecoder::TextDecoder(QStringConverter::Encoding utf16)
    : encoding_(Encoding::Utf8), utf16_(true), unicode_(utf16, QStringConverter::Flag::ConvertInitialBom)
{
}

TextDecoder TextDecoder::ofFile(QByteArrayView start, Encoding encoding, qsizetype &markBytes)
{
    if (const std::optional<QStringConverter::Encoding> utf16 = utf16OfMark(start)) {
        markBytes = Utf16MarkBytes;
        return TextDecoder(*utf16);
    }
    markBytes = encoding == Encoding::Utf8 && start.startsWith(utf8ByteOrderMark) ? utf8ByteOrderMark.size() : 0;
    return TextDecoder(encoding);
}

QString TextDecoder::decode(QByteArrayView piece)
{
    if (encoding_ != Encoding::Utf8)
        return decodeText(QByteArray::fromRawData(piece.data(), piece.size()), encoding_);
    if (!utf16_)
        return unicode_.decode(piece);
    // Qt keeps an odd byte for the next piece, but ends a piece with half a surrogate pair.
    oddByte_ = oddByte_ != (piece.size() % 2 == 1);
    QString text = std::exchange(heldBack_, QString()) + unicode_.decode(piece);
    if (!text.isEmpty() && text.back().isHighSurrogate()) {
        heldBack_ = text.back();
        text.chop(1);
    }
    return text;
}

QString TextDecoder::finish()
{
    QString rest = std::exchange(heldBack_, QString());
    if (std::exchange(oddByte_, false))
        rest += QChar::ReplacementCharacter;
    return rest;
}

QString textOfFileBytes(QByteArray bytes, Encoding encoding, bool *valid)
{
    if (valid)
        *valid = true;   // every byte is a character of the single-byte encodings
    if (encoding != Encoding::Utf8)
        return decodeText(bytes, encoding);
    if (bytes.startsWith(utf8ByteOrderMark))
        bytes.remove(0, utf8ByteOrderMark.size());
    return fromUtf8Whole(bytes, valid);
}

std::optional<QString> readTextFile(const QString &path, Encoding encoding)
{
    std::optional<QByteArray> bytes = readBinaryFile(path);
    if (!bytes)
        return std::nullopt;
    return textOfFileBytes(std::move(*bytes), encoding);
}

bool writeTextFile(const QString &path, const QString &text, Encoding encoding, WriteFailure *failure)
{
    return writeBinaryFile(path, encodeText(text, encoding), failure);
}

QString writeFailureText(WriteFailure failure, const QString &file)
{
    const QFileInfo target(file);
    const QString folder = QDir::toNativeSeparators(target.absolutePath());
    switch (failure) {
    case WriteFailure::None:
        break;
    case WriteFailure::NotRead:
        return QStringLiteral("Die Datei kann nicht gelesen werden. Bitte prüfen, ob es sie gibt und ob das Programm sie "
                              "lesen darf.");
    case WriteFailure::NotCreated:
        return QStringLiteral("Im Ordner „%1“ kann keine Datei angelegt werden. Bitte prüfen, ob es den Ordner gibt und ob "
                              "das Programm in ihm schreiben darf.")
            .arg(folder);
    case WriteFailure::FolderInPlace:
        return QStringLiteral("Im Ordner „%1“ trägt ein Ordner den Namen „%2“, den die Datei bekommen soll. Bitte diesen "
                              "Ordner umbenennen oder an einen anderen Ort verschieben.")
            .arg(folder, target.fileName());
    case WriteFailure::Incomplete:
        return engineErrorText(SQLITE_FULL);
    case WriteFailure::NotReplaced:
        return QStringLiteral("Die fertige Datei kann ihren Namen im Ordner „%1“ nicht bekommen. Bitte es erneut versuchen.")
            .arg(folder);
    }
    return QString();
}

bool writeBinaryFile(const QString &path, const QByteArray &bytes, WriteFailure *failure)
{
    ByteChunks pieces;
    pieces.append(bytes);
    return writeBinaryFile(path, pieces, failure);
}

bool writeBinaryFile(const QString &path, const ByteChunks &pieces, WriteFailure *failure)
{
    return writeBinaryFile(path, [&pieces](const ByteChunks::Take &take) { return pieces.handOn(take); }, failure);
}

bool writeBinaryFile(const QString &path, const std::function<bool(const ByteChunks::Take &)> &handOn, WriteFailure *failure)
{
    WriteFailure ignored = WriteFailure::None;
    WriteFailure &reason = failure ? *failure : ignored;
    // The bytes go to a temporary file beside the target, which replaces the target only when
    // everything was written; a failed write leaves the old file as it was. Unbuffered, because
    // a short write (a full disk) surfaces as a smaller count only here: the buffered flush
    // of commit() would take a cut-off file for a complete one.
    QSaveFile file(path);
    reason = WriteFailure::NotCreated;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (QFileInfo(path).isDir())
            reason = WriteFailure::FolderInPlace;
        return false;
    }
    reason = WriteFailure::Incomplete;
    const bool written = handOn([&file](const char *data, qsizetype size) { return file.write(data, size) == size; });
    if (!written)
        return false;   // the temporary file goes with `file`
    reason = WriteFailure::NotReplaced;
    if (!file.commit())
        return false;
    reason = WriteFailure::None;
    return true;
}

std::optional<QByteArray> readBinaryFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

QStringList splitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar c = text[at];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, at - start));
        if (c == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n')
            ++at;
        start = at + 1;
    }
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

} // namespace platform
