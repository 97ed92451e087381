#pragma once

#include "platform/picture.h"

class FTPicture;
class QMimeData;

// Pictures between the control and other programs, on the clipboard or in a drag.
namespace picture_mime {

// Puts the picture on the data as an image for other programs, at its own size: a picture
// read from a file as its own bytes under its type ("image/png", "image/jpeg", ...), one made
// here as its pixels. Nothing is decoded.
void putPicture(QMimeData &data, const FTPicture &picture);

// Whether the data offers a picture: as an image Qt reads, or as PNG or JPEG bytes.
bool offersPicture(const QMimeData &data);

// The encoded picture the data carries as PNG or JPEG bytes; its size is invalid when the
// data offers neither.
platform::EncodedPicture encodedPicture(const QMimeData &data);

} // namespace picture_mime
