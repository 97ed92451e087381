#pragma once

#include <QByteArray>

namespace platform {

// Whether the bytes of a PNG or a JPEG run on to the picture's end: a PNG's chunks to its IEND
// chunk, a JPEG's segments and scans to its end marker. A picture cut short is not whole,
// though a reader shows its upper part (grey below); what follows the end does not count.
// Bytes of another format, or of none, are taken as whole: their reading decides.
bool isWholePicture(const QByteArray &bytes);

} // namespace platform
