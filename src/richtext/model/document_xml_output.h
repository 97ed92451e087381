#pragma once

#include "platform/byte_chunks.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <functional>

class QXmlStreamWriter;

// Where document XML is written: the device of a QXmlStreamWriter, which hands the XML's UTF-8
// bytes on in blocks as they are written, so that the whole is never held in another form.
// The long values (a picture's Base64, the Base64 of a run's text) go in as they are, not
// through the writer's escaping character by character (seconds for a photo): they hold no
// character that needs it. So does every attribute whose value holds no character the writer
// escapes, without the writer's conversions and device calls for each piece of it. Its writers
// find it as their writer's device.
class DocumentXmlOutput final : public QIODevice {
public:
    using Take = platform::ByteChunks::Take;
    explicit DocumentXmlOutput(Take take);

    // Hands on what is gathered; false once `take` has refused bytes (the writing goes on
    // without handing any more on).
    bool handOnGathered();
    bool refused() const { return refused_; }
    // Hands each run's text (writeText) to `apart` in place of writing it: the value's
    // quotes stand empty (each text begins where the bytes handed on before it end).
    void setTextsApart(std::function<void(const QString &text)> apart) { textsApart_ = std::move(apart); }

    // What `write` writes, gathered in one array; with `dataLeftOut` without the pictures' data.
    static QByteArray written(const std::function<void(QXmlStreamWriter &)> &write, bool dataLeftOut = false);

    // The XML declaration as written for a text.
    static void writeDeclaration(QXmlStreamWriter &writer);
    // The attribute as the writer writes it, into the element it has open.
    static void writeAttribute(QXmlStreamWriter &writer, QLatin1StringView name, const QString &value);
    // The attribute with Base64 bytes as its value.
    static void writeData(QXmlStreamWriter &writer, QLatin1StringView name, const QByteArray &base64);
    // The attribute with the Base64 of the text's UTF-8 as its value.
    static void writeText(QXmlStreamWriter &writer, QLatin1StringView name, const QString &text);

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    static DocumentXmlOutput *of(QXmlStreamWriter &writer);
    void putName(QLatin1StringView name);
    void putValue(QLatin1StringView name, const QByteArray &value);
    bool putPlain(QLatin1StringView name, const QString &value);
    void endValue();

    Take take_;
    QByteArray gathered_;
    bool refused_ = false;
    bool dataLeftOut_ = false;
    std::function<void(const QString &)> textsApart_;
};
