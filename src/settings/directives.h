#pragma once

#include <QString>
#include <QVector>

// One parsed key line of the preferences file.
class directiveClass {
public:
    QString name;   // the key, lower-cased
    QString text;   // the value, with its continuation lines appended
};

namespace globalsModule {

// The parsed lines of the preferences file. Index 0 is an empty slot; the parsed lines
// follow from index 1 in file order.
inline QVector<directiveClass> gDirectives = QVector<directiveClass>(1);

// Reads "#key value" lines from the text of the preferences file and appends them to
// gDirectives. A line that does not begin with "#" continues the value of the last entry (its
// line end is not kept); a "#" line without a blank is ignored.
void extractDirectives(const QString &text);

// Empties gDirectives down to its slot at index 0.
void clearDirectives();

} // namespace globalsModule
