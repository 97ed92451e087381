// The picture data of document XML, counted from its bytes: the values of the "e" and "d"
// attributes of picture elements, however the tag is written, and nothing else.
#include "richtext/control/picture_data_bytes.h"

#include "support/bytes_in_parts.h"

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

// The data of RTF picture groups: what stands between their words, and the raw bytes of
// "\bin", and nothing of their inner groups; the same when the RTF comes a part at a time
// and a part ends anywhere, within a word, its number, or the raw bytes.
TEST(PictureDataBytes, CountsTheDataOfPictureGroupsInRtfWholeOrInParts)
{
    struct Case {
        const char *name;
        QByteArray rtf;
        qint64 pictures;
    };
    const Case cases[] = {
        {"no picture", "{\\rtf1\\ansi Brief\\par}", 0},
        {"a picture's digits", "{\\rtf1 a{\\pict\\pngblip\\picw2\\pich2 0A1B2C3D}b}", 8},
        {"two pictures", "{\\rtf1 {\\pict\\pngblip ab}x{\\pict\\jpegblip cdef}}", 6},
        {"an inner group", "{\\pict{\\*\\blipuid 0123}\\pngblip ab}", 2},
        {"a negative number", "{\\pict\\picw-12\\pich-3 abc}", 3},
        {"an escaped byte", "{\\pict\\'41ab}", 2},
        {"raw bytes, braces among them", "{\\pict\\bin4 {}\\}}x", 4},
        {"raw bytes outside a picture", "{\\bin3 {{{}{\\pict ab}", 2},
        {"raw bytes beyond the end", "{\\pict\\bin99 abc", 3},
        {"a word that begins so", "{\\pictures 00}{\\pictw 00}", 0},
        {"a picture that never closes", "{\\rtf1 {\\pict\\pngblip 0A1B", 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PictureDataBytes::inRtf(c.rtf), c.pictures);
        for (qsizetype part = 1; part <= 7; ++part) {
            SCOPED_TRACE(testing::Message() << "parts of " << part);
            BytesInParts source(c.rtf, part);
            EXPECT_EQ(PictureDataBytes::inRtf(source), c.pictures);
            QByteArray first;
            ASSERT_TRUE(source.readOn(first, 1));   // restarted, for the reader
            EXPECT_EQ(first, c.rtf.left(1));
        }
    }
}
