/*
 * Packs a list of "key=value" items into one text and unpacks it again. The typed overloads turn
 * their value into text and pass it to the string overload, which builds the item. encode() joins
 * the items with zero characters and wraps the result in Base64; decode() reverses this, and
 * decodeAttribute() then splits a single item.
 */
#include "richtext/charts/ft_chart_encoding.h"

#include <QByteArray>

namespace {

const QChar separator(u'\0');

} // namespace

void FTChartEncoding::encodeAttribute(ItemList &items, const QString &key, const QString &value)
{
    // A zero character would split the item in two when read back; it is dropped.
    QString safe = value;
    safe.remove(separator);
    items.append(key + u'=' + safe);
}

void FTChartEncoding::encodeAttribute(ItemList &items, const QString &key, int value)
{
    encodeAttribute(items, key, QString::number(value));
}

void FTChartEncoding::encodeAttribute(ItemList &items, const QString &key, double value)
{
    // 17 significant digits are enough to read back exactly the same double.
    encodeAttribute(items, key, QString::number(value, 'g', 17));
}

void FTChartEncoding::encodeAttribute(ItemList &items, const QString &key, bool value)
{
    encodeAttribute(items, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void FTChartEncoding::encodeAttribute(ItemList &items, const QString &key, const QColor &value)
{
    // This form has no alpha part, so transparency is lost.
    encodeAttribute(items, key, value.name(QColor::HexRgb));
}

QString FTChartEncoding::encode(const ItemList &items)
{
    return QString::fromLatin1(items.join(separator).toUtf8().toBase64());
}

FTChartEncoding::ItemList FTChartEncoding::decode(const QString &encoded)
{
    const QByteArray bytes = QByteArray::fromBase64(encoded.toLatin1());
    // Without this, splitting an empty text would return one empty item instead of none.
    if (bytes.isEmpty())
        return {};
    return QString::fromUtf8(bytes).split(separator);
}

void FTChartEncoding::decodeAttribute(const QString &item, QString &key, QString &value)
{
    // Splitting at the first equals sign leaves later ones in the value: "g=ab==" gives the key
    // "g" and the value "ab==".
    const qsizetype equals = item.indexOf(u'=');
    if (equals < 0) {
        key = item;
        value.clear();
        return;
    }
    key = item.left(equals);
    value = item.mid(equals + 1);
}

int FTChartEncoding::toInt(const QString &value)
{
    return static_cast<int>(toDouble(value));
}

double FTChartEncoding::toDouble(const QString &value)
{
    bool ok = false;
    const double number = value.trimmed().toDouble(&ok);
    return ok ? number : 0.0;
}

bool FTChartEncoding::toBool(const QString &value)
{
    const QString text = value.trimmed().toLower();
    return text == QLatin1String("1") || text == QLatin1String("true");
}

QColor FTChartEncoding::toColor(const QString &value)
{
    const QColor color(value.trimmed());
    return color.isValid() ? color : QColor(Qt::black);
}
