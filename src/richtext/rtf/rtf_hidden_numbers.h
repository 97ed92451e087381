#pragma once

#include <QByteArray>

#include <functional>

// The words inside hidden text that name a font ("\f", "\af", "\pnf") or a colour ("\cf",
// "\cb", "\chcbpat", "\chcfpat", "\highlight", "\cbpat", "\cfpat", "\ulc") by its number in
// the file's tables.
namespace RTFHiddenNumbers {

enum class Table { Font, Color };

// Each such word of the hidden text in order, as the table it names and its number.
void forEachNumber(const QByteArray &inside, const std::function<void(Table, int)> &use);
// The hidden text with the number of each such word replaced by the digits `number` answers
// for it; an empty answer keeps the number as it stands.
QByteArray renumbered(const QByteArray &inside, const std::function<QByteArray(Table, int)> &number);

} // namespace RTFHiddenNumbers
