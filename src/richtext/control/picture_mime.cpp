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
    if (!own.format.isEmpty())
        data.setData(QString::fromLatin1("image/" + own.format), own.bytes);
}

platform::EncodedPicture encodedPicture(const QMimeData &data)
{
    for (const char *type : {"image/png", "image/jpeg"}) {
        if (data.hasFormat(QLatin1String(type)))
            return platform::encodedPicture(data.data(QLatin1String(type)));
    }
    return {};
}

} // namespace picture_mime
