#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

// The fields of outside data (imported lines, other programs' databases, end texts): which
// characters are taken out of them and how a field past the field limit is reported.
namespace platform {

// True for a character that is no text: C0 controls, DEL and the C1 controls.
bool isControlCharacter(QChar c);

// True for a control of the writing direction (embeddings, overrides and isolates: U+202A to
// U+202E, U+2066 to U+2069): it shows a text in another order than it has.
bool isDirectionControl(QChar c);

// True for a mark of the writing direction (left-to-right, right-to-left and Arabic letter
// marks: U+200E, U+200F, U+061C): it changes the order in which the text around it is shown.
bool isDirectionMark(QChar c);

// True for a character that never reaches stored outside text: a control character, a control
// or a mark of the writing direction.
bool isTakenOut(QChar c);

// The text without its control characters, apart from those in `kept` (a tab or a line end
// where the format has them), and without controls and marks of the writing direction. NUL and the other
// controls never reach stored text.
QString withoutControlCharacters(const QString &text, QStringView kept = {});

// Why a field of outside data is refused: "Feld <field> ist länger als 1000 Zeichen", with the
// field given by its number in a line or by its column's name.
QString fieldTooLongText(const QString &field);

} // namespace platform
