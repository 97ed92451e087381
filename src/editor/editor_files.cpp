#include "editor/editor_files.h"

#include "editor/gu_string.h"
#include "editor/html_iterator.h"

#include "richtext/model/ft_document.h"

namespace editorfiles {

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
        if (suffix == QLatin1String("xml"))
            document.setXML(QString::fromUtf8(*bytes));
        else if (suffix == QLatin1String("rtf"))
            document.setRTF(*bytes);
        else if (suffix == QLatin1String("txt"))
            document.setText(platform::decodeText(*bytes, textEncoding));
        else
            document.setText(QString::fromUtf8(*bytes));
    } catch (const std::exception &) {
        return false;
    }
    return true;
}

bool savePlainText(FTDocument &document, const QString &path, platform::Encoding encoding)
{
    return platform::writeBinaryFile(path, platform::encodeText(document.getText(), encoding));
}

bool saveRtf(FTDocument &document, const QString &path)
{
    return platform::writeBinaryFile(path, document.getRTF().toUtf8());
}

bool saveHtml(RichTextControl &control, const QString &path)
{
    return platform::writeBinaryFile(path, documentHtml(control).toUtf8());
}

void convertToPlainText(FTDocument &document)
{
    document.setText(document.getText());
}

} // namespace editorfiles
