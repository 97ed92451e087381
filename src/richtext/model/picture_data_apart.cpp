/*
 * Both methods have cut() hand over the XML before each mark with that mark's Base64 text, then
 * add the rest it returns, so without a mark utf8() gives a single piece.
 */
#include "richtext/model/picture_data_apart.h"

QByteArrayList PictureDataApart::utf8(const QString &xml) const
{
    QByteArrayList pieces;
    const QStringView rest = cut(xml, [&pieces](QStringView before, const QByteArray &base64) { pieces << before.toUtf8() << base64; });
    pieces << rest.toUtf8();
    return pieces;
}

QString PictureDataApart::text(const QString &xml) const
{
    if (!holdsTexts())
        return xml;
    QString whole;
    const QStringView rest = cut(xml, [&whole](QStringView before, const QByteArray &base64) {
        whole += before;
        whole += QLatin1String(base64);
    });
    whole += rest;
    return whole;
}
