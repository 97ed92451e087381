#include "text_helpers.h"

#include <QStringView>

#include <algorithm>
#include <numeric>
#include <vector>

namespace globalsModule {

bool zerlege(const QString &text, const QString &separator, QStringList &fields, int &count)
{
    QStringList parts = text.split(separator, Qt::KeepEmptyParts);
    if (parts.last().trimmed().isEmpty())
        parts.removeLast();
    const int capacity = qMax(0, int(fields.size()) - 1);
    count = qMin(int(parts.size()), capacity);
    for (int i = 1; i <= count; ++i)
        fields[i] = parts.at(i - 1).trimmed();
    return count == parts.size();
}

namespace {

void foldFirst(QString &name, QChar umlaut, QLatin1String spelling)
{
    const qsizetype at = name.indexOf(umlaut);
    if (at >= 0)
        name.replace(at, 1, spelling);
}

} // namespace

std::u32string caseFoldedKey(const QString &text)
{
    std::u32string key;
    key.reserve(size_t(text.size()));
    char16_t previous = 0;
    for (const QChar unit : text) {
        char32_t code = unit.unicode();
        // A low surrogate is folded as the character it completes.
        if (QChar::isLowSurrogate(code) && QChar::isHighSurrogate(previous))
            code = QChar::surrogateToUcs4(previous, char16_t(code));
        previous = unit.unicode();
        key.push_back(QChar::toCaseFolded(code));
    }
    return key;
}

void Sortiere(QStringList &names, QList<int> &index)
{
    for (QString &name : names) {
        foldFirst(name, QChar(0x00C4), QLatin1String("Ae"));
        foldFirst(name, QChar(0x00D6), QLatin1String("Oe"));
        foldFirst(name, QChar(0x00DC), QLatin1String("Ue"));
        foldFirst(name, QChar(0x00E4), QLatin1String("ae"));
        foldFirst(name, QChar(0x00F6), QLatin1String("oe"));
        foldFirst(name, QChar(0x00FC), QLatin1String("ue"));
        foldFirst(name, QChar(0x00DF), QLatin1String("ss"));
    }

    // Each name's sort key is made once, not in every comparison.
    std::vector<std::u32string> keys;
    keys.reserve(size_t(names.size()));
    for (const QString &name : std::as_const(names))
        keys.push_back(caseFoldedKey(name));
    QList<int> order(names.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) { return keys[size_t(a)] < keys[size_t(b)]; });

    QStringList sortedNames;
    QList<int> sortedIndex;
    sortedNames.reserve(names.size());
    sortedIndex.reserve(index.size());
    for (int position : order) {
        sortedNames.append(names.at(position));
        if (position < index.size())
            sortedIndex.append(index.at(position));
    }
    names = sortedNames;
    index = sortedIndex;
}

QString Tag(const QString &text)
{
    static const QList<QPair<QLatin1String, QString>> days = {
        {QLatin1String("Mo"), QStringLiteral("Montag")},
        {QLatin1String("Di"), QStringLiteral("Dienstag")},
        {QLatin1String("Mi"), QStringLiteral("Mittwoch")},
        {QLatin1String("Do"), QStringLiteral("Donnerstag")},
        {QLatin1String("Fr"), QStringLiteral("Freitag")},
        {QLatin1String("Sa"), QStringLiteral("Sonnabend")},
    };
    const QStringView key = QStringView(text).left(2);
    for (const auto &[abbreviation, name] : days) {
        if (key.compare(abbreviation, Qt::CaseInsensitive) == 0)
            return name;
    }
    return QString();
}

void reinerText(QString &text)
{
    // The platform's line end is LF: a CR LF pair becomes one LF, a lone CR an LF.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

} // namespace globalsModule
