#pragma once

#include <QString>

// Every font name the model has used, held once for the whole program. A run refers to the
// entry of its font (a pointer instead of a string of its own) and a kept width names its
// font by the entry's number. Entries never change or move; they last as long as the program.
struct FontName {
    QString name;
    quint32 number = 0;   // 0, 1, 2, ... in the order the names were first asked for
};

// The entry of the name, made on the first question (safe from any thread).
const FontName &fontName(const QString &name);
