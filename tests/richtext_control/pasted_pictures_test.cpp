// Pictures in pasted document XML, their data set apart from the XML before it is read, come
// out as the same XML read whole makes them, whatever their data holds; the paste undoes and
// redoes to the same text.
#include "control_host.h"

#include "richtext/control/clipboard_text.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_picture.h"

#include "platform/picture.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QXmlStreamWriter>

#include <gtest/gtest.h>

#include <random>

namespace {

// A PNG of grain, too large to stay in the XML when read.
QByteArray grainPng()
{
    // Random pixels hardly compress: 40 x 30 pixels of three random bytes are 3600 bytes, or about
    // 4800 characters in Base64, well over the 600 the test asks for. A smooth picture could
    // shrink below that and miss the path under test. The fixed seed repeats the same picture on
    // each run.
    QImage image(40, 30, QImage::Format_ARGB32);
    std::mt19937 random(3);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(int(random() % 256), int(random() % 256), int(random() % 256)));
    }
    return platform::pictureToBytes(image, "PNG");
}

// Base64 in lines of 76 characters, the line breaks written as character references.
QByteArray inLines(const QByteArray &base64)
{
    // A plain line break inside an attribute would be read as a space, while the reference &#10;
    // reaches the decoder as a real line break. The last line may be shorter than 76.
    QByteArray lines;
    for (qsizetype at = 0; at < base64.size(); at += 76)
        lines += base64.mid(at, 76) + "&#10;";
    return lines;
}

// The attributes are inserted as they are, so the caller brings the quotes and any escaping. Text
// on both sides of the picture makes the paste carry it in the middle of a paragraph.
QByteArray documentXml(const QByteArray &pictureAttributes)
{
    return "<?xml version=\"1.0\"?><root><Paragraphs><FTParagraph><FTStyleRun t=\"vor \"/><FTPicture "
        + pictureAttributes + "/><FTStyleRun t=\" nach\"/></FTParagraph></Paragraphs></root>";
}

// Each picture of the text as its XML element.
QStringList picturesOf(const VezevozadEzid &control)
{
    QStringList pictures;
    const FTDocument &document = *control.getDoc();
    for (int p = 0; p < document.getParagraphCount(); ++p) {
        const FTParagraph *paragraph = document.getParagraph(p);
        for (int i = 0; i < paragraph->getItemCount(); ++i) {
            // Text runs fail the cast and are skipped. Writing a picture out as XML lets the test
            // compare its data and sizes as one string.
            if (const auto *picture = dynamic_cast<const FTPicture *>(paragraph->getItem(i))) {
                QString xml;
                QXmlStreamWriter writer(&xml);
                picture->getXML(writer);
                pictures << xml;
            }
        }
    }
    return pictures;
}

TEST(ControlPastedPictures, PicturesReadAsTheWholeXmlReadsThemAndThePasteUndoesAndRedoes)
{
    const QByteArray png = grainPng();
    ASSERT_GT(png.toBase64().size(), 600);
    // Three bytes for each of 12 x 10 pixels make 360. The case that states a width of 13 would
    // need 390, so its data is 30 bytes short.
    const QByteArray pixels(12 * 10 * 3, '\x7f');
    // Qt's default Base64 decoding skips characters outside its alphabet and reads on, so neither
    // padding in the middle nor the "*-_" below ends the data early.
    const QByteArray paddingWithin = png.toBase64().insert(400, "==");
    const QByteArray otherCharacters = png.toBase64().insert(300, "*-_");
    struct Case {
        const char *name;
        QByteArray attributes;
        QByteArray file;   // the bytes the picture keeps, as Qt decodes its data (none: it makes its own)
    };
    // The rows vary the data's encoding, its completeness and the stated size. Damaged data is no
    // reason for the paste to differ: it must still match what setXML() makes of the same
    // document.
    const Case cases[] = {
        {"a photo", "t=\"png\" e=\"" + png.toBase64() + "\" w=\"40\" h=\"30\"", png},
        {"a photo shown larger", "t=\"png\" e=\"" + png.toBase64() + "\" w=\"40\" h=\"30\" sw=\"80\" sh=\"60\"", png},
        {"a photo stating another size", "t=\"png\" e=\"" + png.toBase64() + "\" w=\"20\" h=\"15\"", png},
        {"a photo cut short", "t=\"png\" e=\"" + png.left(png.size() / 2).toBase64() + "\" w=\"40\" h=\"30\"",
         png.left(png.size() / 2)},
        {"bytes of no format", "t=\"png\" e=\"" + QByteArray(600, 'x').toBase64() + "\" w=\"40\" h=\"30\"",
         QByteArray(600, 'x')},
        {"padding within", "t=\"png\" e=\"" + paddingWithin + "\" w=\"40\" h=\"30\"", QByteArray::fromBase64(paddingWithin)},
        {"in lines", "t=\"png\" e=\"" + inLines(png.toBase64()) + "\" w=\"40\" h=\"30\"", png},
        {"other characters", "t=\"png\" e=\"" + otherCharacters + "\" w=\"40\" h=\"30\"",
         QByteArray::fromBase64(otherCharacters)},
        {"raw pixels", "d=\"" + pixels.toBase64() + "\" w=\"12\" h=\"10\"", {}},
        {"raw pixels of another size", "d=\"" + pixels.toBase64() + "\" w=\"13\" h=\"10\"", {}},
        {"no data", "w=\"30\" h=\"20\"", {}},
        {"empty data", "e=\"\" w=\"30\" h=\"20\"", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray xml = documentXml(c.attributes);
        // This control reads the XML whole through setXML() and gives the expected picture; a
        // second one gets the same bytes from the clipboard, so neither's content or undo history
        // affects the other.
        EditHost whole;
        whole.control->setXML(xml);
        const QStringList expected = picturesOf(*whole.control);
        ASSERT_EQ(expected.size(), 1);
        // Raw pixels and missing data have no file bytes to look for, so those cases rest on the
        // comparison of the two controls alone.
        if (!c.file.isEmpty()) {
            EXPECT_TRUE(expected[0].contains(QStringLiteral(" e=\"%1\"").arg(QLatin1String(c.file.toBase64()))));
        }

        EditHost host;
        auto *data = new QMimeData;
        data->setData(QLatin1String(clipboard_text::kDocumentXmlType), xml);
        QApplication::clipboard()->setMimeData(data);
        host.control->editPasteAction();
        EXPECT_EQ(picturesOf(*host.control), expected);
        const QString pasted = host.control->getXML();
        // The second round undoes what a redo put back, which shows that redo leaves a step that
        // can be undone again with the same result.
        for (int round = 0; round < 2; ++round) {
            host.control->editUndoAction();
            // The host started without pictures, so one undo must remove the pasted one
            // completely.
            EXPECT_TRUE(picturesOf(*host.control).isEmpty());
            host.control->editRedoAction();
            EXPECT_EQ(host.control->getXML(), pasted);
        }
    }
}

} // namespace
