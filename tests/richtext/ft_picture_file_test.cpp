// Pictures read from RTF: decoded when first drawn, within the document's budget of decoded
// pixels, placeholders beyond it, and the file's bytes kept for writing back.
#include "layout_fixture.h"

#include "richtext/model/ft_insertion_point.h"
#include "richtext/model/picture_decoding.h"
#include "richtext/rtf/rtf_utilities.h"

#include "platform/graphics.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QRegularExpression>

#include <functional>

namespace {

QByteArray encoded(int width, int height, const char *format, const QColor &fill = QColor(40, 120, 200))
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(fill);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QByteArray pictureGroup(const QByteArray &bytes, const char *blip)
{
    return QByteArray("{\\pict") + blip + ' ' + RTFUtilities::binaryToHex(bytes) + '}';
}

// A PNG whose header claims 100,000 x 100,000 pixels (10 G), with a valid checksum.
QByteArray pngClaiming10GPixels()
{
    return QByteArray::fromBase64(
        "iVBORw0KGgoAAAANSUhEUgABhqAAAYagCAIAAAAnMJyfAAAAC0lEQVR4nGNgQAUAABAAATm9j2UAAAAASUVORK5CYII=");
}

// A JPEG whose frame header claims `side` x `side` pixels.
QByteArray jpegClaiming(quint16 side)
{
    QByteArray jpeg = encoded(40, 20, "JPEG");
    const qsizetype frame = jpeg.indexOf("\xff\xc0");
    const char big[] = {char(side >> 8), char(side & 0xff)};
    if (frame > 0)
        jpeg.replace(frame + 5, 4, QByteArray(big, 2) + QByteArray(big, 2));
    return jpeg;
}

// A PNG whose header claims 1,000,001 x 20 pixels, a side no PNG reader takes, with valid checksums.
QByteArray pngWithASideOverAMillion()
{
    return QByteArray::fromBase64(
        "iVBORw0KGgoAAAANSUhEUgAPQkEAAAAUCAIAAAChZvgJAAAAC0lEQVR4nGNggAEAAAoAAX+AdF4AAAAASUVORK5CYII=");
}

class PictureFileTest : public LayoutFixture {
protected:
    // The document read from RTF holding the picture groups, one paragraph each.
    void read(const QList<QByteArray> &groups)
    {
        QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 ";
        for (const QByteArray &group : groups)
            rtf += "A" + group + "\\par ";
        readRTF(rtf + "}");
    }
    void readRTF(const QByteArray &rtf)
    {
        document->addNewParagraph(nullptr);
        document->getInsertionPoint()->setInsertionPoint(0, 0, false, false);
        document->setRTF(rtf);
        document->compose();
    }
    FTPicture *pictureOf(int paragraph) const
    {
        const FTParagraph *p = document->getParagraph(paragraph);
        for (int i = 0; p && i < p->getItemCount(); ++i) {
            if (auto *found = dynamic_cast<FTPicture *>(p->getItem(i)))
                return found;
        }
        return nullptr;
    }
    // Draws the picture as the page does (on screen, or printing); answers the drawing calls.
    static QStringList draw(FTPicture &p, bool printing = false)
    {
        platform::RecordingGraphics g;
        p.drawForeground(g, 0, 10, 200, 0, 500, 0, 0, printing, 1.0);
        return g.calls();
    }
    static bool drewPixels(const QStringList &calls)
    {
        return std::any_of(calls.begin(), calls.end(), [](const QString &c) { return c.startsWith(u"picture "); });
    }
};

// Reading takes the size from the file and decodes nothing; the first drawing decodes.
TEST_F(PictureFileTest, DecodedWhenFirstDrawn)
{
    struct Case {
        const char *format;
        const char *blip;
    };
    for (const Case &c : {Case{"PNG", "\\pngblip"}, Case{"JPEG", "\\jpegblip"}}) {
        read({pictureGroup(encoded(40, 20, c.format), c.blip)});
        FTPicture *p = pictureOf(0);
        ASSERT_TRUE(p) << c.format;
        EXPECT_FALSE(p->holdsDecodedPixels()) << c.format;
        EXPECT_EQ(p->getLength(), 1);
        EXPECT_EQ(p->getWidth(1.0, 0), 40.0) << c.format;
        EXPECT_EQ(p->getPictureHeight(), 20) << c.format;
        EXPECT_TRUE(drewPixels(draw(*p))) << c.format;
        EXPECT_TRUE(p->holdsDecodedPixels()) << c.format;
        EXPECT_FALSE(p->isPlaceholder()) << c.format;
        EXPECT_EQ(p->getOriginalPicture().size(), QSize(40, 20)) << c.format;
    }
}

// A picture the budget cannot hold is a placeholder of its size; its file's bytes are
// written back unchanged, through any number of readings and writings.
TEST_F(PictureFileTest, BeyondTheBudgetAPlaceholderKeepsItsData)
{
    struct Case {
        const char *format;
        const char *blip;
    };
    for (const Case &c : {Case{"PNG", "\\pngblip"}, Case{"JPEG", "\\jpegblip"}}) {
        document->pictureBudget().setPixels(1000);
        const QByteArray bytes = encoded(200, 100, c.format);
        read({pictureGroup(bytes, c.blip)});
        for (int cycle = 0; cycle < 3; ++cycle) {
            FTPicture *p = pictureOf(0);
            ASSERT_TRUE(p) << c.format << cycle;
            const QStringList calls = draw(*p);
            EXPECT_FALSE(drewPixels(calls)) << c.format;
            EXPECT_TRUE(calls.contains(QStringLiteral("fillrect 10 100 200 100 #ececec"))) << calls.join(u'|').toStdString();
            EXPECT_TRUE(p->isPlaceholder()) << c.format;
            EXPECT_FALSE(p->holdsDecodedPixels()) << c.format;
            EXPECT_EQ(p->getWidth(1.0, 0), 200.0) << c.format;
            EXPECT_EQ(p->getPictureHeight(), 100) << c.format;
            const QByteArray written = document->getRTF();
            EXPECT_TRUE(written.contains(QByteArray(c.blip) + " \\picw200 \\pich100 " + RTFUtilities::binaryToHex(bytes)))
                << c.format << cycle;
            document->clearParagraphs();
            document->addNewParagraph(nullptr);
            document->getInsertionPoint()->setInsertionPoint(0, 0, false, false);
            document->setRTF(written);
        }
    }
}

// Pictures that fit the budget one at a time take turns: drawing one lets the pixels of the
// one drawn longest ago go, and that one decodes again when drawn next.
TEST_F(PictureFileTest, BudgetReleasesThePictureDrawnLongestAgo)
{
    read({pictureGroup(encoded(40, 20, "PNG"), "\\pngblip"), pictureGroup(encoded(30, 20, "PNG"), "\\pngblip")});
    FTPicture *first = pictureOf(0);
    FTPicture *second = pictureOf(1);
    ASSERT_TRUE(first && second);
    document->pictureBudget().setPixels(2 * 40 * 20);   // the picture and its rendering
    EXPECT_TRUE(drewPixels(draw(*first)));
    EXPECT_TRUE(first->holdsDecodedPixels());
    EXPECT_TRUE(drewPixels(draw(*second)));
    EXPECT_FALSE(first->holdsDecodedPixels());
    EXPECT_TRUE(second->holdsDecodedPixels());
    EXPECT_TRUE(drewPixels(draw(*first)));
    EXPECT_TRUE(first->holdsDecodedPixels());
    EXPECT_FALSE(second->holdsDecodedPixels());
    EXPECT_LE(document->pictureBudget().used(), document->pictureBudget().pixels());
    EXPECT_FALSE(first->isPlaceholder() || second->isPlaceholder());
}

// Photos larger than the text area hold no more pixels than it shows: each is decoded once,
// to at most the text area's size, and drawn from a rendering of the size it is shown at, made
// once. Drawn again and again in turn, they all keep their pixels and neither decode nor scale
// anew, where keeping their full pixels would have them take turns in the budget. So also a
// photo whose sides reduce to the text area with a rounding (the decoder's size then differs
// by a pixel from the size asked for).
TEST_F(PictureFileTest, ALargePictureIsDecodedAndScaledOnceToItsShownSize)
{
    for (const QSize own : {QSize(3000, 2000), QSize(3001, 2000)}) {
        QList<QByteArray> groups;
        for (const QColor &fill : {QColor(40, 120, 200), QColor(200, 120, 40), QColor(120, 200, 40)})
            groups << pictureGroup(encoded(own.width(), own.height(), "PNG", fill), "\\pngblip\\picwgoal3000\\pichgoal2000");
        document->clearParagraphs();
        read(groups);
        document->pictureBudget().setPixels(3000 * 2000);
        const QList<FTPicture *> photos{pictureOf(0), pictureOf(1), pictureOf(2)};
        for (FTPicture *p : photos)
            ASSERT_TRUE(p);
        for (int round = 0; round < 3; ++round) {
            for (FTPicture *p : photos) {
                const QStringList calls = draw(*p);
                EXPECT_EQ(calls.filter(QRegularExpression(QStringLiteral("^picture \\S+ \\S+ 150 100 150x100$"))).size(), 1)
                    << calls.join(u'|').toStdString();
            }
        }
        for (FTPicture *p : photos) {
            EXPECT_TRUE(p->holdsDecodedPixels()) << own.width();
            EXPECT_EQ(p->decodings(), 1) << own.width();
            EXPECT_EQ(p->renderingsMade(), 1) << own.width();
        }
        EXPECT_LE(document->pictureBudget().used(), 3 * (468 * 312 + 150 * 100));
    }
}

// A photo decoded anew for another zoom replaces its own earlier pixels in the budget, not
// adds to them: zooming in and out over a photo keeps the budget's count to what the pictures
// hold and pushes no other picture out, in a budget that holds both at the largest zoom.
TEST_F(PictureFileTest, ZoomingOverAPhotoCountsItsPixelsOnce)
{
    read({pictureGroup(encoded(40, 20, "PNG"), "\\pngblip"),
          pictureGroup(encoded(1200, 800, "PNG"), "\\pngblip\\picwgoal3000\\pichgoal2000")});
    FTPicture *small = pictureOf(0);
    FTPicture *photo = pictureOf(1);
    ASSERT_TRUE(small && photo);
    // At zoom 2 the photo works from 936 x 624 pixels, shown at 300 x 200; the small picture
    // is 40 x 20, shown at 80 x 40.
    const qint64 photoAtTwo = 936 * 624 + 300 * 200;
    document->pictureBudget().setPixels(photoAtTwo + 40 * 20 + 80 * 40 + 1000);
    for (const double zoom : {1.0, 2.0, 1.5, 2.0, 1.0, 2.0}) {
        SCOPED_TRACE(zoom);
        control.zoom = zoom;
        document->scale();
        document->compose();
        EXPECT_TRUE(drewPixels(draw(*small)));
        EXPECT_TRUE(drewPixels(draw(*photo)));
        EXPECT_TRUE(small->holdsDecodedPixels());
        EXPECT_EQ(small->decodings(), 1);
        EXPECT_LE(document->pictureBudget().used(), document->pictureBudget().pixels());
    }
    EXPECT_EQ(photo->decodings(), 6);
    EXPECT_FALSE(small->isPlaceholder() || photo->isPlaceholder());
}

// A photo drawn on screen by a control that decodes pictures in the background leaves the
// decoding to another thread: the drawing shows an empty frame of the photo's size at once,
// and when the pixels arrive through the event loop the control is asked to draw again and
// the photo draws from them, decoded once. Printed, or too small to delay a frame, a picture
// is decoded when drawn. A photo gone before its pixels arrive takes none.
TEST_F(PictureFileTest, ALargePictureOnScreenIsDecodedOnAnotherThread)
{
    control.decodePicturesInBackground = true;
    const QByteArray photo = pictureGroup(encoded(1500, 1000, "PNG"), "\\pngblip\\picwgoal3000\\pichgoal2000");
    const QByteArray small = pictureGroup(encoded(40, 20, "PNG"), "\\pngblip");
    // (The last is a photo of its own, beyond those that decode as the text is read: a copy of
    // one decoded would share its pixels.)
    read({photo, small, photo, pictureGroup(encoded(1400, 1000, "PNG"), "\\pngblip\\picwgoal3000\\pichgoal2000"),
          pictureGroup(encoded(1300, 1000, "PNG"), "\\pngblip\\picwgoal3000\\pichgoal2000")});
    FTPicture *large = pictureOf(0);
    ASSERT_TRUE(large && pictureOf(1) && pictureOf(2));
    control.updateFlag = false;
    const QStringList first = draw(*large);
    EXPECT_EQ(first, QStringList({QStringLiteral("fillrect 10 100 150 100 #ececec"), QStringLiteral("rect 10 100 150 100 w1 #a0a0a0")}))
        << first.join(u'|').toStdString();
    EXPECT_TRUE(large->isDecoding());
    EXPECT_FALSE(drewPixels(draw(*large)));   // drawn again meanwhile: not decoded twice
    EXPECT_TRUE(drewPixels(draw(*pictureOf(1))));
    EXPECT_TRUE(drewPixels(draw(*pictureOf(2), true)));
    while (large->isDecoding())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_TRUE(control.updateFlag);
    EXPECT_TRUE(large->holdsDecodedPixels());
    EXPECT_FALSE(large->isPlaceholder());
    const QStringList calls = draw(*large);
    EXPECT_EQ(calls.filter(QRegularExpression(QStringLiteral("^picture \\S+ \\S+ 150 100 150x100$"))).size(), 1)
        << calls.join(u'|').toStdString();
    EXPECT_EQ(large->decodings(), 1);

    draw(*pictureOf(4));
    ASSERT_TRUE(pictureOf(4)->isDecoding());
    document->clearParagraphs();
    while (document->pictureDecoding().pending() > 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// A text opened from RTF or document XML has its first large pictures (as many as decode at
// once) decoding on other threads while the rest is read, at the size their first drawing asks
// for on the text's own page: drawn once their pixels are there, they show them and are decoded
// once. A later photo, a small picture, and any picture of a control that decodes nothing in the
// background decode when drawn. A document closed while its photos decode lets them go.
TEST_F(PictureFileTest, TheFirstPhotosOfAnOpenedTextDecodeWhileItIsRead)
{
    const char *const blip = "\\pngblip\\picwgoal3000\\pichgoal2000";
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\paperw11906\\paperh16838\\margl2880\\margr2880\\f0 ";
    const QList<QByteArray> groups{pictureGroup(encoded(1500, 1000, "PNG"), blip), pictureGroup(encoded(40, 20, "PNG"), "\\pngblip"),
                                   pictureGroup(encoded(1400, 1000, "PNG"), blip), pictureGroup(encoded(1300, 1000, "PNG"), blip),
                                   pictureGroup(encoded(1200, 1000, "PNG"), blip)};
    for (const QByteArray &group : groups)
        rtf += "A" + group + "\\par ";
    rtf += "}";
    const auto waitForDecodes = [this] {
        while (document->pictureDecoding().pending() > 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    };
    readRTF(rtf);
    waitForDecodes();
    const QString xml = document->getXML();
    struct Case {
        const char *form;
        std::function<void()> open;
    };
    // (The text before goes: a copy of a photo it holds decoded would share its pixels.)
    const Case cases[] = {{"RTF", [&] {
                               document->clearParagraphs();
                               readRTF(rtf);
                           }},
                          {"XML", [&] {
                               document->setXML(xml);
                               document->compose();
                           }}};
    for (const Case &c : cases) {
        for (const bool background : {true, false}) {
            control.decodePicturesInBackground = background;
            // The page before is another: the photos decode for the text's own.
            setTextWidth(600);
            c.open();
            for (const int paragraph : {0, 2, 3})
                EXPECT_EQ(pictureOf(paragraph)->isDecoding(), background) << c.form << ' ' << paragraph;
            EXPECT_FALSE(pictureOf(1)->isDecoding()) << c.form;
            EXPECT_FALSE(pictureOf(4)->isDecoding()) << c.form;
            waitForDecodes();
            for (const int paragraph : {0, 2, 3}) {
                EXPECT_TRUE(drewPixels(draw(*pictureOf(paragraph)))) << c.form << ' ' << paragraph << ' ' << background;
                EXPECT_EQ(pictureOf(paragraph)->decodings(), 1) << c.form << ' ' << paragraph << ' ' << background;
            }
            EXPECT_NE(drewPixels(draw(*pictureOf(4))), background) << c.form;
            waitForDecodes();
        }
    }
    control.decodePicturesInBackground = true;
    readRTF(rtf);
    ASSERT_TRUE(pictureOf(0)->isDecoding());
    control.setDoc(nullptr);
    document.reset();
}

// A copy of a picture holding its pixels decoded, pasted or dropped as document XML (or
// brought back by an undo), shares those pixels when it is drawn at the same size: a photo's
// bytes are decoded once, not again for each copy. A picture of other bytes decodes its own.
TEST_F(PictureFileTest, ACopyOfADecodedPictureSharesItsPixels)
{
    const char *const blip = "\\pngblip\\picwgoal3000\\pichgoal2000";
    read({pictureGroup(encoded(3000, 2000, "PNG"), blip), pictureGroup(encoded(3000, 2000, "PNG", Qt::red), blip)});
    FTPicture *original = pictureOf(0);
    ASSERT_TRUE(original);
    const QStringList drawn = draw(*original);
    const QString copy = document->getXML(FTInsertionOffset(document.get(), 0, 1, false),
                                          FTInsertionOffset(document.get(), 0, 2, false));
    document->getInsertionPoint()->setInsertionPoint(0, 0, false, false);
    document->insertXml(copy, false, false);
    document->compose();
    FTPicture *pasted = pictureOf(0);
    ASSERT_TRUE(pasted && pasted != original);
    EXPECT_EQ(draw(*pasted), drawn);
    EXPECT_TRUE(pasted->holdsDecodedPixels());
    EXPECT_EQ(pasted->decodings(), 0);
    EXPECT_EQ(original->decodings(), 1);
    FTPicture *other = pictureOf(1);
    ASSERT_TRUE(other);
    draw(*other);
    EXPECT_EQ(other->decodings(), 1);
}

// The document XML carries a picture's own bytes with their type: the file's bytes for a
// picture read from one, a PNG for one made here. Read back, each is the same picture, and
// one read from a file writes its bytes out unchanged.
TEST_F(PictureFileTest, TheXmlCarriesThePicturesOwnBytes)
{
    struct Case {
        const char *format;
        const char *blip;
        const char *type;
    };
    for (const Case &c : {Case{"PNG", "\\pngblip", "png"}, Case{"JPEG", "\\jpegblip", "jpeg"}}) {
        const QByteArray bytes = encoded(40, 20, c.format);
        read({pictureGroup(bytes, c.blip)});
        const QString xml = document->getXML();
        EXPECT_TRUE(xml.contains(QStringLiteral("t=\"%1\" e=\"%2\"").arg(QLatin1String(c.type), QLatin1String(bytes.toBase64()))))
            << c.format;
        document->setXML(xml);
        EXPECT_TRUE(document->getRTF().contains(QByteArray(c.blip) + " \\picw40 \\pich20 " + RTFUtilities::binaryToHex(bytes)))
            << c.format;
    }
    document->clearParagraphs();
    paragraph(QStringLiteral("#"));
    const QString xml = document->getXML();
    const QString marker = QStringLiteral("t=\"png\" e=\"");
    const qsizetype start = xml.indexOf(marker);
    ASSERT_GE(start, 0) << xml.toStdString();
    const qsizetype from = start + marker.size();
    const QByteArray png = QByteArray::fromBase64(xml.mid(from, xml.indexOf(u'"', from) - from).toLatin1());
    EXPECT_EQ(QImage::fromData(png, "PNG").convertToFormat(QImage::Format_ARGB32), pictureOf(0)->getOriginalPicture());
}

// A picture read from a file and shown at another size is written to RTF as its own bytes
// with the size it is shown at (in twips): resizing decodes nothing.
TEST_F(PictureFileTest, AResizedPictureWritesItsOwnBytesWithItsShownSize)
{
    const QByteArray bytes = encoded(200, 100, "JPEG");
    read({pictureGroup(bytes, "\\jpegblip")});
    FTPicture *p = pictureOf(0);
    ASSERT_TRUE(p);
    p->setPictureSize(100, 50);
    EXPECT_TRUE(document->getRTF().contains("\\jpegblip \\picw200 \\pich100 \\picwgoal2000\\pichgoal1000 "
                                            + RTFUtilities::binaryToHex(bytes)));
    EXPECT_FALSE(p->holdsDecodedPixels());
}

// The first picture group of an RTF text.
QByteArray firstPictureGroup(const QByteArray &rtf)
{
    const qsizetype start = rtf.indexOf("{\\pict");
    return start < 0 ? QByteArray() : rtf.mid(start, rtf.indexOf('}', start) + 1 - start);
}

// A picture resized here comes back from its RTF at the size it was shown at, with its own bytes.
TEST_F(PictureFileTest, AResizedPictureKeepsItsShownSizeThroughRTF)
{
    struct Case {
        const char *format;
        const char *blip;
        int width;
        int height;
    };
    for (const Case &c : {Case{"PNG", "\\pngblip", 100, 50}, Case{"JPEG", "\\jpegblip", 100, 50},
                          Case{"PNG", "\\pngblip", 73, 121}, Case{"JPEG", "\\jpegblip", 310, 9}}) {
        const QByteArray bytes = encoded(200, 100, c.format);
        read({pictureGroup(bytes, c.blip)});
        ASSERT_TRUE(pictureOf(0)) << c.format;
        pictureOf(0)->setPictureSize(c.width, c.height);
        const QByteArray rtf = document->getRTF();
        const QByteArray group = firstPictureGroup(rtf);
        document->clearParagraphs();
        readRTF(rtf);
        FTPicture *p = pictureOf(0);
        ASSERT_TRUE(p) << c.format;
        EXPECT_EQ(p->getWidth(1.0, 0), c.width) << c.format << ' ' << c.width;
        EXPECT_EQ(p->getPictureHeight(), c.height) << c.format << ' ' << c.width;
        EXPECT_EQ(firstPictureGroup(document->getRTF()), group) << c.format << ' ' << c.width;
        EXPECT_TRUE(group.endsWith(" " + RTFUtilities::binaryToHex(bytes) + "}")) << c.format;
        EXPECT_FALSE(p->holdsDecodedPixels()) << c.format;
    }
}

// A picture is shown at the size its goal words state (twips, scaled by the percentages);
// without them, or with a goal no picture can be shown at, at its own size.
TEST_F(PictureFileTest, ShownAtTheSizeItsGoalWordsState)
{
    struct Case {
        const char *words;
        int width;
        int height;
    };
    const Case cases[] = {
        {"", 40, 20},
        {"\\picwgoal1200\\pichgoal600", 60, 30},
        {"\\picscalex100\\picscaley100\\picw79\\pich53\\picwgoal1500\\pichgoal600", 75, 30},
        {"\\picscalex50\\picscaley200\\picwgoal2000\\pichgoal1000", 50, 100},
        {"\\picwgoal2000\\pichgoal1000\\picscalex150\\picscaley150", 150, 75},
        {"\\picscalex50\\picscaley50", 40, 20},
        // Goals and percentages no picture can be shown at: its own size, nothing allocated.
        {"\\picwgoal0\\pichgoal0", 40, 20},
        {"\\picwgoal-2000\\pichgoal1000", 40, 20},
        {"\\picwgoal2000\\pichgoal-1000", 40, 20},
        {"\\picwgoal2000", 40, 20},
        {"\\picwgoal3\\pichgoal3", 40, 20},
        {"\\picwgoal2147483647\\pichgoal2147483647", 40, 20},
        {"\\picwgoal99999999999999\\pichgoal1000", 40, 20},
        {"\\picwgoal-99999999999999\\pichgoal-99999999999999", 40, 20},
        {"\\picwgoal2000\\pichgoal1000\\picscalex0\\picscaley100", 40, 20},
        {"\\picwgoal2000\\pichgoal1000\\picscalex-50\\picscaley-50", 40, 20},
        {"\\picwgoal-2000\\pichgoal-1000\\picscalex-100\\picscaley-100", 40, 20},
        {"\\picwgoal2000\\pichgoal1000\\picscalex2147483647\\picscaley2147483647", 40, 20},
        {"\\picwgoal2000000\\pichgoal2000000", 40, 20},
    };
    for (const Case &c : cases) {
        read({pictureGroup(encoded(40, 20, "PNG"), (QByteArray(c.words) + "\\pngblip").constData())});
        FTPicture *p = pictureOf(0);
        ASSERT_TRUE(p) << c.words;
        EXPECT_EQ(p->getWidth(1.0, 0), c.width) << c.words;
        EXPECT_EQ(p->getPictureHeight(), c.height) << c.words;
        EXPECT_FALSE(p->holdsDecodedPixels()) << c.words;
        document->clearParagraphs();
    }
}

// A picture shown at a goal scaled by percentages keeps its shown size exactly through the
// document XML: RTF read, written as XML and read again writes the RTF it writes at once.
TEST_F(PictureFileTest, AScaledGoalKeepsItsSizeThroughTheDocumentXml)
{
    const char *words[] = {"\\picw198\\pich225\\picwgoal2850\\picscalex71\\pichgoal3240\\picscaley72\\pngblip",
                           "\\picwgoal1500\\picscalex67\\pichgoal1000\\picscaley33\\pngblip"};
    for (const char *w : words) {
        read({pictureGroup(encoded(198, 225, "PNG"), w)});
        ASSERT_TRUE(pictureOf(0)) << w;
        const QSize shown(pictureOf(0)->getWidth(1.0, 0), pictureOf(0)->getPictureHeight());
        const QByteArray rtf = document->getRTF();
        document->setXML(document->getXML());
        ASSERT_TRUE(pictureOf(0)) << w;
        EXPECT_EQ(QSize(pictureOf(0)->getWidth(1.0, 0), pictureOf(0)->getPictureHeight()), shown) << w;
        EXPECT_EQ(document->getRTF(), rtf) << w;
        document->clearParagraphs();
    }
}

// A picture element from a hostile file: a wrong or unknown type, bytes no format reads, bad
// Base64, headers claiming more pixels than any reader takes, sizes out of range. Each is read
// without allocating beyond the picture limit and stays a picture whose own bytes go back out
// unchanged, in the document XML and in RTF.
TEST_F(PictureFileTest, AHostilePictureElementKeepsItsBytes)
{
    const QByteArray png = encoded(40, 20, "PNG");
    const QByteArray jpeg = encoded(40, 20, "JPEG");
    const QByteArray huge = pngClaiming10GPixels();
    const QByteArray hugeJpeg = jpegClaiming(65535);   // 4 G pixels
    ASSERT_NE(hugeJpeg, jpeg);   // its frame header was found and changed
    struct Case {
        const char *name;
        QByteArray bytes;
        QString attributes;
    };
    const QList<Case> cases = {
        {"png named jpeg", png, QStringLiteral("t=\"jpeg\" w=\"40\" h=\"20\"")},
        {"jpeg named png", jpeg, QStringLiteral("t=\"png\" w=\"40\" h=\"20\"")},
        {"unknown type", png, QStringLiteral("t=\"exe\" w=\"40\" h=\"20\"")},
        {"no type, no size", png, QString()},
        {"not a picture", QByteArray("MZ\x90\0 not a picture at all", 24), QStringLiteral("t=\"png\" w=\"40\" h=\"20\"")},
        {"truncated png", png.left(png.size() / 2), QStringLiteral("t=\"png\" w=\"40\" h=\"20\"")},
        {"truncated header", png.left(20), QStringLiteral("t=\"png\" w=\"40\" h=\"20\"")},
        {"png claiming 10 G pixels", huge, QStringLiteral("t=\"png\" w=\"100000\" h=\"100000\"")},
        {"png claiming 10 G pixels, no size", huge, QStringLiteral("t=\"png\"")},
        {"jpeg claiming 4 G pixels", hugeJpeg, QStringLiteral("t=\"jpeg\" w=\"65535\" h=\"65535\"")},
        {"sizes negative", png, QStringLiteral("t=\"png\" w=\"-40\" h=\"-20\" sw=\"-5\" sh=\"-5\"")},
        {"sizes zero", png, QStringLiteral("t=\"png\" w=\"0\" h=\"0\" sw=\"0\" sh=\"0\"")},
        {"sizes huge", png, QStringLiteral("t=\"png\" w=\"99999999999\" h=\"99999999999\" sw=\"1e300\" sh=\"1e300\"")},
        {"shown sizes tiny", png, QStringLiteral("t=\"png\" w=\"40\" h=\"20\" sw=\"1e-300\" sh=\"0.001\"")},
        {"shown sizes not numbers", png, QStringLiteral("t=\"png\" w=\"x\" h=\"nan\" sw=\"inf\" sh=\"nan\"")},
    };
    for (const Case &c : cases) {
        document->clearParagraphs();
        document->setXML(QStringLiteral("<root><Paragraphs><FTParagraph><FTPicture %1 e=\"%2\"/></FTParagraph></Paragraphs></root>")
                             .arg(c.attributes, QLatin1String(c.bytes.toBase64())));
        document->compose();
        FTPicture *p = pictureOf(0);
        ASSERT_TRUE(p) << c.name;
        (void)draw(*p);
        EXPECT_GE(p->getWidth(1.0, 0), 1.0) << c.name;
        EXPECT_GE(p->getPictureHeight(), 1) << c.name;
        EXPECT_TRUE(document->getXML().contains(QStringLiteral("e=\"%1\"").arg(QLatin1String(c.bytes.toBase64())))) << c.name;
        EXPECT_TRUE(document->getRTF().contains(RTFUtilities::binaryToHex(c.bytes))) << c.name;
    }
}

// A picture group beyond the picture limit is kept as it came: a placeholder of its size in the
// text whose bytes go back out unchanged, never dropped.
TEST_F(PictureFileTest, AnRtfPictureBeyondTheLimitStaysInTheText)
{
    struct Case {
        const char *name;
        QByteArray bytes;
        const char *blip;
    };
    const QList<Case> cases = {
        {"png claiming 10 G pixels", pngClaiming10GPixels(), "\\pngblip"},
        {"jpeg claiming 400 M pixels", jpegClaiming(20000), "\\jpegblip"},
    };
    for (const Case &c : cases) {
        document->clearParagraphs();
        read({pictureGroup(c.bytes, c.blip)});
        FTPicture *p = pictureOf(0);
        ASSERT_TRUE(p) << c.name;
        EXPECT_FALSE(drewPixels(draw(*p))) << c.name;
        EXPECT_TRUE(p->isPlaceholder()) << c.name;
        EXPECT_EQ(p->getPictureHeight(), platform::encodedPicture(c.bytes).size.height()) << c.name;
        EXPECT_TRUE(document->getRTF().contains(RTFUtilities::binaryToHex(c.bytes))) << c.name;
        EXPECT_TRUE(document->getXML().contains(QStringLiteral("e=\"%1\"").arg(QLatin1String(c.bytes.toBase64())))) << c.name;
    }
}

// A picture the reader cannot size (a metafile, a QuickDraw picture, a header cut off or one no
// reader takes) stays in the text at the size its group shows it at (the goal, else the size its
// kind states: metafiles in hundredths of a millimetre, the others in pixels) and is drawn as a
// framed placeholder; its bytes and the words naming its kind go back out unchanged, through RTF
// and through the document XML. A picture whose bytes lie in a group of their own is read too.
TEST_F(PictureFileTest, APictureTheReaderCannotSizeStaysInTheText)
{
    const QByteArray metafile = QByteArray::fromHex("010009000003220000000000");
    const QByteArray jpeg = encoded(40, 20, "JPEG");
    const QByteArray cutJpeg = jpeg.left(jpeg.indexOf("\xff\xc0") + 19);   // up to its frame header
    const QByteArray png = encoded(40, 20, "PNG");
    const QByteArray hugePng = pngWithASideOverAMillion();
    const auto hex = [](const QByteArray &bytes) { return RTFUtilities::binaryToHex(bytes); };
    struct Case {
        const char *name;
        QByteArray group;
        QByteArray bytes;
        QByteArray kind;   // the words that go back out as they came
        QSize shown;
        bool drawn;
    };
    const QList<Case> cases = {
        {"windows metafile with goal", "{\\pict\\wmetafile8\\picw100\\pich100\\picwgoal1500\\pichgoal1500 " + hex(metafile) + "}",
         metafile, "\\wmetafile8\\picw100\\pich100", {75, 75}, false},
        {"enhanced metafile without goal", "{\\pict\\emfblip\\picw2540\\pich1270 " + hex(metafile) + "}", metafile,
         "\\emfblip\\picw2540\\pich1270", {72, 36}, false},
        {"quickdraw picture scaled", "{\\pict\\macpict\\picw40\\pich20\\picwgoal800\\pichgoal400\\picscalex50\\picscaley200 " + hex(metafile) + "}",
         metafile, "\\macpict\\picw40\\pich20", {20, 40}, false},
        {"bitmap with its layout words", "{\\pict\\wbitmap0\\picw16\\pich8\\wbmbitspixel1\\wbmplanes1\\wbmwidthbytes2 0000FFFF}",
         QByteArray::fromHex("0000FFFF"), "\\wbitmap0\\picw16\\pich8\\wbmbitspixel1\\wbmplanes1\\wbmwidthbytes2", {16, 8}, false},
        {"jpeg cut off after its frame header", "{\\pict\\jpegblip\\picw40\\pich20 " + hex(cutJpeg) + "}", cutJpeg,
         "\\jpegblip\\picw40\\pich20", {40, 20}, false},
        {"png with a side over 1,000,000 pixels", "{\\pict\\pngblip\\picw1000001\\pich20\\picwgoal2000\\pichgoal400 " + hex(hugePng) + "}",
         hugePng, "\\pngblip\\picw1000001\\pich20", {100, 20}, false},
        {"png in a group of its own", "{\\pict\\pngblip\\picw40\\pich20{\\bin" + QByteArray::number(png.size()) + " " + png + "}}", png,
         "\\pngblip", {40, 20}, true},
    };
    for (const Case &c : cases) {
        document->clearParagraphs();
        readRTF("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0 a" + c.group + "b\\par}");
        FTPicture *p = pictureOf(0);
        ASSERT_TRUE(p) << c.name;
        EXPECT_EQ(document->getParagraph(0)->getLength(), 3) << c.name;   // a, the picture, b
        EXPECT_EQ(p->getWidth(1.0, 0), c.shown.width()) << c.name;
        EXPECT_EQ(p->getPictureHeight(), c.shown.height()) << c.name;
        EXPECT_EQ(drewPixels(draw(*p)), c.drawn) << c.name;
        EXPECT_EQ(p->isPlaceholder(), !c.drawn) << c.name;
        const QByteArray group = firstPictureGroup(document->getRTF());
        EXPECT_TRUE(group.contains(c.kind)) << c.name << ": " << group.left(200).toStdString();
        EXPECT_TRUE(group.contains(hex(c.bytes))) << c.name;
        EXPECT_TRUE(document->getXML().contains(QStringLiteral("e=\"%1\"").arg(QLatin1String(c.bytes.toBase64())))) << c.name;
        // The group written reads back as it was written, from RTF and from the document XML.
        const QString xml = document->getXML();
        document->clearParagraphs();
        readRTF("{\\rtf1\\ansi " + group + "\\par}");
        EXPECT_EQ(firstPictureGroup(document->getRTF()), group) << c.name;
        document->setXML(xml);
        EXPECT_EQ(firstPictureGroup(document->getRTF()), group) << c.name;
    }
}

// The words naming a picture's kind in the document XML go into RTF only when they are words that
// name a picture's kind or size and nothing else: none that shows text, ends a group or takes data.
TEST_F(PictureFileTest, APictureElementsKindWordsAreControlWordsOnly)
{
    const QByteArray metafile = QByteArray::fromHex("010009000003220000000000");
    const QList<QByteArray> kinds = {"}{\\rtf1 x", "\\wmetafile8 }", "\\wmetafile8{", "wmetafile8", "\\emfblip\\\\",
                                     "\\wmetafile8\\'41", "\\wmetafile8\\bin5", "\\wmetafile8\\par", "\\u65", "\\emfblip\\tab"};
    for (const QByteArray &kind : kinds) {
        document->clearParagraphs();
        document->setXML(QStringLiteral("<root><Paragraphs><FTParagraph><FTPicture k=\"%1\" w=\"40\" h=\"20\" e=\"%2\"/></FTParagraph></Paragraphs></root>")
                             .arg(QString::fromLatin1(kind).toHtmlEscaped(), QLatin1String(metafile.toBase64())));
        const QByteArray group = firstPictureGroup(document->getRTF());
        EXPECT_FALSE(group.contains(kind)) << kind.toStdString();
        EXPECT_TRUE(group.contains(RTFUtilities::binaryToHex(metafile))) << kind.toStdString();
    }
}

// A placeholder far larger than the surface is drawn as far as the surface shows it: its fill,
// frame and cross end within a point or two of the surface's edges, where a frame of its full
// size was filled and crossed before (25 ms each on a display), and no picture is drawn. One
// wholly in view is drawn whole.
TEST_F(PictureFileTest, APlaceholderIsDrawnOnlyWhereTheSurfaceShowsIt)
{
    document->setXML(QStringLiteral("<root><Paragraphs><FTParagraph><FTPicture w=\"8192\" h=\"8192\"/></FTParagraph></Paragraphs></root>"));
    document->compose();
    FTPicture *p = pictureOf(0);
    ASSERT_TRUE(p && p->isPlaceholder());
    platform::RecordingGraphics g(300, 200);
    p->drawForeground(g, 0, 10, 8202, 0, 500, 0, 0, false, 1.0);
    const QRectF nearTheSurface(-2, -2, 304, 204);
    static const QRegularExpression shape(QStringLiteral("^(fillrect|rect|line) (\\S+) (\\S+) (\\S+) (\\S+)"));
    int shapes = 0;
    for (const QString &call : g.calls()) {
        EXPECT_FALSE(call.startsWith(u"picture ")) << call.toStdString();
        const QRegularExpressionMatch m = shape.match(call);
        if (!m.hasMatch())
            continue;
        ++shapes;
        const double a = m.captured(2).toDouble();
        const double b = m.captured(3).toDouble();
        const double c = m.captured(4).toDouble();
        const double d = m.captured(5).toDouble();
        const QRectF bounds = m.captured(1) == u"line" ? QRectF(QPointF(a, b), QPointF(c, d)).normalized() : QRectF(a, b, c, d);
        EXPECT_TRUE(nearTheSurface.contains(bounds)) << call.toStdString();
    }
    // The fill, the frame and one line of the cross: the other passes far from the surface.
    EXPECT_EQ(shapes, 3) << g.calls().join(u'|').toStdString();

    platform::RecordingGraphics whole;
    document->clearParagraphs();
    document->setXML(QStringLiteral("<root><Paragraphs><FTParagraph><FTPicture w=\"200\" h=\"100\"/></FTParagraph></Paragraphs></root>"));
    document->compose();
    pictureOf(0)->drawForeground(whole, 0, 10, 200, 0, 500, 0, 0, false, 1.0);
    EXPECT_EQ(whole.calls(), QStringList({QStringLiteral("fillrect 10 100 200 100 #ececec"), QStringLiteral("rect 10 100 200 100 w1 #a0a0a0"),
                                          QStringLiteral("line 10 100 210 200 w1 #a0a0a0"), QStringLiteral("line 10 200 210 100 w1 #a0a0a0")}))
        << whole.calls().join(u'|').toStdString();
}

// A picture element of the old form without data stands for a picture of its size that no
// longer exists: a placeholder of that size, nothing allocated for its pixels, written back
// with its size.
TEST_F(PictureFileTest, APictureElementWithoutDataIsAPlaceholderOfItsSize)
{
    struct Case {
        const char *name;
        QString attributes;
        QSize size;
    };
    const QList<Case> cases = {
        {"the largest picture", QStringLiteral("w=\"8192\" h=\"8192\""), QSize(8192, 8192)},
        {"empty data", QStringLiteral("w=\"4000\" h=\"3000\" d=\"\""), QSize(4000, 3000)},
        {"shown smaller", QStringLiteral("w=\"8000\" h=\"6000\" sw=\"400\" sh=\"300\""), QSize(8000, 6000)},
        {"no size", QString(), QSize(1, 1)},
    };
    for (const Case &c : cases) {
        document->clearParagraphs();
        document->setXML(QStringLiteral("<root><Paragraphs><FTParagraph><FTPicture %1/></FTParagraph></Paragraphs></root>")
                             .arg(c.attributes));
        document->compose();
        FTPicture *p = pictureOf(0);
        ASSERT_TRUE(p) << c.name;
        EXPECT_TRUE(p->isPlaceholder()) << c.name;
        EXPECT_FALSE(drewPixels(draw(*p))) << c.name;
        EXPECT_FALSE(p->holdsDecodedPixels()) << c.name;
        EXPECT_TRUE(p->getOriginalPicture().isNull()) << c.name;
        const QString xml = document->getXML();
        EXPECT_TRUE(xml.contains(QStringLiteral("w=\"%1\" h=\"%2\"").arg(c.size.width()).arg(c.size.height()))) << c.name;
        // Read back, it is the same placeholder.
        document->clearParagraphs();
        document->setXML(xml);
        document->compose();
        ASSERT_TRUE(pictureOf(0)) << c.name;
        EXPECT_TRUE(pictureOf(0)->isPlaceholder()) << c.name;
        EXPECT_EQ(document->getXML(), xml) << c.name;
    }
}

// Every picture group written to RTF is the picture's words followed by its bytes in upper-case
// hex: a file's own bytes (at its own size or resized), bytes no reader decodes (with the words
// they came with), a kind kept from the XML, and a picture made here, encoded as PNG at the size it is shown at.
TEST_F(PictureFileTest, EveryPictureGroupIsItsWordsAndItsBytesInHex)
{
    const QByteArray png = encoded(40, 20, "PNG");
    const QByteArray jpeg = encoded(200, 100, "JPEG");
    const QByteArray undecodable = QByteArray::fromHex("00112233445566778899AABBCCDDEEFF");
    const QByteArray metafile = QByteArray::fromHex("010009000003220000000000");
    QImage made(30, 10, QImage::Format_ARGB32);
    made.fill(QColor(200, 40, 40));
    struct Case {
        const char *name;
        std::function<void()> make;
        QByteArray words;
        QByteArray bytes;   // none: the PNG of the picture made here, as it keeps it
    };
    const Case cases[] = {
        {"png file", [&] { read({pictureGroup(png, "\\pngblip")}); },
         "{\\pict \\pngblip \\picw40 \\pich20 ", png},
        {"resized jpeg file",
         [&] {
             read({pictureGroup(jpeg, "\\jpegblip")});
             pictureOf(0)->setPictureSize(100, 50);
         },
         "{\\pict \\jpegblip \\picw200 \\pich100 \\picwgoal2000\\pichgoal1000 ", jpeg},
        {"undecodable bytes", [&] { read({pictureGroup(undecodable, "\\pngblip\\picw40\\pich20")}); },
         "{\\pict \\pngblip\\picw40\\pich20\\picwgoal800\\pichgoal400 ", undecodable},
        {"kept kind",
         [&] {
             document->setXML(QStringLiteral("<root><Paragraphs><FTParagraph><FTPicture k=\"\\wmetafile8\" w=\"40\" "
                                             "h=\"20\" e=\"%1\"/></FTParagraph></Paragraphs></root>")
                                  .arg(QLatin1String(metafile.toBase64())));
         },
         "{\\pict \\wmetafile8\\picwgoal800\\pichgoal400 ", metafile},
        {"made picture",
         [&] {
             document->addNewParagraph(nullptr);
             document->getInsertionPoint()->setInsertionPoint(0, 0, false, false);
             document->insertPicture(made);
         },
         "{\\pict \\pngblip \\picw30 \\pich10 ", {}},
    };
    for (const Case &c : cases) {
        document->clearParagraphs();
        c.make();
        ASSERT_TRUE(pictureOf(0)) << c.name;
        const QByteArray bytes =
            c.bytes.isEmpty() ? RTFUtilities::pictureToPNGString(pictureOf(0)->getOriginalPicture()) : c.bytes;
        EXPECT_EQ(firstPictureGroup(document->getRTF()), c.words + RTFUtilities::binaryToHex(bytes) + "}") << c.name;
    }
}

} // namespace
