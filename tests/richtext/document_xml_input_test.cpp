// Document XML taken in as a stream: the pictures' data, left out of what the parser sees
// where it is long, reads as the data the XML holds, decoded, however the markup around it is
// written; every other value reads as the parser reads it.

#include "richtext/model/document_xml_input.h"

#include "platform/base64.h"
#include "support/bytes_in_parts.h"

#include <QDomDocument>
#include <gtest/gtest.h>

namespace {

// Every "e" and "d" value of the picture elements, in document order, as the data they hold
// (a null array for none): from the XML parsed whole, and as the input gives them.
QByteArrayList parsedData(const QString &xml)
{
    QDomDocument dom;
    EXPECT_TRUE(dom.setContent(xml)) << xml.left(200).toStdString();
    QByteArrayList values;
    for (QDomElement element = dom.documentElement().firstChildElement(); !element.isNull();
         element = element.nextSiblingElement()) {
        for (const char *name : {"e", "d"}) {
            if (element.hasAttribute(QLatin1String(name)))
                values << platform::fromBase64(QStringView(element.attribute(QLatin1String(name))));
        }
    }
    return values;
}

QByteArrayList inputData(DocumentXmlInput &input, qsizetype &leftOut)
{
    QByteArrayList values;
    while (!input.reader().atEnd()) {
        if (input.next() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = input.reader().attributes();
        for (const char *name : {"e", "d"}) {
            if (!attributes.hasAttribute(QLatin1String(name)))
                continue;
            if (std::optional<QByteArray> data = input.leftOutData(QString::fromLatin1(name))) {
                ++leftOut;
                values << *data;
            } else {
                values << platform::fromBase64(attributes.value(QLatin1String(name)));
            }
        }
    }
    EXPECT_FALSE(input.reader().hasError()) << input.reader().errorString().toStdString();
    EXPECT_EQ(input.done(), input.size());
    return values;
}

template <typename Xml>
QByteArrayList inputData(const Xml &xml, qsizetype &leftOut)
{
    DocumentXmlInput input(xml);
    return inputData(input, leftOut);
}

TEST(DocumentXmlInput, ThePicturesDataReadsAsTheXmlHoldsIt)
{
    const QString data = QString(600, u'Q') + QStringLiteral("+/9=");
    const QString shortData = QStringLiteral("iVBORw0KGgo=");
    struct Case {
        const char *name;
        QString xml;
        qsizetype leftOut;   // the values left out of the parse
    };
    const Case cases[] = {
        {"double quotes", QStringLiteral("<D><FTPicture t=\"png\" e=\"%1\" w=\"3\"/></D>").arg(data), 1},
        {"single quotes, spaces", QStringLiteral("<D><FTPicture  t = 'png'  e = '%1' /></D>").arg(data), 1},
        {"any case, raw pixels", QStringLiteral("<D><ftpicture d=\"%1\"></ftpicture></D>").arg(data), 1},
        {"two pictures", QStringLiteral("<D><FTPicture e=\"%1\"/><FTPicture e=\"%1A\"/></D>").arg(data), 2},
        {"short data stays", QStringLiteral("<D><FTPicture e=\"%1\"/></D>").arg(shortData), 0},
        {"an entity stays", QStringLiteral("<D><FTPicture e=\"&#65;%1\"/></D>").arg(data), 0},
        {"a character outside Base64", QStringLiteral("<D><FTPicture e=\"%1!%1\"/></D>").arg(data), 1},
        {"a line break and letters outside Base64", QStringLiteral("<D><FTPicture e=\"%1\n\u00e4%1\"/></D>").arg(data), 1},
        {"another element's data stays", QStringLiteral("<D><Run e=\"%1\"/></D>").arg(data), 0},
        {"a picture in a comment", QStringLiteral("<D><!-- <FTPicture e=\"%1\"/> --><FTPicture e=\"%1B\"/></D>").arg(data), 1},
        {"a picture in CDATA", QStringLiteral("<D><![CDATA[<FTPicture e=\"%1\"/>]]><FTPicture e=\"%1C\"/></D>").arg(data), 1},
        {"a '>' in an earlier value", QStringLiteral("<D><X a=\"1>2\"/><FTPicture k=\"a>b\" e=\"%1\"/></D>").arg(data), 1},
        {"a document type", QStringLiteral("<!DOCTYPE D><D><FTPicture e=\"%1\"/></D>").arg(data), 0},
        {"more than a block of text around", QStringLiteral("<D><X a=\"%2\"/><FTPicture e=\"%1\"/><X a=\"%2\"/><FTPicture d=\"%1\"/></D>")
                                                  .arg(data, QString(300 * 1024, u'x')), 2},
        {"data of more than a block", QStringLiteral("<D><FTPicture e=\"%1\" d='%1'/><FTPicture e=\"%2\"/></D>")
                                           .arg(QString(700 * 1024, u'A'), data), 3},
        {"markup told apart", QStringLiteral("<?xml version=\"1.0\"?><!-- a -b- -> --><?pi ?? x?><D><![CDATA[ ]] ]]]>"
                                             "<FTPicturex e=\"%1\"/><FTPicture\te\n=\r'%1'></FTPicture></D>")
                                  .arg(data), 1},
    };
    for (const Case &c : cases) {
        const QByteArrayList expected = parsedData(c.xml);
        EXPECT_FALSE(expected.isEmpty()) << c.name;
        qsizetype leftOut = 0;
        EXPECT_EQ(inputData(c.xml, leftOut), expected) << c.name;
        EXPECT_EQ(leftOut, c.leftOut) << c.name;
        leftOut = 0;
        EXPECT_EQ(inputData(c.xml.toUtf8(), leftOut), expected) << c.name;
        EXPECT_EQ(leftOut, c.leftOut) << c.name;
        // As from a file, whose parts may end anywhere: in a name, a value, a comment's end.
        for (const qsizetype part : {qsizetype(1), qsizetype(7), qsizetype(100'003)}) {
            if (part == 1 && c.xml.size() > 100'000)
                continue;
            BytesInParts source(c.xml.toUtf8(), part);
            DocumentXmlInput input(source);
            leftOut = 0;
            EXPECT_EQ(inputData(input, leftOut), expected) << c.name << ", parts of " << part;
            EXPECT_EQ(leftOut, c.leftOut) << c.name << ", parts of " << part;
        }
    }
}

// An element read whole holds the picture values left out as the input holds them.
TEST(DocumentXmlInput, AnElementReadWholeHoldsItsPicturesValues)
{
    const QString data = QString(600, u'Q');
    const QString xml = QStringLiteral("<D><Objekt n=\"1\"><FTPicture e=\"%1\"/>Text</Objekt></D>").arg(data);
    DocumentXmlInput input(xml);
    while (input.reader().name() != QLatin1String("Objekt"))
        input.next();
    QDomDocument dom;
    qint64 counted = 0;
    const QDomElement element = input.element(dom, [&counted](qint64 characters) { counted += characters; });
    EXPECT_EQ(element.firstChildElement().attribute(QStringLiteral("e")), data);
    EXPECT_EQ(element.text(), QStringLiteral("Text"));
    EXPECT_EQ(counted, 1 + 4);   // the attribute's value and the text: the data is no text
}

// The walk over the markup finds the same values however its parts are cut, and tells apart
// what follows a '<' as the XML means it, broken XML too.
TEST(DocumentXmlInput, TheWalkFindsTheValuesWhereverItsPartsEnd)
{
    const struct {
        const char *xml;
        qsizetype values;
        bool declaresType;
    } cases[] = {
        {"<D><FTPicture e='1' d=\"2\"/></D>", 2, false},
        {"<!X a='>'><FTPicture e='1'/>", 1, false},
        {"<!-x><ftpicture e='1'><!-->x<FTPicture e='2'/>--><FTPicture d='3'/>", 2, false},
        {"<?>?><FTPicture e='1'/><!-- ---><FTPicture e='2'/>", 2, false},
        {"<![CDATA[<FTPicture e='1'/>]]]><FTPictures e='2'/><FTPicture ee='3' e = '4'/>", 1, false},
        {"<!DOCTYPE D><D><FTPicture e='1'/></D>", 1, true},
        {"<FTPicture/e='1'><FTPicture e='1' e", 1, false},
    };
    for (const auto &c : cases) {
        const QByteArray xml(c.xml);
        const PictureDataInXml::Found whole = PictureDataInXml::in(QByteArrayView(xml));
        EXPECT_EQ(qsizetype(whole.values.size()), c.values) << c.xml;
        EXPECT_EQ(whole.declaresType, c.declaresType) << c.xml;
        for (qsizetype part = 1; part <= 5; ++part) {
            PictureDataInXml::Walker walker;
            for (qsizetype at = 0; at < xml.size(); at += part)
                walker.walk(QByteArrayView(xml).sliced(at, qMin(part, xml.size() - at)), at);
            const PictureDataInXml::Found &parts = walker.found();
            ASSERT_EQ(parts.values.size(), whole.values.size()) << c.xml << ", parts of " << part;
            for (std::size_t i = 0; i < parts.values.size(); ++i) {
                EXPECT_EQ(parts.values[i].start, whole.values[i].start) << c.xml;
                EXPECT_EQ(parts.values[i].end, whole.values[i].end) << c.xml;
            }
            EXPECT_EQ(parts.declaresType, c.declaresType) << c.xml;
        }
    }
}

} // namespace

namespace {

// How the tokens of the input end: with the end of the document, or with the parser's error.
std::string howItEnds(DocumentXmlInput &input)
{
    while (true) {
        const QXmlStreamReader::TokenType token = input.next();
        if (token == QXmlStreamReader::EndDocument)
            return "end";
        if (token == QXmlStreamReader::Invalid)
            return input.reader().errorString().toStdString();
    }
}

} // namespace

// What follows the root is read to its end, though the parser takes the end of what it was fed
// behind the root for the document's end: whether the root's end falls at the end of a part or
// a block the parser is fed, the input ends as the XML does.
TEST(DocumentXmlInput, WhatFollowsTheRootIsReadWhereverItsPartsEnd)
{
    const QByteArray root = "<root><a x=\"1\">Text</a></root>";
    const std::string extra = "Extra content at end of document.";
    const std::pair<QByteArray, std::string> cases[] = {
        {"*", extra},
        {"\n", "end"},
        {" <!--x-->\n", "end"},
        {"<?pi x?> <b/>", extra},
        {QByteArray(300'000, ' ') + "*", extra},   // beyond the first block the parser is fed
    };
    for (const auto &[behind, ends] : cases) {
        const QByteArray xml = root + behind;
        DocumentXmlInput whole(xml);
        EXPECT_EQ(howItEnds(whole), ends) << behind.left(20).toStdString() << ", whole";
        for (const qsizetype part : {qsizetype(1), qsizetype(7), root.size(), root.size() + 1}) {
            BytesInParts file(xml, part);
            DocumentXmlInput input(file);
            EXPECT_EQ(howItEnds(input), ends) << behind.left(20).toStdString() << ", parts of " << part;
        }
    }
}
