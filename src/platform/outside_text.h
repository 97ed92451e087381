#pragma once

#include "platform/outside_fields.h"
#include "platform/text_files.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Text files that come from outside the program (imports, the end texts, the holiday file):
// what is refused before anything is taken from them, and what is taken out of their fields.
namespace platform {

enum class TextRefusal {
    None,
    Unreadable,
    NoOrdinaryFile,  // a folder, a device or a named pipe: never opened
    TooLarge,        // more bytes than the reader's limit
    NotText,         // a NUL byte, or a high share of control and replacement characters
    WrongEncoding,   // bytes that are no UTF-8 where UTF-8 was to be read
    NotRtf,          // text named as RTF that has nothing of RTF's form
};

// Why the bytes are no text in the encoding; `text` receives the text when they are.
TextRefusal textRefusal(const QByteArray &bytes, Encoding encoding, QString &text);

// The message for a refused file, naming it ("Es wurde nichts eingelesen." as its explanation).
QString refusalMessage(TextRefusal refusal, const QString &path, qint64 maxBytes);

// The bytes of a file from outside, at most `maxBytes` of them (by its size, before reading);
// nothing, with the reason in `refusal`, when it cannot be read or is larger.
std::optional<QByteArray> readOutsideBytes(const QString &path, qint64 maxBytes, TextRefusal &refusal);

// True for a refusal told with its own reason (`showRefusal`) wherever it is met: a file larger
// than the reader's limit, no ordinary file, or a file that is no text of its kind.
bool isToldWithItsReason(TextRefusal refusal);

// Shows the refusal's message ("Es wurde nichts eingelesen." as its explanation).
void showRefusal(TextRefusal refusal, const QString &path, qint64 maxBytes);

// Reads a text file from outside. A file larger than `maxBytes` is refused by its size, before
// it is read; a file that cannot be read, is no text or is no UTF-8 where UTF-8 is read is
// refused as well. A refusal is shown with `refusalMessage` and answers nothing.
// `invalidBytes` Replace takes bytes that are no UTF-8 as replacement characters instead (for a
// file of which only some fields are used).
enum class InvalidBytes { Refuse, Replace };
std::optional<QString> readOutsideText(const QString &path, Encoding encoding, qint64 maxBytes,
                                       InvalidBytes invalidBytes = InvalidBytes::Refuse);

} // namespace platform
