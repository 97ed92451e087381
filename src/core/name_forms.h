#pragma once

#include <string>

#include <QString>

// The forms in which the program shows a student's name, built from the stored fields.
// A leading "von der " or "von " (any letter case) is shortened to "v.d." or "v.";
// a surname that merely begins with those letters (Vonhoff) stays as it is.
namespace globalsModule {

class NameSortKeys;

// "von der Heide" -> "v.d.Heide", "von Berg" -> "v.Berg".
QString shortSurname(const QString &surname);

// The surname proper first: "von der Heide" -> "Heide, v.d.", "von Berg" -> "Berg, v.".
QString sortSurname(const QString &surname);

// "v.d.Heide, A."
QString nameWithInitial(const QString &surname, const QString &firstName);
// "v.Berg, Karl (9b)", without the brackets when the class is empty.
QString nameWithClass(const QString &surname, const QString &firstName, const QString &schoolClass);
// "v.d.Heide, Anna"
QString nameWithFirstName(const QString &surname, const QString &firstName);
// "Heide, v.d., Anna": the form students are sorted by.
QString sortName(const QString &surname, const QString &firstName);
// The sort name as Sortiere leaves it: its first "Ä", "Ö", "Ü", "ä", "ö", "ü" and "ß" spelled out.
QString sortNameSpelledOut(const QString &surname, const QString &firstName);
// Adds the key by which Sortiere orders the sort name to `keys`, without making the name.
void appendSortNameKey(NameSortKeys &keys, const QString &surname, const QString &firstName);

} // namespace globalsModule
