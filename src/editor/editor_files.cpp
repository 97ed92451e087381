#include "editor/editor_files.h"

#include "editor/gu_string.h"
#include "editor/html_iterator.h"

#include "richtext/model/ft_document.h"
#include "richtext/rtf/document_rtf.h"
#include "richtext/rtf/document_xml.h"

namespace editorfiles {

namespace {

// The one place the editor takes a document's XML from.
QString documentXml(FTDocument &document)
{
    return getXML(document);
}

bool hasXmlExtension(const QString &path)
{
    return GUString::getSuffix(path).compare(QLatin1String("xml"), Qt::CaseInsensitive) == 0;
}

} // namespace

platform::Encoding encodingOf(const QString &popupText)
{
    if (popupText.startsWith(QLatin1String("Win"), Qt::CaseInsensitive))
        return platform::Encoding::WindowsLatin1;
    if (popupText.startsWith(QLatin1String("Mac"), Qt::CaseInsensitive))
        return platform::Encoding::MacRoman;
    return platform::Encoding::Utf8;
}

bool loadFile(FTDocument &document, const QString &path, platform::Encoding textEncoding)
{
    const std::optional<QByteArray> bytes = platform::readBinaryFile(path);
    if (!bytes)
        return false;
    const QString suffix = GUString::getSuffix(path).toLower();
    try {
        document.deleteAll();
        if (hasXmlExtension(path))
            setXML(document, QString::fromUtf8(*bytes));
        else if (suffix == QLatin1String("rtf"))
            setRTF(document, *bytes);
        else if (suffix == QLatin1String("txt"))
            setText(document, platform::decodeText(*bytes, textEncoding));
        else
            setText(document, QString::fromUtf8(*bytes));
    } catch (const std::exception &) {
        return false;
    }
    return true;
}

bool savePlainText(FTDocument &document, const QString &path, platform::Encoding encoding)
{
    return platform::writeBinaryFile(path, platform::encodeText(getText(document), encoding));
}

bool saveRtf(FTDocument &document, const QString &path)
{
    return platform::writeBinaryFile(path, getRTF(document).toUtf8());
}

bool saveDocumentXml(FTDocument &document, const QString &path)
{
    return platform::writeBinaryFile(path, documentXml(document).toUtf8());
}

bool saveFormatted(FTDocument &document, const QString &path)
{
    return hasXmlExtension(path) ? saveDocumentXml(document, path) : saveRtf(document, path);
}

bool saveHtml(RichTextControl &control, const QString &path)
{
    return platform::writeBinaryFile(path, documentHtml(control).toUtf8());
}

void convertToPlainText(FTDocument &document)
{
    setText(document, getText(document));
}

} // namespace editorfiles
