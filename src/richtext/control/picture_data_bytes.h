#pragma once

#include "platform/byte_source.h"

#include <QByteArray>

// How many bytes of a text file are its pictures' data (the hexadecimal digits of RTF picture
// groups and their raw "\bin" bytes, the Base64 of the document XML's picture elements), found
// without reading the text: they do not count against the text limit, since a picture stays
// undecoded bytes until it is drawn and each is held to the picture limit when it is read.
namespace PictureDataBytes {

qint64 inRtf(const QByteArray &rtf);
// The same of RTF taken a part at a time (a file's, never held whole) from its first byte;
// the source is restarted afterwards, for its reader.
qint64 inRtf(platform::ByteSource &rtf);
qint64 inDocumentXml(const QByteArray &xml);

} // namespace PictureDataBytes
