/*
 * Splits separated text, sorts names by folded keys and makes a few small text conversions. For
 * sorting, NameSortKeys gathers one key per name in a shared buffer, its order answers positions,
 * and inOrder rearranges each list by them, so that parallel lists stay in step. Keys and visible
 * names are spelled out by separate code, appendNameSortKey and umlautsSpelledOut, which must keep
 * the same rule for umlauts, or names would stand in an order other than their spelling shows.
 */
#include "text_helpers.h"

#include <QStringView>

#include <algorithm>
#include <charconv>
#include <iterator>
#include <numeric>
#include <string_view>
#include <utility>
#include <vector>

namespace globalsModule {

bool zerlege(const QString &text, const QString &separator, QStringList &fields, int &count)
{
    QStringList parts = text.split(separator, Qt::KeepEmptyParts);
    // With KeepEmptyParts even an empty text splits into one empty part, so last() has something
    // to answer. Only one part is dropped: "a,b,," gives a, b and one empty field.
    if (parts.last().trimmed().isEmpty())
        parts.removeLast();
    // Index 0 does not count: three elements hold two fields, so "a,b,c" stores a and b and
    // answers false.
    const int capacity = qMax(0, int(fields.size()) - 1);
    count = qMin(int(parts.size()), capacity);
    for (int i = 1; i <= count; ++i)
        fields[i] = parts.at(i - 1).trimmed();
    return count == parts.size();
}

namespace {

// The case-folded form of a character; ASCII, the most of every name, without the table.
char32_t textFoldedCase(char32_t code)
{
    if (code < 0x80)
        return code >= U'A' && code <= U'Z' ? code + (U'a' - U'A') : code;
    return QChar::toCaseFolded(code);
}

} // namespace

std::u32string caseFoldedKey(const QString &text)
{
    std::u32string key;
    key.reserve(size_t(text.size()));
    char16_t previous = 0;
    for (const QChar unit : text) {
        // A surrogate pair leaves two entries, the high unit as it stands and then the whole
        // folded character: U+10400 becomes D801 and U+10428.
        char32_t code = unit.unicode();
        // A low surrogate is folded as the character it completes.
        if (QChar::isLowSurrogate(code) && QChar::isHighSurrogate(previous))
            code = QChar::surrogateToUcs4(previous, char16_t(code));
        previous = unit.unicode();
        key.push_back(textFoldedCase(code));
    }
    return key;
}

namespace {

// The umlauts Sortiere spells out, each with its two-letter spelling.
struct Umlaut {
    char16_t letter;
    char spelling[3];
};
constexpr Umlaut umlauts[] = {{u'\u00C4', "Ae"}, {u'\u00D6', "Oe"}, {u'\u00DC', "Ue"}, {u'\u00E4', "ae"},
                              {u'\u00F6', "oe"}, {u'\u00FC', "ue"}, {u'\u00DF', "ss"}};

const Umlaut *umlautOf(char16_t unit)
{
    // These bounds are the smallest and largest letters of the table, so most characters skip the
    // search. A letter added outside them would not be found until they are widened.
    if (unit < 0xC4 || unit > 0xFC)
        return nullptr;
    for (const Umlaut &umlaut : umlauts) {
        if (umlaut.letter == unit)
            return &umlaut;
    }
    return nullptr;
}

// Each text unit goes in as caseFoldedKey takes it from the folded name: an umlaut met for the
// first time as its spelling, a low surrogate with the unit before it.
void appendNameSortKey(std::u32string &key, std::initializer_list<QStringView> parts)
{
    // One flag for each table row, indexed by the distance from the table's start and kept across
    // the parts: "Jäger" and "Bärbel" give "jaeger" and "bärbel". "Ä" and "ä" have rows of their
    // own, so each is spelled out once.
    bool spelled[std::size(umlauts)] = {};
    char16_t previous = 0;
    for (QStringView part : parts) {
        for (const QChar character : part) {
            const char16_t unit = character.unicode();
            if (const Umlaut *umlaut = umlautOf(unit); umlaut && !spelled[umlaut - umlauts]) {
                spelled[umlaut - umlauts] = true;
                key.push_back(textFoldedCase(char32_t(umlaut->spelling[0])));
                key.push_back(textFoldedCase(char32_t(umlaut->spelling[1])));
                // The next unit now follows the spelling's second letter; keeping the older value
                // could join a low surrogate to a high one that no longer stands before it.
                previous = char16_t(umlaut->spelling[1]);
                continue;
            }
            char32_t code = unit;
            if (QChar::isLowSurrogate(code) && QChar::isHighSurrogate(previous))
                code = QChar::surrogateToUcs4(previous, unit);
            previous = unit;
            key.push_back(textFoldedCase(code));
        }
    }
}

} // namespace

NameSortKeys::NameSortKeys(qsizetype names)
{
    spans_.reserve(size_t(names));
    // Only an estimate: longer names make the buffer grow.
    keys_.reserve(size_t(names) * 24);   // a name and a first name, as most are
}

void NameSortKeys::append(std::initializer_list<QStringView> parts)
{
    const size_t start = keys_.size();
    appendNameSortKey(keys_, parts);
    // Offset and length stay right when keys_ grows and moves its characters; stored views would
    // not.
    spans_.emplace_back(start, keys_.size() - start);
}

std::u32string_view NameSortKeys::key(qsizetype position) const
{
    // The position is not checked and must belong to an appended name. The view points into keys_,
    // so a later append can invalidate it.
    const auto [start, length] = spans_[size_t(position)];
    return std::u32string_view(keys_).substr(start, length);
}

QList<int> NameSortKeys::order() const
{
    QList<int> order(qsizetype(spans_.size()));
    std::iota(order.begin(), order.end(), 0);
    // Sorts positions and leaves the keys where they are: "Ost", "ah", "ost" give 1, 0, 2, the two
    // equal keys in their old order.
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) { return key(a) < key(b); });
    return order;
}

