/*
 * Converts a page layout to the stored page-setup text and back, and works out the paper size in
 * inches and the menu caption from a layout. Reading splits the text into pairs with lower-case
 * keys, checks each length against its bounds and only then builds the layout, so a caller gets
 * either a complete layout or nullopt. Writing and reading both use points and the unturned paper
 * size, with the orientation kept apart.
 */
#include "settings/print_setup.h"

#include <QHash>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRect>
#include <QRegularExpression>
#include <QSizeF>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>

namespace DateiverwaltungUa {

namespace {

QString number(double value)
{
    return QString::number(value, 'g', 8);
}

QHash<QString, QString> pairsOf(const QString &text)
{
    // A key given twice keeps its last value. "Width=" is stored with an empty value and so counts
    // as present.
    QHash<QString, QString> pairs;
    static const QRegularExpression separators(QStringLiteral("[;\\s]+"));
    for (const QString &pair : text.split(separators, Qt::SkipEmptyParts)) {
        const qsizetype equals = pair.indexOf(QLatin1Char('='));
        // Skips a piece without "=" as well as one with nothing before it.
        if (equals > 0)
            pairs.insert(pair.left(equals).toLower(), pair.mid(equals + 1));
    }
    return pairs;
}

// Paper from half an inch to 200 inches a side (the largest page size there is), margins up to
// 20 inches, all in points.
constexpr double MinPaperSide = 36;
constexpr double MaxPaperSide = 14400;
constexpr double MaxMargin = 1440;

// The value of a key as a finite length within the bounds; nothing for any other value.
std::optional<double> length(const QHash<QString, QString> &pairs, const QString &key, double lowest, double highest)
{
    bool ok = false;
    const double value = pairs.value(key).toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < lowest || value > highest)
        return std::nullopt;
    return value;
}

} // namespace

QString printSetupText(const QPageLayout &layout)
{
    // The page size ignores the orientation: a landscape A4 is still written as about 595 by 842,
    // and reading it turns the page once, not twice.
    const QSizeF paper = layout.pageSize().size(QPageSize::Point);
    const QMarginsF margins = layout.margins(QPageLayout::Point);
    return QStringLiteral("Width=%1;Height=%2;Orientation=%3;MarginLeft=%4;MarginTop=%5;MarginRight=%6;MarginBottom=%7")
        .arg(number(paper.width()), number(paper.height()),
             layout.orientation() == QPageLayout::Landscape ? QStringLiteral("Landscape") : QStringLiteral("Portrait"),
             number(margins.left()), number(margins.top()), number(margins.right()), number(margins.bottom()));
}

std::optional<QPageLayout> pageLayoutFromSetupText(const QString &text)
{
    const QHash<QString, QString> pairs = pairsOf(text);
    const std::optional<double> width = length(pairs, QStringLiteral("width"), MinPaperSide, MaxPaperSide);
    const std::optional<double> height = length(pairs, QStringLiteral("height"), MinPaperSide, MaxPaperSide);
    if (!width || !height)
        return std::nullopt;
    // A missing margin is none; a margin that is no length in range makes the whole text unusable.
    std::array<double, 4> margins{};
    const std::array<QString, 4> marginKeys{QStringLiteral("marginleft"), QStringLiteral("margintop"),
                                            QStringLiteral("marginright"), QStringLiteral("marginbottom")};
    for (size_t i = 0; i < marginKeys.size(); ++i) {
        // An absent margin keeps the 0 from the array's initialisation, while "MarginLeft=" is
        // present, fails as a length and rejects the text.
        if (!pairs.contains(marginKeys[i]))
            continue;
        const std::optional<double> margin = length(pairs, marginKeys[i], 0, MaxMargin);
        if (!margin)
            return std::nullopt;
        margins[i] = *margin;
    }
    // Turning the page swaps the sides, so both margin pairs must fit the shorter one. On 595 by
    // 842, a top of 400 and a bottom of 200 would fit upright, but 600 exceeds 595 and the text is
    // refused.
    const double shorter = std::min(*width, *height);
    if (margins[0] + margins[2] >= shorter || margins[1] + margins[3] >= shorter)
        return std::nullopt;   // no printable area left in one of the orientations

    // Anything but "Landscape", including a missing entry, means portrait.
    const QPageLayout::Orientation orientation =
        pairs.value(QStringLiteral("orientation")).compare(QLatin1String("Landscape"), Qt::CaseInsensitive) == 0
            ? QPageLayout::Landscape
            : QPageLayout::Portrait;
    // The fuzzy match turns a size within a few points of a standard format into that format, so
    // rounded lengths still give a named page.
    QPageLayout layout(QPageSize(QSizeF(*width, *height), QPageSize::Point, QString(), QPageSize::FuzzyMatch),
                       orientation, QMarginsF(), QPageLayout::Point);
    // Must precede setMargins, which in standard mode refuses margins outside the layout's limits
    // and keeps the old ones.
    layout.setMode(QPageLayout::FullPageMode);   // a stored margin is taken as it is
    layout.setMargins(QMarginsF(margins[0], margins[1], margins[2], margins[3]));
    return layout;
}

QSizeF paperInches(const QString &text)
{
    const QPageLayout layout = pageLayoutFromSetupText(text).value_or(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    // 72 points make an inch. The full rectangle includes the margins and follows the orientation,
    // so a landscape A4 gives about 11.69 by 8.27.
    return layout.fullRect(QPageLayout::Point).size() / 72;
}

QString pageFormatCaption(const QPageLayout &layout)
{
    const QSizeF page = layout.fullRectPoints().size();
    // The limit lies between the long sides of A4 (842) and A3 (1191). Testing both sides makes it
    // work for turned pages too.
    QString caption = page.height() > 1100 || page.width() > 1100 ? QStringLiteral("DIN A3") : QStringLiteral("DIN A4");
    if (page.height() < page.width())
        caption += QStringLiteral(", quer");
    return caption;
}

} // namespace DateiverwaltungUa
