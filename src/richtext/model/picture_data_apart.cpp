#include "richtext/model/picture_data_apart.h"

#include <QUuid>

namespace {

thread_local PictureDataSetAside *readingInForce = nullptr;

bool isXmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

QByteArrayList PictureDataApart::utf8(const QString &xml) const
{
    QByteArrayList pieces;
    const QStringView rest = cut(xml, [&pieces](QStringView before, const QByteArray &base64) { pieces << before.toUtf8() << base64; });
    pieces << rest.toUtf8();
    return pieces;
}

PictureDataSetAside::PictureDataSetAside(const QByteArray &utf8)
    : markPrefix_(QUuid::createUuid().toString(QUuid::WithoutBraces) + QLatin1Char('#')), utf8_(utf8), previous_(readingInForce)
{
    readingInForce = this;
    // Comments and character data sections may hold what looks like an element: a text with
    // them is read as it stands.
    static const QByteArray element = QByteArrayLiteral("<FTPicture");
    if (utf8.contains("<!")) {
        xml_ = QString::fromUtf8(utf8);
        return;
    }
    QByteArray rest;
    qsizetype from = 0;
    for (qsizetype at = utf8.indexOf(element); at >= 0; at = utf8.indexOf(element, at + element.size())) {
        qsizetype start = 0;
        qsizetype end = 0;
        if (!findDataValue(utf8, at + element.size(), start, end))
            continue;
        texts_.emplace_back(start, end - start);
        rest += QByteArrayView(utf8).sliced(from, start - from);
        rest += (markPrefix_ + QString::number(texts_.size())).toLatin1();
        from = end;
    }
    rest += QByteArrayView(utf8).sliced(from);
    xml_ = QString::fromUtf8(rest);
}

PictureDataSetAside::~PictureDataSetAside()
{
    readingInForce = previous_;
}

bool PictureDataSetAside::findDataValue(const QByteArray &utf8, qsizetype from, qsizetype &start, qsizetype &end)
{
    const qsizetype size = utf8.size();
    qsizetype i = from;
    if (i >= size || !isXmlSpace(utf8[i]))
        return false;   // another element's name that begins alike
    while (i < size) {
        while (i < size && isXmlSpace(utf8[i]))
            ++i;
        const qsizetype nameStart = i;
        while (i < size && !isXmlSpace(utf8[i]) && utf8[i] != '=' && utf8[i] != '>' && utf8[i] != '/')
            ++i;
        const QByteArrayView name = QByteArrayView(utf8).sliced(nameStart, i - nameStart);
        while (i < size && isXmlSpace(utf8[i]))
            ++i;
        if (name.isEmpty() || i >= size || utf8[i] != '=')
            return false;
        ++i;
        while (i < size && isXmlSpace(utf8[i]))
            ++i;
        if (i >= size || (utf8[i] != '"' && utf8[i] != '\''))
            return false;
        const qsizetype valueEnd = utf8.indexOf(utf8[i], i + 1);
        if (valueEnd < 0)
            return false;
        // Base64 holds no reference: a value with one is left to the parser.
        if (name == "e" && QByteArrayView(utf8).sliced(i + 1, valueEnd - i - 1).indexOf('&') < 0) {
            start = i + 1;
            end = valueEnd;
            return true;
        }
        i = valueEnd + 1;
    }
    return false;
}

QByteArray PictureDataSetAside::pictureBytes(const QString &value)
{
    const PictureDataSetAside *apart = readingInForce;
    if (apart && value.startsWith(apart->markPrefix_)) {
        bool number = false;
        const qsizetype n = QStringView(value).mid(apart->markPrefix_.size()).toLongLong(&number);
        if (number && n >= 1 && n <= qsizetype(apart->texts_.size())) {
            const auto [start, length] = apart->texts_[std::size_t(n - 1)];
            return QByteArray::fromBase64(QByteArray::fromRawData(apart->utf8_.constData() + start, length));
        }
    }
    return QByteArray::fromBase64(value.toLatin1());
}
