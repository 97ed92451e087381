/*
 * The path's extension decides which reader or writer a document goes through. Loading tells the
 * document the size of the source first, then hands the source on to the XML or RTF reader, or
 * decodes all of it as plain text. Each save ends in platform::writeBinaryFile; plain text and
 * HTML are encoded whole before that call. Extensions are compared without regard to case, so
 * loading and the formatted save agree on what counts as XML.
 */
#include "editor/editor_files.h"

#include "editor/gu_string.h"
#include "editor/html_iterator.h"

#include "richtext/control/vezevozad_ezid.h"
#include "richtext/model/ft_document.h"

namespace editorfiles {

namespace {

bool hasXmlExtension(const QString &path)
{
    return GUString::getSuffix(path).compare(QLatin1String("xml"), Qt::CaseInsensitive) == 0;
}

bool hasRtfExtension(const QString &path)
{
    return GUString::getSuffix(path).compare(QLatin1String("rtf"), Qt::CaseInsensitive) == 0;
}

} // namespace

platform::Encoding encodingOf(const QString &popupText)
{
    // The start of the text is enough, so "win" and "Windows" select the same encoding; an empty
    // text matches neither test and gives UTF-8.
    if (popupText.startsWith(QLatin1String("Win"), Qt::CaseInsensitive))
        return platform::Encoding::WindowsLatin1;
    if (popupText.startsWith(QLatin1String("Mac"), Qt::CaseInsensitive))
        return platform::Encoding::MacRoman;
    return platform::Encoding::Utf8;
}

void setContent(VezevozadEzid &control, const QString &path, platform::ByteSource &bytes, platform::Encoding textEncoding)
{
    const QString suffix = GUString::getSuffix(path).toLower();
    // The watch of the reading hears of it from its first step, before any form of the text is made.
    control.getDoc()->readingAt(0, bytes.size());
    if (hasXmlExtension(path)) {
        control.setXML(bytes);
    } else if (hasRtfExtension(path)) {
        control.setRTF(bytes);
    } else {
        // The suffix was lowered above, so "notes.TXT" is decoded with textEncoding, while
        // "notes.log" is read as UTF-8 whatever encoding the caller passed.
        control.readText(platform::allBytes(bytes), suffix == QLatin1String("txt") ? textEncoding : platform::Encoding::Utf8);
    }
}

bool savePlainText(const QString &text, const QString &path, platform::Encoding encoding, bool *everyCharacter)
{
    return platform::writeBinaryFile(path, platform::encodeText(text, encoding, everyCharacter));
}

bool saveRtf(FTDocument &document, const QString &path, platform::WriteFailure *failure)
{
    return platform::writeBinaryFile(path, document.getRTFPieces(), failure);
}

bool saveDocumentXml(FTDocument &document, const QString &path, platform::WriteFailure *failure)
{
    return platform::writeBinaryFile(
        path, [&document](const platform::ByteChunks::Take &take) { return document.writeXml(take); }, failure);
}

bool saveFormatted(FTDocument &document, const QString &path, platform::WriteFailure *failure)
{
    // "a.XML" is written as XML and setContent hands it to setXML again; a name with no extension
    // is written as RTF.
    return hasXmlExtension(path) ? saveDocumentXml(document, path, failure) : saveRtf(document, path, failure);
}

bool saveHtml(RichTextControl &control, const QString &path)
{
    return platform::writeBinaryFile(path, documentHtml(control).toUtf8());
}

} // namespace editorfiles
