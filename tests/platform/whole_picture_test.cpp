/*
 * Checks whether a picture's bytes are judged complete or cut short. One grainy image is encoded
 * as PNG, JPEG, progressive JPEG and BMP, and the encodings are shortened at chosen places. A
 * table pairs the results with the expected verdict.
 */
#include "platform/whole_picture.h"
#include "platform/picture.h"
#include "support/outside_clipboard.h"

#include <QBuffer>
#include <QImageWriter>

#include <gtest/gtest.h>


namespace {

// A picture of grain, which compresses into many chunks and scans.
QImage grain()
{
    return platform::pictureFromBytes(grainPng());
}

QByteArray progressiveJpeg()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    // A failed write gives an empty array, which the test's ASSERT_FALSE catches before any cuts
    // are made.
    return writer.write(grain()) ? buffer.data() : QByteArray();
}

} // namespace

TEST(WholePictureTest, APictureCutShortIsNotWhole)
{
    const QByteArray png = platform::pictureToBytes(grain(), "PNG");
    const QByteArray jpeg = platform::pictureToBytes(grain(), "JPEG");
    const QByteArray progressive = progressiveJpeg();
    ASSERT_FALSE(png.isEmpty());
    ASSERT_FALSE(jpeg.isEmpty());
    ASSERT_FALSE(progressive.isEmpty());
    struct Case {
        const char *name;
        QByteArray bytes;
        bool whole;
    };
    // The last 12 bytes of a PNG are its end chunk: 4 for the length, 4 for the type and 4 for the
    // checksum. A JPEG ends with a two-byte marker, so chopped(1) leaves half of it. FF DA opens a
    // scan; cutting at its last occurrence leaves the earlier scans but no end marker.
    const Case cases[] = {
        {"a PNG", png, true},
        {"a PNG cut at its half", png.left(png.size() / 2), false},
        {"a PNG without its last byte", png.chopped(1), false},
        {"a PNG without its end chunk", png.chopped(12), false},
        {"a JPEG", jpeg, true},
        {"a JPEG with bytes behind its end", jpeg + QByteArray(100, '\0'), true},
        {"a JPEG cut at its half", jpeg.left(jpeg.size() / 2), false},
        {"a JPEG without its end marker", jpeg.chopped(2), false},
        {"a JPEG without the last byte of its end marker", jpeg.chopped(1), false},
        {"a JPEG of several scans", progressive, true},
        {"a JPEG of several scans cut at its half", progressive.left(progressive.size() / 2), false},
        {"a JPEG of several scans cut behind a scan", progressive.left(progressive.lastIndexOf("\xFF\xDA")), false},
        {"a BMP: not judged here", platform::pictureToBytes(grain(), "BMP"), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::isWholePicture(c.bytes), c.whole);
    }
}
