#pragma once

#include "platform/byte_chunks.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

#include <functional>
#include <optional>

namespace platform {

// The encodings a user can choose for imports and exports.
enum class Encoding {
    Utf8,
    WindowsLatin1,        // CP1252
    WindowsAnsi,          // CP1252
    MacRoman,             // MAC
    WindowsLatin2,        // CP1250
    MacCentralEurope,     // MAC-CENTRALEUROPE
};

// Converts between text and bytes in an encoding; characters the encoding lacks
// become "?" when encoding, invalid bytes U+FFFD when decoding. `everyCharacter` (when given)
// tells whether the encoding had bytes for every character of the text, so that decoding the
// bytes gives the text back (an accent written as a combining mark composed with its letter).
QByteArray encodeText(const QString &text, Encoding encoding, bool *everyCharacter = nullptr);
QString decodeText(const QByteArray &bytes, Encoding encoding);
// The text of a file's bytes: as decodeText, a UTF-8 byte-order mark dropped first. `valid`
// (when given) tells whether every byte belonged to a character of the encoding.
QString textOfFileBytes(QByteArray bytes, Encoding encoding, bool *valid = nullptr);

// The UTF-16 a text file's first bytes name by their byte-order mark (little or big endian);
// nothing when they begin with no such mark.
std::optional<QStringConverter::Encoding> utf16OfMark(QByteArrayView start);
// The bytes of that mark.
inline constexpr qsizetype Utf16MarkBytes = 2;

// Decodes a text file's bytes a piece at a time (in the encodings of decodeText as it decodes
// them whole): a character cut off at the end of a piece is completed by the next.
class TextDecoder {
public:
    // The decoder of a text file that begins with `start`: UTF-16 where its byte-order mark names
    // it, whatever the encoding chosen, else `encoding`. `markBytes` receives the length of the
    // mark, which is no part of the text (a UTF-8 mark's too where UTF-8 is read).
    static TextDecoder ofFile(QByteArrayView start, Encoding encoding, qsizetype &markBytes);
    QString decode(QByteArrayView piece);
    // What is left at the end of a UTF-16 text: a high surrogate held back for the low one of its
    // pair, U+FFFD for an odd byte. Nothing in the other encodings.
    QString finish();

private:
    explicit TextDecoder(Encoding encoding);
    explicit TextDecoder(QStringConverter::Encoding utf16);

    Encoding encoding_;
    bool utf16_ = false;
    QStringDecoder unicode_;   // UTF-8 or UTF-16
    QString heldBack_;         // a high surrogate that ended the last piece of UTF-16
    bool oddByte_ = false;     // the UTF-16 bytes so far are an odd number
};

// Reads a whole file; nullopt when it cannot be read. A UTF-8 byte-order mark is dropped.
std::optional<QString> readTextFile(const QString &path, Encoding encoding = Encoding::Utf8);
// Why a file could not be written.
enum class WriteFailure {
    None,
    NotRead,       // the file to be copied cannot be read
    NotCreated,    // no file can be made in the folder (write protection, a missing folder)
    FolderInPlace, // a folder has the file's name
    Incomplete,    // not every byte was written: the disk is full (or a size limit reached)
    NotReplaced,   // the new file could not take the old one's place (or its name)
};

// The reason in German, with what to do about it, for the file `file` that was to be written.
QString writeFailureText(WriteFailure failure, const QString &file);

// Replaces a file atomically with the text; false (and the old file intact) on failure, with
// its reason in `failure` when given.
bool writeTextFile(const QString &path, const QString &text, Encoding encoding = Encoding::Utf8,
                   WriteFailure *failure = nullptr);
bool writeBinaryFile(const QString &path, const QByteArray &bytes, WriteFailure *failure = nullptr);
// The same with the bytes of the pieces one after the other, joined nowhere but in the file.
bool writeBinaryFile(const QString &path, const ByteChunks &pieces, WriteFailure *failure = nullptr);
// The same with the bytes `handOn` hands to the file's writing in order, made as they are
// written (it answers false as soon as the writing refuses them).
bool writeBinaryFile(const QString &path, const std::function<bool(const ByteChunks::Take &)> &handOn,
                     WriteFailure *failure = nullptr);
std::optional<QByteArray> readBinaryFile(const QString &path);

// Splits at CR, LF or CRLF. A final line end does not add an empty line.
QStringList splitLines(const QString &text);

} // namespace platform
