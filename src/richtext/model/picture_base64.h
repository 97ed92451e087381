#pragma once

#include <QByteArray>
#include <QByteArrayView>

// The bytes a picture's Base64 text in document XML stands for, exactly as
// QByteArray::fromBase64 gives them (bytes of no Base64 digit, line ends and "=" among them,
// are passed over; bits short of a byte at the end are dropped), eight digits at a time: a
// photo's text runs to tens of megabytes, which the byte-at-a-time decoding took more than a
// second over.
namespace PictureBase64 {

QByteArray bytesOf(QByteArrayView text);

} // namespace PictureBase64
