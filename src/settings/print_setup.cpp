#include "settings/print_setup.h"

#include <QHash>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRect>
#include <QRegularExpression>
#include <QSizeF>
#include <QStringList>

namespace DateiverwaltungUa {

namespace {

QString number(double value)
{
    return QString::number(value, 'g', 8);
}

QHash<QString, QString> pairsOf(const QString &text)
{
    QHash<QString, QString> pairs;
    static const QRegularExpression separators(QStringLiteral("[;\\s]+"));
    for (const QString &pair : text.split(separators, Qt::SkipEmptyParts)) {
        const qsizetype equals = pair.indexOf(QLatin1Char('='));
        if (equals > 0)
            pairs.insert(pair.left(equals).toLower(), pair.mid(equals + 1));
    }
    return pairs;
}

} // namespace

QString printSetupText(const QPageLayout &layout)
{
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
    bool widthOk = false;
    bool heightOk = false;
    const double width = pairs.value(QStringLiteral("width")).toDouble(&widthOk);
    const double height = pairs.value(QStringLiteral("height")).toDouble(&heightOk);
    if (!widthOk || !heightOk || width <= 0 || height <= 0)
        return std::nullopt;

    const auto margin = [&](const char *key) { return pairs.value(QLatin1String(key)).toDouble(); };
    const QPageLayout::Orientation orientation =
        pairs.value(QStringLiteral("orientation")).compare(QLatin1String("Landscape"), Qt::CaseInsensitive) == 0
            ? QPageLayout::Landscape
            : QPageLayout::Portrait;
    QPageLayout layout(QPageSize(QSizeF(width, height), QPageSize::Point, QString(), QPageSize::FuzzyMatch),
                       orientation, QMarginsF(), QPageLayout::Point);
    layout.setMode(QPageLayout::FullPageMode);   // a stored margin is taken as it is
    layout.setMargins(QMarginsF(margin("marginleft"), margin("margintop"), margin("marginright"), margin("marginbottom")));
    return layout;
}

QString pageFormatCaption(const QPageLayout &layout)
{
    const QSizeF page = layout.fullRectPoints().size();
    QString caption = page.height() > 1100 || page.width() > 1100 ? QStringLiteral("DIN A3") : QStringLiteral("DIN A4");
    if (page.height() < page.width())
        caption += QStringLiteral(", quer");
    return caption;
}

} // namespace DateiverwaltungUa
