#pragma once

#include <QString>

// The editor's questions and error messages. Unlike the program's other confirmations,
// the safe answer "Abbruch" is the default button; Escape and the close box answer it too.
namespace GUDialogs {

// True when the user chose the button captioned actionCaption.
bool showChoice(const QString &message, const QString &explanation, const QString &actionCaption);
// The same with a third button; the caption of the button chosen ("Abbruch" when left).
QString showChoice(const QString &message, const QString &explanation, const QString &actionCaption,
                   const QString &alternateCaption);
void showError(const QString &message, const QString &explanation);

} // namespace GUDialogs
