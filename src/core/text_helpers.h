#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <string>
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

// The key by which Sortiere orders a name: caseFoldedKey of the name with its first "Ä", "Ö",
// "Ü", "ä", "ö", "ü" and "ß" folded into their two-letter spellings, made in one pass.
std::u32string nameSortKey(QStringView name);
// The same for the name made of these parts one after another, without making it.
std::u32string nameSortKey(std::initializer_list<QStringView> parts);

// The positions of the keys in ascending order; equal keys keep their order.
QList<int> sortedOrder(const std::vector<std::u32string> &keys);

// The number's text as QString::number writes it, made without its locale machinery: for lists
// that show hundreds of numbers.
QString decimalText(qint64 number);

// The day's full German name for the first two letters of `text` ("Mo" to "Sa", any
// letter case), else an empty text.
QString Tag(const QString &text);

// Makes every line break of the text (CR LF, LF or CR) the platform's line end.
void reinerText(QString &text);

} // namespace globalsModule
