/*
 * Checks the text form in which charts and their parts store properties, and the label built on
 * it. Items of the form key=value are collected in a list, joined by zero bytes and turned into
 * Base64; decode() gives the list back and decodeAttribute() splits an item into key and value.
 * The label tests use this form for cloning and reading, and count measurements to show when kept
 * text sizes are used again.
 */
#include "richtext/charts/ft_chart_encoding.h"
#include "richtext/charts/ft_chart_label.h"

#include <gtest/gtest.h>

TEST(ChartEncoding, OneItemHasNoSeparatorAndAnEmptyListIsEmptyText)
{
    FTChartEncoding::ItemList items;
    EXPECT_EQ(FTChartEncoding::encode(items), QString());
    FTChartEncoding::encodeAttribute(items, QStringLiteral("t"), QStringLiteral("abc"));
    EXPECT_EQ(FTChartEncoding::encode(items), QString::fromLatin1(QByteArray("t=abc").toBase64()));
    EXPECT_TRUE(FTChartEncoding::decode(QString()).isEmpty());
}

TEST(ChartEncoding, ItemsAreJoinedByZeroAndReadBackWithOrWithoutPadding)
{
    FTChartEncoding::ItemList items;
    FTChartEncoding::encodeAttribute(items, QStringLiteral("a"), 42);
    FTChartEncoding::encodeAttribute(items, QStringLiteral("b"), 0.25);
    FTChartEncoding::encodeAttribute(items, QStringLiteral("c"), true);
    FTChartEncoding::encodeAttribute(items, QStringLiteral("d"), QColor(1, 2, 3));
    const QString encoded = FTChartEncoding::encode(items);
    // The length is given because the zero bytes would otherwise end the text early: 4 + 6 + 3 + 9
    // characters and three separators make 25.
    EXPECT_EQ(QByteArray::fromBase64(encoded.toLatin1()), QByteArray("a=42\0b=0.25\0c=1\0d=#010203", 25));
    QString unpadded = encoded;
    // 25 bytes leave one over after groups of three, so the Base64 text ends with two equals signs
    // to take off.
    while (unpadded.endsWith(u'='))
        unpadded.chop(1);
    for (const QString &text : {encoded, unpadded})
        EXPECT_EQ(FTChartEncoding::decode(text), items);
}

TEST(ChartEncoding, ValueKeepsEveryEqualsSignAndItemWithoutEqualsIsAKey)
{
    QString key;
    QString value;
    // Only the first equals sign separates, so a label text may contain more of them.
    FTChartEncoding::decodeAttribute(QStringLiteral("l=x=1"), key, value);
    EXPECT_EQ(key, QStringLiteral("l"));
    EXPECT_EQ(value, QStringLiteral("x=1"));
    FTChartEncoding::decodeAttribute(QStringLiteral("lonely"), key, value);
    EXPECT_EQ(key, QStringLiteral("lonely"));
    EXPECT_TRUE(value.isEmpty());
}

TEST(ChartEncoding, ValueWithZeroCharacterStaysOneItem)
{
    FTChartEncoding::ItemList items;
    // A zero character inside a value would look like the separator and split the item in two, so
    // encoding drops it and "ab" remains.
    FTChartEncoding::encodeAttribute(items, QStringLiteral("l"), QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b"));
    FTChartEncoding::encodeAttribute(items, QStringLiteral("ts"), 9);
    const auto decoded = FTChartEncoding::decode(FTChartEncoding::encode(items));
    ASSERT_EQ(decoded.size(), 2);
    EXPECT_EQ(decoded[0], QStringLiteral("l=ab"));
}

TEST(ChartEncoding, ValueFormsReadBackToTheSameValue)
{
    // The comparison is exact: a number such as 1.0 / 3.0 needs enough digits in its text to give
    // the same double again.
    for (double number : {0.0, 1.0, 0.1, 1.0 / 3.0, -2.5e-7, 123456.789}) {
        FTChartEncoding::ItemList items;
        FTChartEncoding::encodeAttribute(items, QStringLiteral("v"), number);
        QString key;
        QString value;
        FTChartEncoding::decodeAttribute(items[0], key, value);
        EXPECT_EQ(FTChartEncoding::toDouble(value), number);
    }
    EXPECT_EQ(FTChartEncoding::toColor(QStringLiteral("#ff8000")), QColor(255, 128, 0));
    EXPECT_FALSE(FTChartEncoding::toBool(QStringLiteral("0")));
    // Unreadable text counts as 0 and raises no error.
    EXPECT_EQ(FTChartEncoding::toInt(QStringLiteral("no number")), 0);
}

TEST(ChartLabel, CloneKeepsAllSixPropertiesAndIsIndependent)
{
    FTChartLabel label(QStringLiteral("x=1"));
    label.bold = true;
    label.labelColor = QColor(255, 0, 0);
    label.setTextFont(QStringLiteral("Courier New"));
    label.setTextSize(14);
    auto copy = label.clone();
    EXPECT_TRUE(copy->bold);
    // Only bold was set, so this shows that the two flags are not mixed up.
    EXPECT_FALSE(copy->italic);
    EXPECT_EQ(copy->label(), QStringLiteral("x=1"));
    EXPECT_EQ(copy->labelColor, QColor(255, 0, 0));
    EXPECT_EQ(copy->textFont(), QStringLiteral("Courier New"));
    EXPECT_EQ(copy->textSize(), 14);
    copy->setLabel(QStringLiteral("other"));
    EXPECT_EQ(label.label(), QStringLiteral("x=1"));
}

TEST(ChartLabel, DataWithOnlyTheTextKeepsDefaultsAndKeysIgnoreCase)
{
    FTChartEncoding::ItemList items;
    FTChartEncoding::encodeAttribute(items, QStringLiteral("L"), QStringLiteral("Titel"));
    // An unknown key is passed over and does not disturb the rest.
    FTChartEncoding::encodeAttribute(items, QStringLiteral("zz"), QStringLiteral("unknown"));
    FTChartLabel label;
    label.decodeData(FTChartEncoding::encode(items));
    EXPECT_EQ(label.label(), QStringLiteral("Titel"));
    EXPECT_EQ(label.textFont(), QStringLiteral("Arial"));
    EXPECT_EQ(label.textSize(), 12);
    EXPECT_EQ(label.labelColor, QColor(Qt::black));
    EXPECT_FALSE(label.bold);
}

TEST(ChartLabel, MeasuresAreCachedForTheLastScale)
{
    FTChartLabel label(QStringLiteral("Wert"));
    label.getAscent(1.0);
    label.getAscent(1.0);
    EXPECT_EQ(label.measureCount(), 1);
    // Only one scale is remembered: 2.0 pushes out 1.0, so the return to 1.0 measures again, which
    // makes three.
    label.getAscent(2.0);
    label.getAscent(1.0);
    EXPECT_EQ(label.measureCount(), 3);
    label.getHeight(1.0);
    const int before = label.measureCount();
    // A new text size makes the kept height invalid even though the scale is the same.
    label.setTextSize(20);
    label.getHeight(1.0);
    EXPECT_EQ(label.measureCount(), before + 1);
    EXPECT_EQ(label.getDescent(1.0), label.getHeight(1.0) - label.getAscent(1.0));
    label.getStringWidth(1.0);
    const int widthMeasured = label.measureCount();
    // The width depends on the text, so a new label must be measured afresh.
    label.setLabel(QStringLiteral("Anderer Wert"));
    label.getStringWidth(1.0);
    EXPECT_EQ(label.measureCount(), widthMeasured + 1);
}
