// Document XML made with the pictures' data set apart is, in UTF-8, byte for byte the XML the
// document writes.

#include "layout_fixture.h"

#include "platform/picture.h"
#include "richtext/model/picture_data_apart.h"

namespace {

class PictureDataApartTest : public LayoutFixture {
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

TEST_F(PictureDataApartTest, GivesTheBytesOfTheDocumentsOwnXml)
{
    // Eleven pictures, made here and read from files, among texts beyond ASCII; the tenth and
    // eleventh marks begin as the first does.
    FTParagraph *paragraph = this->paragraph(QStringLiteral("Grüße \"vom\" <Amt> & Co."));
    for (int i = 0; i < 11; ++i) {
        paragraph->addObjectFast(i % 2 == 0 ? picture(10 + i, 5 + i) : filePicture(10 + i, 5 + i));
        paragraph->addObjectFast(run(QStringLiteral("€ %1 ").arg(i)));
    }
    document->compose();
    const QString xml = document->getXML();
    ASSERT_EQ(xml.count(QStringLiteral("<FTPicture ")), 11);

    QByteArrayList apart;
    {
        PictureDataApart pictures;
        apart = pictures.utf8(document->getXML());
    }
    EXPECT_EQ(apart.join(), xml.toUtf8());
    EXPECT_EQ(apart.size(), 2 * 11 + 1);   // each picture's text a piece of its own
    EXPECT_FALSE(PictureDataApart::current());   // in force no longer
}

// Document XML read from its bytes gives the document that reading it as text gives, its
// pictures' data passed by the parser and decoded from the input: each "e" value of a picture
// element however the tag is written, also behind a comment, and one with a reference, which
// the parser reads.
TEST_F(PictureDataApartTest, ReadingFromBytesOrTextGivesTheSameDocument)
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
