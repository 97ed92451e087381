#include "editor/editor_files.h"

#include "editor/gu_string.h"
#include "editor/html_iterator.h"

#include "richtext/control/vezevozad_ezid.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_paragraph_style.h"
#include "richtext/model/ft_style_run.h"

#include <algorithm>
#include <memory>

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
        control.readText(platform::allBytes(bytes), suffix == QLatin1String("txt") ? textEncoding : platform::Encoding::Utf8);
    }
}

bool savePlainText(FTDocument &document, const QString &path, platform::Encoding encoding)
{
    return platform::writeBinaryFile(path, platform::encodeText(document.getText(), encoding));
}

bool plainTextHoldsAll(RichTextControl &control)
{
    const FTDocument &document = *control.getDoc();
    const FTParagraphStyle *style = document.getDefaultParagraphStyle();
    // A paragraph as reading a line of plain text makes it; its lone run in the characters the
    // reading gives the line's text.
    const auto read = std::make_shared<FTParagraph>(&control, -1, style ? style->getId() : 0);
    const ParagraphAttributes readFormat = read->getParagraphAttributes();
    const FTStyleRun &readRun = *asStyleRun(*read->getItem(0));
    const auto plainItem = [&readRun](const FTObject &item) {
        switch (item.kind()) {
        case ItemKind::run:
            return asStyleRun(item)->isSameStyle(readRun);
        case ItemKind::tab:
            return !item.hasLines() && !item.useBackgroundColor();
        case ItemKind::marker:
            return true;   // a bookmark of the editing, in no file
        default:
            return false;
        }
    };
    FTParagraph::ObjectList copy;
    for (int i = 0; i < document.getParagraphCount(); ++i) {
        const FTParagraph &paragraph = *document.getParagraph(i);
        if (!(paragraph.getParagraphAttributes() == readFormat) || !paragraph.ownTabStops().empty())
            return false;
        const FTParagraph::ObjectList &items = paragraph.itemsAsWritten(copy);
        if (!std::all_of(items.begin(), items.end(), [&](const auto &item) { return plainItem(*item); }))
            return false;
    }
    return true;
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
    return hasXmlExtension(path) ? saveDocumentXml(document, path, failure) : saveRtf(document, path, failure);
}

bool saveHtml(RichTextControl &control, const QString &path)
{
    return platform::writeBinaryFile(path, documentHtml(control).toUtf8());
}

} // namespace editorfiles
