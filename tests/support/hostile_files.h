#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

#include <QtGlobal>

// The kinds of hostile file that every reader of outside text meets, the same bytes on every run.
namespace hostile {

// Random bytes of every value, NUL among them.
QByteArray randomBytes(qsizetype size);
// Random bytes with no NUL: control characters and letters mixed, no text all the same.
QByteArray controlCharacters(qsizetype size);
// Random bytes from 0x80 up: no NUL, hardly any valid UTF-8 (each becomes a replacement character).
QByteArray highBytes(qsizetype size);
// A file of `size` bytes that takes no room on disk (all zero); false when it cannot be made.
bool writeSparseFile(const QString &path, qint64 size);
// A JPEG of a few hundred bytes whose header claims `size`: decoded, it takes all the pixels it
// claims (4 bytes each).
QByteArray jpegClaiming(QSize size);

} // namespace hostile
