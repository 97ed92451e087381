#include "platform/picture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Four solid quadrants (one half transparent), large enough for JPEG to keep their colours.
QImage quadrants()
{
    QImage picture = platform::newPicture(32, 24);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const bool right = x >= 16;
            const bool bottom = y >= 12;
            picture.setPixel(x, y, right ? (bottom ? qRgba(0, 0, 255, 128) : qRgb(255, 0, 0))
                                         : (bottom ? qRgb(0, 160, 0) : qRgb(255, 255, 255)));
        }
    }
    return picture;
}

bool colourNear(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
           && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

} // namespace

TEST(PictureTest, NewPictureIsWhiteAndThirtyTwoBit)
{
    const QImage picture = platform::newPicture(622, 1400);
    EXPECT_EQ(picture.size(), QSize(622, 1400));
    EXPECT_EQ(picture.format(), QImage::Format_ARGB32);
    EXPECT_EQ(picture.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(picture.pixel(621, 1399), qRgb(255, 255, 255));
    EXPECT_TRUE(platform::newPicture(0, 10).isNull());
    EXPECT_TRUE(platform::newPicture(10, -1).isNull());
}

TEST(PictureTest, PngKeepsEveryPixelAndJpegKeepsTheColours)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QImage original = quadrants();

    const QByteArray png = platform::pictureToBytes(original, "PNG");
    ASSERT_TRUE(png.startsWith("\x89PNG"));
    const QImage fromPng = platform::pictureFromBytes(png);
    EXPECT_EQ(fromPng.format(), QImage::Format_ARGB32);
    EXPECT_EQ(fromPng, original);

    const QString jpegPath = dir.filePath("foto.jpg");
    ASSERT_TRUE(platform::savePicture(original, jpegPath, "JPEG", 95));
    const QImage fromJpeg = platform::pictureFromFile(jpegPath);
    ASSERT_EQ(fromJpeg.size(), original.size());
    EXPECT_EQ(fromJpeg.format(), QImage::Format_ARGB32);
    for (const QPoint &p : {QPoint(4, 4), QPoint(27, 4), QPoint(4, 19), QPoint(27, 19)}) {
        SCOPED_TRACE(testing::Message() << p.x() << "," << p.y());
        EXPECT_EQ(qAlpha(fromJpeg.pixel(p)), 255);   // JPEG has no transparency
        if (qAlpha(original.pixel(p)) == 255) {
            EXPECT_TRUE(colourNear(fromJpeg.pixel(p), original.pixel(p), 12));
        }
    }

    // A lower quality gives a smaller file.
    EXPECT_LT(platform::pictureToBytes(original, "JPEG", 10).size(),
              platform::pictureToBytes(original, "JPEG", 95).size());
}

TEST(PictureTest, FailuresGiveNullPicturesAndFalse)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_TRUE(platform::pictureFromBytes(QByteArray()).isNull());
    EXPECT_TRUE(platform::pictureFromBytes("\x89PNG\r\n\x1a\n not really a picture").isNull());
    EXPECT_TRUE(platform::pictureFromFile(dir.filePath("fehlt.png")).isNull());

    EXPECT_TRUE(platform::pictureToBytes(QImage(), "PNG").isEmpty());
    EXPECT_FALSE(platform::savePicture(quadrants(), dir.filePath("fehlt/bild.png"), "PNG"));

    // A failed save leaves the file that was there as it was, and nothing else behind.
    const QString path = dir.filePath("bild.png");
    ASSERT_TRUE(platform::savePicture(quadrants(), path, "PNG"));
    EXPECT_FALSE(platform::savePicture(QImage(), path, "PNG"));
    EXPECT_FALSE(platform::savePicture(platform::newPicture(5, 5), path, "XYZ"));
    EXPECT_EQ(platform::pictureFromFile(path), quadrants());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"bild.png"});
}

namespace {

// A picture's Base64 text, which every document XML of it holds, is made once and kept with
// its bytes; a copy of the picture (whose bytes may then change) makes its own.
TEST(PictureTest, ItsBase64IsMadeOnceAndACopyMakesItsOwn)
{
    const QByteArray png = platform::pictureToBytes(quadrants(), "PNG");
    const platform::EncodedPicture picture = platform::encodedPicture(png);
    const QByteArray first = picture.base64();
    EXPECT_EQ(first, png.toBase64());
    EXPECT_EQ(picture.base64().constData(), first.constData());   // the same text, not made again

    platform::EncodedPicture copy = picture;
    copy.bytes = platform::pictureToBytes(quadrants(), "BMP");
    EXPECT_EQ(copy.base64(), copy.bytes.toBase64());
    EXPECT_EQ(picture.base64(), png.toBase64());
}

} // namespace

// A picture decoded to a size comes at exactly that size, in 32 bits, whatever its format and
// whether or not the size keeps its proportions to the pixel: one asked for the size it fits
// a box with must not come a pixel narrower (it would be taken as another size and decoded
// again), and one at its own size comes unscaled.
TEST(PictureTest, DecodedAtExactlyTheSizeAskedFor)
{
    QImage photo(3001, 2000, QImage::Format_RGB32);
    photo.fill(QColor(40, 120, 200));
    const struct {
        const char *format;
        QSize asked;
    } cases[] = {{"PNG", QSize(468, 311)}, {"JPEG", QSize(468, 311)}, {"PNG", QSize(300, 300)},
                 {"JPEG", QSize(1, 1)},    {"PNG", QSize(3001, 2000)}, {"PNG", QSize()}};
    for (const auto &c : cases) {
        const platform::EncodedPicture picture = platform::encodedPicture(platform::pictureToBytes(photo, c.format));
        const QImage decoded = platform::decodePicture(picture, 3001 * 2000, c.asked);
        EXPECT_EQ(decoded.size(), c.asked.isValid() ? c.asked : QSize(3001, 2000)) << c.format << c.asked.width();
        EXPECT_EQ(decoded.format(), QImage::Format_ARGB32) << c.format;
        EXPECT_TRUE(colourNear(decoded.pixel(decoded.width() / 2, decoded.height() / 2), qRgb(40, 120, 200), 8))
            << c.format << c.asked.width();
    }
}
