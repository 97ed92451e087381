// Paragraphs of document XML in the plain form the program writes are read from the bytes past
// the parser; read so, a text is the text the parser reads, and XML of any other form is left to
// the parser, which reads it or tells what is wrong with it.

#include "richtext/model/plain_paragraph_xml.h"

#include "read_document.h"
#include "support/bytes_in_parts.h"

#include "richtext/model/ft_paragraph.h"

#include <QStringDecoder>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using PlainForm = PlainParagraphXml::Form;

const QByteArray kPlainRun = R"(<FTStyleRun f="Arial" s="11" os="11" te="true" t="YQ=="/>)";
const QByteArray kPlainParagraph = R"(<FTParagraph ls="1" a="1" ps="">)" + kPlainRun + "</FTParagraph>";

TEST(PlainParagraphXml, ReadsTheFormTheProgramWritesAndLeavesEveryOtherToTheParser)
{
    const struct {
        QByteArray xml;
        PlainForm form;
    } cases[] = {
        {kPlainParagraph, PlainForm::Plain},
        {R"(<FTParagraph a='1'  ls = "2" ></FTParagraph >)", PlainForm::Plain},
        {"<FTParagraph/>", PlainForm::Plain},
        {R"(<FTParagraph><FTStyleRun t="a>b"/><FTStyleRun b="true" t=""/></FTParagraph>)", PlainForm::Plain},
        // Values a parser changes or refuses: references, blanks it turns into spaces, bytes
        // beyond ASCII, '<'.
        {R"(<FTParagraph ps="&amp;"></FTParagraph>)", PlainForm::Other},
        {"<FTParagraph ps=\"a\tb\"></FTParagraph>", PlainForm::Other},
        {"<FTParagraph ps=\"\xc3\xa4\"></FTParagraph>", PlainForm::Other},
        {R"(<FTParagraph ps="<"></FTParagraph>)", PlainForm::Other},
        // Markup the parser refuses or reads otherwise.
        {R"(<FTParagraph a="1" a="2"></FTParagraph>)", PlainForm::Other},
        {R"(<FTParagraph a="1"b="2"></FTParagraph>)", PlainForm::Other},
        {R"(<FTParagraph a=1></FTParagraph>)", PlainForm::Other},
        {R"(<FTParagraph xmlns="urn:x"></FTParagraph>)", PlainForm::Other},
        {R"(<FTParagraph p:a="1"></FTParagraph>)", PlainForm::Other},
        {R"(<FTParagraph></FTParagraphs>)", PlainForm::Other},
        {R"(<FTParagraphs></FTParagraphs>)", PlainForm::Other},
        {R"(<FTParagraph><FTStyleRuns/></FTParagraph>)", PlainForm::Other},
        {R"(<FTParagraph><FTStyleRun></FTStyleRun></FTParagraph>)", PlainForm::Other},
        {R"(<FTParagraph><FTTab/></FTParagraph>)", PlainForm::Other},
        {R"(<FTParagraph> <FTStyleRun/></FTParagraph>)", PlainForm::Other},
        {R"(<FTParagraph><!-- --></FTParagraph>)", PlainForm::Other},
        {R"(<ftparagraph></ftparagraph>)", PlainForm::Other},
        // Cut off by the end of the bytes.
        {"<FTPara", PlainForm::CutOff},
        {kPlainParagraph.first(kPlainParagraph.size() - 1), PlainForm::CutOff},
        {R"(<FTParagraph ps="ab)", PlainForm::CutOff},
        {"", PlainForm::CutOff},
    };
    PlainParagraphXml plain;
    for (const auto &c : cases) {
        EXPECT_EQ(plain.read(c.xml), c.form) << c.xml.toStdString();
        if (c.form == PlainForm::Plain) {
            EXPECT_EQ(plain.size(), c.xml.size()) << c.xml.toStdString();
        }
    }
    ASSERT_EQ(plain.read(kPlainParagraph), PlainForm::Plain);
    EXPECT_EQ(plain.size(), kPlainParagraph.size());
    ASSERT_EQ(plain.paragraph().size(), 3u);
    EXPECT_EQ(plain.paragraph()[2].name, "ps");
    ASSERT_EQ(plain.runCount(), 1u);
    ASSERT_EQ(plain.run(0).size(), 5u);
    EXPECT_EQ(plain.run(0)[4].value, "YQ==");
    // An element longer than the longest read so is the parser's.
    const QByteArray longRun = "<FTParagraph><FTStyleRun t=\"" + QByteArray(PlainParagraphXml::kLongest, 'a') + "\"/></FTParagraph>";
    EXPECT_EQ(plain.read(longRun), PlainForm::Other);
    EXPECT_EQ(plain.read(longRun.first(PlainParagraphXml::kLongest - 10)), PlainForm::CutOff);
}

