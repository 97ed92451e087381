#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

// The chart data encoding: "key=value" items joined by a zero character, the whole in
// Base64 on one line. A nested object's value is its own encoded item list.
//
// Value forms: whole numbers and real numbers in C locale ("0.25"), truth values "1"/"0",
// colours "#rrggbb". None of them holds "=" or a zero character.
class FTChartEncoding {
public:
    using ItemList = QStringList;

    static void encodeAttribute(ItemList &items, const QString &key, const QString &value);
    static void encodeAttribute(ItemList &items, const QString &key, int value);
    static void encodeAttribute(ItemList &items, const QString &key, double value);
    static void encodeAttribute(ItemList &items, const QString &key, bool value);
    static void encodeAttribute(ItemList &items, const QString &key, const QColor &value);
    // Keeps string literals from choosing the truth-value form.
    static void encodeAttribute(ItemList &items, const QString &key, const char *value)
    {
        encodeAttribute(items, key, QString::fromUtf8(value));
    }

    static QString encode(const ItemList &items);
    // Accepts text without its "=" padding; empty text gives no item.
    static ItemList decode(const QString &encoded);
    // The key is the text before the first "=", the value the rest (empty without "=").
    static void decodeAttribute(const QString &item, QString &key, QString &value);

    // Reading a value back into its kind; text that is no such value gives 0, false or black.
    static int toInt(const QString &value);
    static double toDouble(const QString &value);
    static bool toBool(const QString &value);
    static QColor toColor(const QString &value);
};

// Runs `apply(key, value)` for every item of the encoded text, keys in lower case.
template <typename Apply>
void forEachChartItem(const QString &encoded, Apply apply)
{
    for (const QString &item : FTChartEncoding::decode(encoded)) {
        QString key;
        QString value;
        FTChartEncoding::decodeAttribute(item, key, value);
        apply(key.toLower(), value);
    }
}
