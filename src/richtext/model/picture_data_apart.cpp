#include "richtext/model/picture_data_apart.h"

QByteArrayList PictureDataApart::utf8(const QString &xml) const
{
    QByteArrayList pieces;
    const QStringView rest = cut(xml, [&pieces](QStringView before, const QByteArray &base64) { pieces << before.toUtf8() << base64; });
    pieces << rest.toUtf8();
    return pieces;
}