QByteArray documentWithParagraphs(const QByteArray &paragraphs, const QByteArray &prolog = R"(<?xml version="1.0"?>)")
{
    return prolog + R"(<root><Paragraphs>)" + paragraphs + "</Paragraphs></root>";
}

// The text the bytes read into (its XML written back), or "refused" and why when they are refused.
QString textReadFrom(platform::ByteSource &xml)
{
    RichTextControl control;
    FTDocument document(&control, QColor(255, 255, 255));
    control.setDoc(&document);
    try {
        document.setXML(xml);
    } catch (const DocumentXmlError &error) {
        return QStringLiteral("refused: ") + QString::fromStdString(error.what());
    }
    return document.getXML();
}

QString textReadFrom(const QString &xml)
{
    try {
        return ReadDocument(xml, ReadDocument::FromXml{})->getXML();
    } catch (const DocumentXmlError &) {
        return QStringLiteral("refused");
    }
}

TEST(PlainParagraphXml, TheTextReadFromTheBytesIsTheOneTheParserReadsWhereverTheirPartsEnd)
{
    const QByteArray pictureRun = R"(<FTPicture w="10" h="10"/>)";
    const QByteArray documents[] = {
        documentWithParagraphs(kPlainParagraph.repeated(3)),
        documentWithParagraphs(R"(<FTParagraph a="2" lm="12.5" bc="10 20 30" pb="true" ts="1:2.5 0:4"><FTStyleRun b="true" i="true" f="Courier" s="14" cs="3" te="true" t="aGFsbG8="/><FTStyleRun tc="255 0 0" u="true" t="plain"/></FTParagraph>)"),
        // Plain paragraphs beside others of every kind, blanks and comments between them.
        documentWithParagraphs(kPlainParagraph + "\n  " + kPlainParagraph + "<!-- " + kPlainParagraph + " -->" + kPlainParagraph + R"(<FTParagraph><FTTab/></FTParagraph>)" + kPlainParagraph),
        documentWithParagraphs(kPlainParagraph + "<FTParagraph>" + pictureRun + "</FTParagraph>" + kPlainParagraph + "<ftparagraph a='2'><ftstylerun t='b'/></ftparagraph>" + kPlainParagraph),
        documentWithParagraphs(kPlainParagraph + "<![CDATA[" + kPlainParagraph + "]]>" + kPlainParagraph),
        documentWithParagraphs(kPlainParagraph + R"(<FTParagraph a="1" a="2"></FTParagraph>)" + kPlainParagraph),
        documentWithParagraphs(kPlainParagraph + R"(<FTParagraph a="1"b="2"></FTParagraph>)" + kPlainParagraph),
        documentWithParagraphs(kPlainParagraph + "<FTParagraph><FTStyleRun t=\"x\"/>" + kPlainParagraph),
        documentWithParagraphs(kPlainParagraph + "<FTParagraph ps=\"\xff\"></FTParagraph>" + kPlainParagraph),
        documentWithParagraphs(kPlainParagraph.left(40)),
        documentWithParagraphs(kPlainParagraph).replace("</Paragraphs>", "</Paragraphra"),
        // A declared type may give the paragraphs attributes they do not write.
        documentWithParagraphs(kPlainParagraph + kPlainParagraph, R"(<?xml version="1.0"?><!DOCTYPE root [<!ATTLIST FTStyleRun b CDATA "true">]>)"),
        // Another encoding, and a namespace around the paragraphs.
        documentWithParagraphs(kPlainParagraph + "<FTParagraph ps=\"\xe4\"></FTParagraph>" + kPlainParagraph, R"(<?xml version="1.0" encoding="ISO-8859-1"?>)"),
        R"(<root xmlns="urn:text"><Paragraphs>)" + kPlainParagraph + kPlainParagraph + "</Paragraphs></root>",
    };
    for (const QByteArray &xml : documents) {
        // The parser alone reads the text given as text (bytes that are no UTF-8 are refused);
        // it is read as the program reads a file, as bytes in parts, from one byte at a time to
        // all at once.
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8.decode(xml);
        const QString parsed = utf8.hasError() ? QStringLiteral("refused") : textReadFrom(text);
        BytesInParts allAtOnce(xml);
        const QString whole = textReadFrom(allAtOnce);
        EXPECT_EQ(whole.startsWith(QLatin1String("refused")) ? QStringLiteral("refused") : whole,
                  xml.contains("ISO-8859-1") ? textReadFrom(QString::fromLatin1(xml)) : parsed)
            << xml.toStdString();
        // Refused, it is refused for the same reason at the same place.
        for (const qsizetype part : {qsizetype(1), qsizetype(7), qsizetype(64)}) {
            BytesInParts bytes(xml, part);
            EXPECT_EQ(textReadFrom(bytes), whole) << "in parts of " << part << ": " << xml.toStdString();
        }
    }
}

} // namespace
