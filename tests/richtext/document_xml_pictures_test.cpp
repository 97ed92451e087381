// Document XML written with the long values as they are (a picture's Base64, a run's text)
// is, byte for byte, the XML a writer of its own makes escaping them; read from its bytes it
// gives the document reading it as text gives.

#include "layout_fixture.h"

#include "platform/picture.h"
#include "richtext/model/document_xml_output.h"

#include <QRandomGenerator>
#include <QXmlStreamWriter>

namespace {

class DocumentXmlPicturesTest : public LayoutFixture {
protected:
    // A picture read from a file: a PNG of the size.
    std::shared_ptr<FTPicture> filePicture(int width, int height)
    {
        const QImage image = picture(width, height)->getOriginalPicture();
        return std::make_shared<FTPicture>(
            &control, std::make_shared<const platform::EncodedPicture>(platform::encodedPicture(platform::pictureToBytes(image, "PNG"))),
            true);
    }
};

TEST_F(DocumentXmlPicturesTest, WritesTheBytesAWriterOfItsOwnMakes)
{
    // Eleven pictures, made here and read from files, among texts beyond ASCII; one photo of
    // noise whose Base64 is longer than a block handed on.
    FTParagraph *paragraph = this->paragraph(QStringLiteral("Grüße \"vom\" <Amt> & Co."));
    for (int i = 0; i < 11; ++i) {
        paragraph->addObjectFast(i % 2 == 0 ? picture(10 + i, 5 + i) : filePicture(10 + i, 5 + i));
        paragraph->addObjectFast(run(QStringLiteral("€ %1 ").arg(i)));
    }
    QImage noise(400, 300, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y) {
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, QRandomGenerator(quint32(x * 1000 + y)).generate());
    }
    paragraph->addObjectFast(std::make_shared<FTPicture>(
        &control, std::make_shared<const platform::EncodedPicture>(platform::encodedPicture(platform::pictureToBytes(noise, "PNG"))), true));
    document->compose();

    QString own;
    QXmlStreamWriter writer(&own);
    paragraph->writeElement(writer, document.get());
    ASSERT_EQ(own.count(QStringLiteral("<FTPicture ")), 12);
    ASSERT_GT(own.size(), 400 * 1024);

    QByteArrayList handedOn;
    EXPECT_TRUE(paragraph->writeElement(document.get(), [&handedOn](const char *data, qsizetype size) {
        handedOn << QByteArray(data, size);
        return true;
    }));
    EXPECT_EQ(handedOn.join(), own.toUtf8());
    EXPECT_GT(handedOn.size(), 1);   // in blocks
    EXPECT_EQ(document->getXMLUtf8(), document->getXML().toUtf8());
    EXPECT_TRUE(document->getXML().contains(own));
}

// Document XML read from its bytes gives the document that reading it as text gives, its
// pictures' data passed by the parser and decoded from the input: each "e" value of a picture
// element however the tag is written, also behind a comment, and one with a reference, which
// the parser reads.
TEST_F(DocumentXmlPicturesTest, ReadingFromBytesOrTextGivesTheSameDocument)
{
    FTParagraph *paragraph = this->paragraph(QStringLiteral("Grüße <FTPicture e=\"x\"> & Co."));
    for (int i = 0; i < 3; ++i) {
        paragraph->addObjectFast(filePicture(200 + i, 100 + i));
        paragraph->addObjectFast(run(QStringLiteral("€ %1 ").arg(i)));
    }
    document->compose();
    const QString xml = document->getXML();
    ASSERT_TRUE(xml.contains(QStringLiteral("<FTPicture ")));
    const QString base64 = xml.section(QStringLiteral(" e=\""), 1, 1).section(u'"', 0, 0);
    ASSERT_GT(base64.size(), 256);   // long enough to be passed by the parser
    QString singleQuoted = xml;
    singleQuoted.replace(QStringLiteral(" e=\"") + base64 + u'"', QStringLiteral(" e = '") + base64 + u'\'');
    QString withReference = xml;
    withReference.replace(QStringLiteral(" e=\"") + base64 + u'"', QStringLiteral(" e=\"") + base64.left(8) + QStringLiteral("&#65;") + base64.mid(9) + u'"');
    QString commented = xml;
    commented.insert(commented.indexOf(QStringLiteral("<FTPicture ")), QStringLiteral("<!-- x -->"));
    const struct {
        const char *name;
        QString xml;
    } cases[] = {{"as written", xml},
                 {"single quotes and blanks", singleQuoted},
                 {"a reference in the value", withReference},
                 {"a comment", commented}};
    for (const auto &c : cases) {
        document->setXML(c.xml);
        const QString expected = document->getXML();
        document->setXML(c.xml.toUtf8());
        EXPECT_EQ(document->getXML(), expected) << c.name;
    }
}

} // namespace
