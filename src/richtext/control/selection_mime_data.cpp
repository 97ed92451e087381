/*
 * Serves a copied range in three flavours, built lazily from a private copy of the document. Qt
 * calls formats to learn what is on offer and retrieveData for the content, which builds a flavour
 * through make once and keeps it in made_. Data set on the object by other means stays available
 * through the base class.
 */
#include "richtext/control/selection_mime_data.h"

#include "richtext/control/clipboard_text.h"
#include "richtext/model/ft_document.h"

namespace {

const QString kTextType = QStringLiteral("text/plain");

// The flavours made, in the order a paste prefers them.
QStringList selectionFormats()
{
    return {QLatin1String(clipboard_text::kDocumentXmlType), kTextType, QLatin1String(clipboard_text::kRtfType)};
}

} // namespace

// The copy is built on control_, which is declared before copy_ and so is constructed first and
// destroyed last; keep that order.
SelectionMimeData::SelectionMimeData(const FTDocument &document, const FTInsertionOffset &start,
                                     const FTInsertionOffset &end)
    : copy_(document.copyOfRange(control_, start, end))
{
}

SelectionMimeData::~SelectionMimeData() = default;

QStringList SelectionMimeData::formats() const
{
    QStringList all = selectionFormats();
    // Types set directly on this object, such as an image, follow the three made here, without
    // duplicates.
    for (const QString &own : QMimeData::formats()) {
        if (!all.contains(own))
            all << own;
    }
    return all;
}

QByteArray SelectionMimeData::xmlWithFilesAside(PictureDataInXml::FilesAside &aside) const
{
    return copy_->getXMLUtf8(aside);
}

QVariant SelectionMimeData::retrieveData(const QString &mimeType, QMetaType type) const
{
    if (!selectionFormats().contains(mimeType))
        return QMimeData::retrieveData(mimeType, type);
    // Later requests for the same type get the stored value, so the conversion is not repeated.
    auto found = made_.constFind(mimeType);
    if (found == made_.constEnd())
        found = made_.insert(mimeType, make(mimeType));
    return found.value();
}

QVariant SelectionMimeData::make(const QString &mimeType) const
{
    if (mimeType == QLatin1String(clipboard_text::kRtfType))
        return copy_->getRTF();
    if (mimeType == kTextType)
        return clipboard_text::outsideText(copy_->getText());
    // retrieveData passes on just the three known types, so what remains here is the document XML.
    return copy_->getXMLUtf8();
}