QString umlautsSpelledOut(std::initializer_list<QStringView> parts)
{
    // The first pass measures, the second writes: one buffer of the final size.
    bool spelled[std::size(umlauts)] = {};
    qsizetype length = 0;
    for (QStringView part : parts) {
        for (const QChar character : part) {
            const Umlaut *umlaut = umlautOf(character.unicode());
            // exchange answers the old flag and sets it, so only the first of each umlaut adds a
            // character: "Müllü" measures 6.
            if (umlaut && !std::exchange(spelled[umlaut - umlauts], true))
                ++length;
            ++length;
        }
    }
    // Without this reset the second pass would take each umlaut as already spelled out, write less
    // than was measured and leave the end of the buffer uninitialized.
    std::fill(std::begin(spelled), std::end(spelled), false);
    QString name(length, Qt::Uninitialized);
    QChar *end = name.data();
    for (QStringView part : parts) {
        for (const QChar character : part) {
            const Umlaut *umlaut = umlautOf(character.unicode());
            if (umlaut && !std::exchange(spelled[umlaut - umlauts], true)) {
                *end++ = QLatin1Char(umlaut->spelling[0]);
                *end++ = QLatin1Char(umlaut->spelling[1]);
            } else {
                *end++ = character;
            }
        }
    }
    return name;
}

QString umlautsSpelledOut(QString name)
{
    // A name without umlauts goes back as it came, without a new buffer.
    if (std::none_of(name.cbegin(), name.cend(), [](QChar unit) { return umlautOf(unit.unicode()) != nullptr; }))
        return name;
    return umlautsSpelledOut({QStringView(name)});
}

void Sortiere(QStringList &names, QList<int> &index)
{
    // Each name's sort key is made once, not in every comparison.
    NameSortKeys keys(names.size());
    // All keys must exist before inOrder moves the names away.
    for (const QString &name : std::as_const(names))
        keys.append({name});
    const QList<int> order = keys.order();
    // An index shorter than the names keeps its entries in sorted order; one longer loses those
    // beyond the last name.
    index = inOrder(std::move(index), order);
    names = inOrder(std::move(names), order, [](QString name) { return umlautsSpelledOut(std::move(name)); });
}

QString decimalText(qint64 number)
{
    // The longest value, -9223372036854775808, takes 20 characters, so to_chars cannot run out of
    // room.
    char digits[24];
    const char *end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    return QString::fromLatin1(digits, end - digits);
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
    // Only the first two letters count, so "mo 3" gives Montag. A shorter text matches nothing,
    // and "So" has no entry, so it gives an empty text.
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
    // Must come after the pairs are replaced, or each CR LF would turn into two line breaks.
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

} // namespace globalsModule
