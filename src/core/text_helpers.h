#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// Small text helpers used by the readers of separated text and the student lists.
namespace globalsModule {

// Splits `text` at every occurrence of `separator` (no quoting) and stores the fields,
// trimmed of white space, at indexes 1 to `count` of `fields`; index 0 is never written
// and elements above `count` keep what they held. One trailing empty field is dropped.
// The array is never enlarged: its last index is the capacity. When the text has more
// fields than fit, the first ones that fit are stored, `count` is the capacity and the
// answer is false; otherwise true.
bool zerlege(const QString &text, const QString &separator, QStringList &fields, int &count);

// Folds the first "Ä", "Ö", "Ü", "ä", "ö", "ü" and "ß" of each name into its two-letter
// spelling (the names are changed in place), then sorts the names ascending, ignoring
// letter case, and reorders `index` with them so that each integer stays with its name.
void Sortiere(QStringList &names, QList<int> &index);

// The text as a key that orders texts, compared as plain numbers, as comparing the texts
// ignoring letter case does: each character in its case-folded form.
std::u32string caseFoldedKey(const QString &text);

// The keys by which Sortiere orders names, in one buffer, each made once: a name's key is
// caseFoldedKey of the name with its first "Ä", "Ö", "Ü", "ä", "ö", "ü" and "ß" spelled out,
// made in one pass.
class NameSortKeys {
public:
    explicit NameSortKeys(qsizetype names);
    // Adds the key of the name made of these parts one after another, without making the name.
    void append(std::initializer_list<QStringView> parts);
    // The key of the name added at `position`.
    std::u32string_view key(qsizetype position) const;
    // The positions of the names in Sortiere's order; equal keys keep their order.
    QList<int> order() const;

private:
    std::u32string keys_;
    std::vector<std::pair<size_t, size_t>> spans_;   // each name's key: offset and length
};

// The name with the first "Ä", "Ö", "Ü", "ä", "ö", "ü" and "ß" spelled out, as Sortiere leaves it.
QString umlautsSpelledOut(QString name);
// The same for the name made of these parts one after another.
QString umlautsSpelledOut(std::initializer_list<QStringView> parts);

// The items moved to the positions of `order` one after another, each made by `form`; positions
// past the end of `items` are skipped.
template <typename T, typename Form = std::identity>
QList<T> inOrder(QList<T> items, const QList<int> &order, Form form = {})
{
    QList<T> ordered;
    ordered.reserve(std::min(items.size(), order.size()));
    for (int position : order) {
        if (position < items.size())
            ordered.append(form(std::move(items[position])));
    }
    return ordered;
}

// The number's text as QString::number writes it, made without its locale machinery: for lists
// that show hundreds of numbers.
QString decimalText(qint64 number);

// The day's full German name for the first two letters of `text` ("Mo" to "Sa", any
// letter case), else an empty text.
QString Tag(const QString &text);

// Makes every line break of the text (CR LF, LF or CR) the platform's line end.
void reinerText(QString &text);

} // namespace globalsModule
