/*
 * Works as the write-only device beneath a QXmlStreamWriter: bytes gather in a block and go to the
 * receiver in order once the block is full. The static writing methods look up this device behind
 * the writer and put attributes straight into the gathered bytes, or use the writer's own calls
 * when it has another device. After the receiver has refused once, it is not called again. Whoever
 * drives the writer has to hand on the last, partly filled block at the end.
 */
#include "richtext/model/document_xml_output.h"

#include "platform/base64.h"

#include <QXmlStreamWriter>

namespace {

// The bytes gathered before they are handed on; a value as long goes on as it is.
constexpr qsizetype kOutputBlock = 256 * 1024;

// What a value may hold to go in as it is: the characters the writer neither escapes nor
// refuses, no half of a pair among them.
bool isPlain(char16_t c)
{
    // Tab and line breaks lie below 0x20, so a value holding one goes through the writer, which
    // escapes it.
    if (c < 0x80)
        return c >= 0x20 && c != u'<' && c != u'>' && c != u'&' && c != u'"';
    return (c < 0xD800 || c > 0xDFFF) && c < 0xFFFE;
}

} // namespace

DocumentXmlOutput::DocumentXmlOutput(Take take) : take_(std::move(take))
{
    open(QIODevice::WriteOnly);
}

bool DocumentXmlOutput::handOnGathered()
{
    // After a refusal the bytes are still dropped below, so the rest of the writing does not pile
    // up in memory.
    if (!refused_ && !gathered_.isEmpty())
        refused_ = !take_(gathered_.constData(), gathered_.size());
    // The block's room serves the next one; a long value's is given back.
    if (gathered_.capacity() > 2 * kOutputBlock)
        gathered_.clear();
    else
        gathered_.resize(0);
    return !refused_;
}

qint64 DocumentXmlOutput::readData(char *data, qint64 maxSize)
{
    (void)data;
    (void)maxSize;
    return -1;
}

qint64 DocumentXmlOutput::writeData(const char *data, qint64 size)
{
    gathered_.append(data, size);
    if (gathered_.size() >= kOutputBlock)
        handOnGathered();
    // The full size is reported even after a refusal, so the writer sees no device error; refused_
    // alone keeps it.
    return size;
}

DocumentXmlOutput *DocumentXmlOutput::of(QXmlStreamWriter &writer)
{
    return dynamic_cast<DocumentXmlOutput *>(writer.device());
}

// Written as the writer writes an attribute (it has written all it was given so far).
void DocumentXmlOutput::putName(QLatin1StringView name)
{
    // Correct only while the writer's start tag is still open: the writer holds back the closing
    // bracket until content or the next tag comes.
    gathered_ += ' ';
    gathered_ += QByteArrayView(name.data(), name.size());
    gathered_ += "=\"";
}

void DocumentXmlOutput::endValue()
{
    gathered_ += '"';
    if (gathered_.size() >= kOutputBlock)
        handOnGathered();
}

void DocumentXmlOutput::putValue(QLatin1StringView name, const QByteArray &value)
{
    putName(name);
    if (value.size() >= kOutputBlock) {
        // What was gathered, the attribute's name and opening quote included, must go out before
        // the long value, which is then handed on without being copied.
        handOnGathered();
        if (!refused_)
            refused_ = !take_(value.constData(), value.size());
    } else {
        gathered_ += value;
    }
    endValue();
}

bool DocumentXmlOutput::putPlain(QLatin1StringView name, const QString &value)
{
    bool ascii = true;
    for (const QChar c : value) {
        // Nothing has been put out yet at this point, so the caller can still give the whole
        // attribute to the writer.
        if (!isPlain(c.unicode()))
            return false;
        ascii = ascii && c.unicode() < 0x80;
    }
    if (!ascii) {
        putValue(name, value.toUtf8());
        return true;
    }
    // Each ASCII character is one byte in UTF-8, so the room needed is known and no converted copy
    // is made.
    putName(name);
    const qsizetype from = gathered_.size();
    gathered_.resize(from + value.size());
    char *out = gathered_.data() + from;
    for (const QChar c : value)
        *out++ = char(c.unicode());
    endValue();
    return true;
}

QByteArray DocumentXmlOutput::written(const std::function<void(QXmlStreamWriter &)> &write, bool dataLeftOut)
{
    QByteArray utf8;
    DocumentXmlOutput output([&utf8](const char *data, qsizetype size) {
        utf8.append(data, size);
        return true;
    });
    output.dataLeftOut_ = dataLeftOut;
    QXmlStreamWriter writer(&output);
    write(writer);
    output.handOnGathered();
    return utf8;
}

void DocumentXmlOutput::writeDeclaration(QXmlStreamWriter &writer)
{
    if (DocumentXmlOutput *output = of(writer))
        output->gathered_ += "<?xml version=\"1.0\"?>";
    else
        writer.writeStartDocument();
}

void DocumentXmlOutput::writeAttribute(QXmlStreamWriter &writer, QLatin1StringView name, const QString &value)
{
    DocumentXmlOutput *output = of(writer);
    if (!output || !output->putPlain(name, value))
        writer.writeAttribute(name, value);
}

void DocumentXmlOutput::writeData(QXmlStreamWriter &writer, QLatin1StringView name, const QByteArray &base64)
{
    DocumentXmlOutput *output = of(writer);
    // Data left out still leaves its attribute in place, with an empty value.
    if (!output)
        writer.writeAttribute(name, QString::fromLatin1(base64));
    else
        output->putValue(name, output->dataLeftOut_ ? QByteArray() : base64);
}

void DocumentXmlOutput::writeText(QXmlStreamWriter &writer, QLatin1StringView name, const QString &text)
{
    DocumentXmlOutput *output = of(writer);
    if (!output) {
        writer.writeAttribute(name, QString::fromLatin1(text.toUtf8().toBase64()));
    } else if (output->textsApart_) {
        output->putName(name);
        // The opening quote has to reach the receiver before the text is passed on separately; the
        // closing quote starts the next block.
        output->handOnGathered();
        output->textsApart_(text);
        output->gathered_ += '"';
    } else {
        const QByteArray utf8 = text.toUtf8();
        // Base64 makes four characters of every three bytes begun: 196606 bytes give 65536 groups,
        // or 262144 characters, just the block size, and go on as a value of their own.
        if ((utf8.size() + 2) / 3 * 4 >= kOutputBlock) {
            output->putValue(name, utf8.toBase64());
        } else {
            output->putName(name);
            platform::appendBase64(output->gathered_, utf8);
            output->endValue();
        }
    }
}
