// Document XML made with the pictures' data set apart is, in UTF-8, byte for byte the XML the
// document writes.

#include "layout_fixture.h"

#include "platform/picture.h"
#include "richtext/model/picture_data_apart.h"

namespace {

class PictureDataApartTest : public LayoutFixture {};

TEST_F(PictureDataApartTest, GivesTheBytesOfTheDocumentsOwnXml)
{
    // Eleven pictures, made here and read from files, among texts beyond ASCII; the tenth and
    // eleventh marks begin as the first does.
    FTParagraph *paragraph = this->paragraph(QStringLiteral("Grüße \"vom\" <Amt> & Co."));
    for (int i = 0; i < 11; ++i) {
        const std::shared_ptr<FTPicture> made = picture(10 + i, 5 + i);
        if (i % 2 == 0) {
            paragraph->addObjectFast(made);
        } else {
            QImage image = made->getOriginalPicture();
            paragraph->addObjectFast(std::make_shared<FTPicture>(
                &control, std::make_shared<const platform::EncodedPicture>(platform::encodedPicture(platform::pictureToBytes(image, "PNG"))),
                true));
        }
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

} // namespace
