#include "text_files.h"

#include <QByteArrayView>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QtGlobal>

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform {

namespace {

// The iconv names of the single-byte encodings; nullptr for UTF-8, which Qt converts itself.
const char *iconvName(Encoding encoding)
{
    switch (encoding) {
    case Encoding::Utf8:
        return nullptr;
    case Encoding::WindowsLatin1:
    case Encoding::WindowsAnsi:
        return "CP1252";
    case Encoding::MacRoman:
        return "MAC";
    case Encoding::WindowsLatin2:
        return "CP1250";
    case Encoding::MacCentralEurope:
        return "MAC-CENTRALEUROPE";
    }
    return nullptr;
}

// How many input bytes one character takes at the start of `bytes`.
using CharacterLength = qsizetype (*)(const char *bytes);

qsizetype utf8CharacterLength(const char *bytes)
{
    const auto lead = static_cast<unsigned char>(*bytes);
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

qsizetype singleByteLength(const char *)
{
    return 1;
}

const QByteArray replacementCharacterUtf8 = QByteArrayLiteral("\xEF\xBF\xBD");

// Without a converter only ASCII passes; every other character is replaced.
QByteArray keepAscii(QByteArrayView input, QByteArrayView replacement, CharacterLength length)
{
    QByteArray output;
    for (qsizetype at = 0; at < input.size();) {
        if (static_cast<unsigned char>(input[at]) < 0x80) {
            output.append(input[at++]);
        } else {
            output.append(replacement);
            at += length(input.data() + at);
        }
    }
    return output;
}

// Converts the whole input with iconv. A character the target encoding lacks, an invalid
// byte and a sequence cut off at the end are each replaced by `replacement`, and the
// conversion goes on after them.
QByteArray convert(const char *from, const char *to, QByteArrayView input, QByteArrayView replacement,
                   CharacterLength length)
{
    iconv_t converter = iconv_open(to, from);
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        qWarning("iconv cannot convert from %s to %s", from, to);
        return keepAscii(input, replacement, length);
    }
    QByteArray output(input.size() * 3 + 16, Qt::Uninitialized);
    qsizetype written = 0;
    char *in = const_cast<char *>(input.data());
    size_t inLeft = static_cast<size_t>(input.size());
    while (inLeft > 0) {
        char *out = output.data() + written;
        size_t outLeft = static_cast<size_t>(output.size() - written);
        const size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
        const int error = errno;
        written = out - output.data();
        if (result != static_cast<size_t>(-1))
            break;
        if (error != E2BIG) {
            if (output.size() - written < replacement.size())
                output.resize(output.size() + replacement.size());
            std::memcpy(output.data() + written, replacement.data(), static_cast<size_t>(replacement.size()));
            written += replacement.size();
            const size_t skipped = std::min(static_cast<size_t>(length(in)), inLeft);
            in += skipped;
            inLeft -= skipped;
        } else {
            output.resize(output.size() * 2);
        }
    }
    iconv_close(converter);
    output.truncate(written);
    return output;
}

const QByteArray utf8ByteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");

} // namespace

QByteArray encodeText(const QString &text, Encoding encoding)
{
    const char *name = iconvName(encoding);
    if (!name)
        return text.toUtf8();   // every character as it is (a path may be in decomposed form)
    // Composed form, so that an "ä" written as "a" plus a combining mark still finds its byte.
    const QByteArray utf8 = text.normalized(QString::NormalizationForm_C).toUtf8();
    return convert("UTF-8", name, utf8, "?", utf8CharacterLength);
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
    const char *name = iconvName(encoding);
    if (!name)
        return fromUtf8Whole(bytes);
    return fromUtf8Whole(convert(name, "UTF-8", bytes, replacementCharacterUtf8, singleByteLength));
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

bool writeBinaryFile(const QString &path, const QByteArray &bytes, WriteFailure *failure)
{
    WriteFailure ignored = WriteFailure::None;
    WriteFailure &reason = failure ? *failure : ignored;
    // The bytes go to a temporary file beside the target, which replaces the target only when
    // everything was written; a failed write leaves the old file as it was. Unbuffered, because
    // a short write (a full disk) surfaces as a smaller count only here: the buffered flush
    // of commit() would take a cut-off file for a complete one.
    QSaveFile file(path);
    reason = WriteFailure::NotCreated;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    reason = WriteFailure::Incomplete;
    if (file.write(bytes) != bytes.size())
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
