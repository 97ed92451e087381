/*
 * Splits preferences text into key and value entries, appending to those already held.
 */
#include "settings/directives.h"

#include "platform/text_files.h"

namespace globalsModule {

void extractDirectives(const QString &text)
{
    for (const QString &line : platform::splitLines(text)) {
        if (line.startsWith(QLatin1Char('#'))) {
            const qsizetype blank = line.indexOf(QLatin1Char(' '));
            if (blank < 0)
                continue;
            // "#DB a b" has its blank at 3, giving key "db" and value "a b".
            gDirectives.append({line.mid(1, blank - 1).toLower(), line.mid(blank + 1)});
        } else {
            // The slot at index 0 keeps `last()` valid even before the first key line.
            gDirectives.last().text += line;
        }
    }
}

void clearDirectives()
{
    gDirectives = QVector<directiveClass>(1);
}

} // namespace globalsModule
