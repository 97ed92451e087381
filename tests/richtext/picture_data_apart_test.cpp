// Document XML made with the pictures' data set apart is, in UTF-8, byte for byte the XML the
// document writes.

#include "layout_fixture.h"

#include "platform/picture.h"
#include "richtext/model/picture_data_apart.h"
#include "richtext/model/picture_data_set_apart.h"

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

// Document XML read with the pictures' data set aside gives the document that reading it as
// it stands gives, without the parser holding a picture's Base64 text: each "e" value of a
// picture element is a mark the picture reads its bytes through, also behind a comment. A value
// a mark cannot stand for is read as it stands.
TEST_F(PictureDataApartTest, ReadingWithTheDataSetAsideGivesTheSameDocument)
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
    ASSERT_GT(base64.size(), 256);   // long enough to be set apart
    QString singleQuoted = xml;
    singleQuoted.replace(QStringLiteral(" e=\"") + base64 + u'"', QStringLiteral(" e = '") + base64 + u'\'');
    QString withReference = xml;
    withReference.replace(QStringLiteral(" e=\"") + base64 + u'"', QStringLiteral(" e=\"") + base64.left(8) + QStringLiteral("&#65;") + base64.mid(9) + u'"');
    QString commented = xml;
    commented.insert(commented.indexOf(QStringLiteral("<FTPicture ")), QStringLiteral("<!-- x -->"));
    const struct {
        const char *name;
        QString xml;
        bool setAside;
    } cases[] = {{"as written", xml, true},
                 {"single quotes and blanks", singleQuoted, true},
                 {"a reference in the value", withReference, false},
                 {"a comment", commented, true}};
    for (const auto &c : cases) {
        document->setXML(c.xml);
        const QString expected = document->getXML();
        PictureDataSetApart pictures;
        const QByteArray marked = pictures.xml(c.xml.toUtf8());
        EXPECT_EQ(marked.contains(base64.right(40).toLatin1()), !c.setAside) << c.name;
        document->setXML(marked);
        EXPECT_EQ(document->getXML(), expected) << c.name;
    }
}

} // namespace
