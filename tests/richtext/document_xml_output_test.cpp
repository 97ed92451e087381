// An attribute written straight into the document XML's output is, byte for byte, what the
// writer itself would write for it, whatever its value holds.

#include "richtext/model/document_xml_output.h"

#include <QXmlStreamWriter>
#include <gtest/gtest.h>

namespace {

// The element "e" with the attribute "v", written by the output or by the writer alone.
QByteArray elementWith(const QString &value, bool straight)
{
    return DocumentXmlOutput::written([&](QXmlStreamWriter &writer) {
        writer.writeStartElement(QStringLiteral("p"));
        writer.writeStartElement(QStringLiteral("e"));
        writer.writeAttribute(QStringLiteral("a"), QStringLiteral("1"));
        if (straight)
            DocumentXmlOutput::writeAttribute(writer, QLatin1String("v"), value);
        else
            writer.writeAttribute(QStringLiteral("v"), value);
        writer.writeAttribute(QStringLiteral("z"), QStringLiteral("2"));
        writer.writeEndElement();
        writer.writeEndElement();
    });
}

TEST(DocumentXmlOutput, AnAttributeIsWrittenAsTheWriterWritesIt)
{
    const QString values[] = {
        QString(),
        QStringLiteral("Arial"),
        QStringLiteral("1:1 1:3.47222222222222"),
        QStringLiteral("Überschrift 1"),
        QStringLiteral("Ar&ial<\"x>'"),
        QStringLiteral("Zeile\tund\nZeile\r"),
        QStringLiteral("€ und 😀"),
        QString(QChar(0xD83D)) + QStringLiteral("halb"),
        QStringLiteral("halb") + QChar(0xDE00),
    };
    for (const QString &value : values)
        EXPECT_EQ(elementWith(value, true), elementWith(value, false)) << value.toStdString();
    // Each character of the basic plane between two letters.
    for (int code = 0; code <= 0xFFFF; ++code) {
        const QString value = QStringLiteral("a") + QChar(char16_t(code)) + QStringLiteral("b");
        ASSERT_EQ(elementWith(value, true), elementWith(value, false)) << code;
    }
}

} // namespace
