/*
 * Carries pictures into and out of QMimeData. putPicture fills the data for a copy or drag, while
 * a receiver asks offersPicture first and then encodedPicture for the bytes.
 */
#include "richtext/control/picture_mime.h"

#include "richtext/model/ft_picture.h"

#include <QMimeData>

namespace picture_mime {

void putPicture(QMimeData &data, const FTPicture &picture)
{
    if (!picture.isReadFromFile()) {
        data.setImageData(picture.getOriginalPicture());
        return;
    }
    const FTPicture::Encoding own = picture.encoding();
    // With an empty format there is no type to name, so nothing is put on the data.
    if (!own.format.isEmpty())
        data.setData(QString::fromLatin1("image/" + own.format), own.bytes);
}

namespace {

// Tried in this order, so data holding both types yields its PNG bytes.
constexpr const char *kEncodedTypes[] = {"image/png", "image/jpeg"};

} // namespace

bool offersPicture(const QMimeData &data)
{
    // An image alone is enough here, though encodedPicture may then find no PNG or JPEG bytes.
    if (data.hasImage())
        return true;
    for (const char *type : kEncodedTypes) {
        if (data.hasFormat(QLatin1String(type)))
            return true;
    }
    return false;
}

platform::EncodedPicture encodedPicture(const QMimeData &data)
{
    for (const char *type : kEncodedTypes) {
        if (data.hasFormat(QLatin1String(type)))
            return platform::encodedPicture(data.data(QLatin1String(type)));
    }
    return {};
}

} // namespace picture_mime
