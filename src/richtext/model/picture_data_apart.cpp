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

void PictureDataApart::inPieces(const QString &xml, const std::function<void(QStringView)> &xmlPiece,
                                const std::function<void(const QByteArray &)> &text) const
{
    // The marks stand in the XML in the order they were made, each an attribute's whole value.
    qsizetype from = 0;
    for (std::size_t i = 0; i < texts_.size(); ++i) {
        const QString mark = markPrefix_ + QString::number(i + 1) + QLatin1Char('"');
        const qsizetype at = xml.indexOf(mark, from);
        if (at < 0)
            continue;
        xmlPiece(QStringView(xml).mid(from, at - from));
        text(texts_[i]);
        from = at + mark.size() - 1;   // the closing quote is the XML's
    }
    xmlPiece(QStringView(xml).mid(from));
}

QByteArrayList PictureDataApart::utf8(const QString &xml) const
{
    QByteArrayList pieces;
    inPieces(
        xml, [&pieces](QStringView piece) { pieces << piece.toUtf8(); },
        [&pieces](const QByteArray &text) { pieces << text; });
    return pieces;
}

QString PictureDataApart::text(const QString &xml) const
{
    if (texts_.empty())
        return xml;
    QString whole;
    inPieces(
        xml, [&whole](QStringView piece) { whole += piece; },
        [&whole](const QByteArray &text) { whole += QLatin1String(text); });
    return whole;
}
