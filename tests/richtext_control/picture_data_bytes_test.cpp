// The picture data of document XML, counted from its bytes: the values of the "e" and "d"
// attributes of picture elements, however the tag is written, and nothing else.
#include "richtext/control/picture_data_bytes.h"

#include <gtest/gtest.h>

TEST(PictureDataBytes, CountsTheDataOfPictureElementsInDocumentXml)
{
    struct Case {
        const char *name;
        QByteArray xml;
        qint64 pictures;
    };
    const Case cases[] = {
        {"as the editor writes it", "<?xml version=\"1.0\"?><root><Paragraphs><FTParagraph><FTPicture t=\"png\" e=\"QUJD\" w=\"1\"/>"
                                    "</FTParagraph></Paragraphs></root>", 4},
        {"in single quotes, with blanks, in any case", "<ftpicture\te = 'QUJDRA==' />", 8},
        {"its data and its drawing's", "<FTPicture e=\"ab\" d=\"cdef\"></FTPicture>", 6},
        {"two pictures", "<FTPicture e=\"ab\"/><FTPicture e=\"cd\"/>", 4},
        {"other attributes ending in e or d", "<FTPicture te=\"abc\" ed=\"x\" e=\"xy\"/>", 2},
        {"a '>' in another attribute", "<FTPicture k=\"a>b\" e=\"xy\" t='\"'/>", 2},
        {"other elements", "<FTStyleRun e=\"abc\" d=\"de\"/><FTPictures e=\"x\"/>", 0},
        {"quotes in text and comments", "<t>it's \"x\"</t><!-- e=\"zz\" --><FTPicture e=\"ab\"/>", 2},
        {"cut off in a value", "<FTPicture e=\"ab\"/><FTPicture e=\"abc", 2},
        {"no XML", "e=\"abc\" >", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PictureDataBytes::inDocumentXml(c.xml), c.pictures);
    }
}
