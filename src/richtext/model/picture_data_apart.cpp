#include "richtext/model/picture_data_apart.h"

#include <QUuid>

namespace {

thread_local PictureDataApart *inForce = nullptr;

} // namespace

PictureDataApart::PictureDataApart()
    : markPrefix_(QUuid::createUuid().toString(QUuid::WithoutBraces) + QLatin1Char('#')), previous_(inForce)
{
    inForce = this;
}

PictureDataApart::~PictureDataApart()
{
    inForce = previous_;
}

PictureDataApart *PictureDataApart::current()
{
    return inForce;
}

QString PictureDataApart::mark(const QByteArray &base64)
{
    texts_.push_back(base64);
    return markPrefix_ + QString::number(texts_.size());
}

QByteArrayList PictureDataApart::utf8(const QString &xml) const
{
    QByteArrayList pieces;
    // The marks stand in the XML in the order they were made, each an attribute's whole value.
    qsizetype from = 0;
    for (std::size_t i = 0; i < texts_.size(); ++i) {
        const QString mark = markPrefix_ + QString::number(i + 1) + QLatin1Char('"');
        const qsizetype at = xml.indexOf(mark, from);
        if (at < 0)
            continue;
        pieces << QStringView(xml).mid(from, at - from).toUtf8() << texts_[i];
        from = at + mark.size() - 1;   // the closing quote is the XML's
    }
    pieces << QStringView(xml).mid(from).toUtf8();
    return pieces;
}
