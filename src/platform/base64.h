#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

#include <optional>

// Base64 text decoded a block of four characters at a time: the megabytes of a photo in a few
// milliseconds, where QByteArray::fromBase64 takes about a tenth of a second for each 10 MB.
// Encoded straight onto the end of the bytes that hold it, with no array of its own between.
namespace platform {

// The bytes as QByteArray::fromBase64 gives them: every character outside the alphabet, '='
// among them, is passed over, and the bits of a byte the text leaves unfinished are dropped.
QByteArray fromBase64(QByteArrayView text);
QByteArray fromBase64(QStringView text);
// The same for a text of the alphabet and '=' alone; none when it holds any other character.
std::optional<QByteArray> fromBase64Alone(QByteArrayView text);
std::optional<QByteArray> fromBase64Alone(QStringView text);
// The bytes' Base64 as QByteArray::toBase64 gives it, added to the end of `to`.
void appendBase64(QByteArray &to, QByteArrayView bytes);

} // namespace platform
