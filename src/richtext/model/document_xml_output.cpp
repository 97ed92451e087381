#include "richtext/model/document_xml_output.h"

#include <QXmlStreamWriter>

namespace {

// The bytes gathered before they are handed on; a value as long goes on as it is.
constexpr qsizetype kOutputBlock = 256 * 1024;

} // namespace

DocumentXmlOutput::DocumentXmlOutput(Take take) : take_(std::move(take))
{
    open(QIODevice::WriteOnly);
}

bool DocumentXmlOutput::handOnGathered()
{
    if (!refused_ && !gathered_.isEmpty())
        refused_ = !take_(gathered_.constData(), gathered_.size());
    gathered_.clear();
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
    return size;
}

DocumentXmlOutput *DocumentXmlOutput::of(QXmlStreamWriter &writer)
{
    return dynamic_cast<DocumentXmlOutput *>(writer.device());
}

void DocumentXmlOutput::putValue(const QString &name, const QByteArray &value)
{
    // Written as the writer writes an attribute (it has written all it was given so far).
    gathered_ += ' ' + name.toUtf8() + "=\"";
    if (value.size() >= kOutputBlock) {
        handOnGathered();
        if (!refused_)
            refused_ = !take_(value.constData(), value.size());
    } else {
        gathered_ += value;
    }
    gathered_ += '"';
    if (gathered_.size() >= kOutputBlock)
        handOnGathered();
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

void DocumentXmlOutput::writeData(QXmlStreamWriter &writer, const QString &name, const QByteArray &base64)
{
    DocumentXmlOutput *output = of(writer);
    if (!output)
        writer.writeAttribute(name, QString::fromLatin1(base64));
    else
        output->putValue(name, output->dataLeftOut_ ? QByteArray() : base64);
}

void DocumentXmlOutput::writeText(QXmlStreamWriter &writer, const QString &name, const QString &text)
{
    DocumentXmlOutput *output = of(writer);
    if (!output) {
        writer.writeAttribute(name, QString::fromLatin1(text.toUtf8().toBase64()));
    } else if (output->textsApart_) {
        output->gathered_ += ' ' + name.toUtf8() + "=\"";
        output->handOnGathered();
        output->textsApart_(text);
        output->gathered_ += '"';
    } else {
        output->putValue(name, text.toUtf8().toBase64());
    }
}
