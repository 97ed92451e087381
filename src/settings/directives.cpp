#include "settings/directives.h"

#include "platform/text_files.h"

namespace globalsModule {

bool extractDirectives(const QString &path)
{
    if (path.isEmpty())
        return false;
    const std::optional<QString> content = platform::readTextFile(path);
    if (!content)
        return false;

    for (const QString &line : platform::splitLines(*content)) {
        if (line.startsWith(QLatin1Char('#'))) {
            const qsizetype blank = line.indexOf(QLatin1Char(' '));
            if (blank < 0)
                continue;
            gDirectives.append({line.mid(1, blank - 1).toLower(), line.mid(blank + 1)});
        } else {
            gDirectives.last().text += line;
        }
    }
    return true;
}

void clearDirectives()
{
    gDirectives = QVector<directiveClass>(1);
}

} // namespace globalsModule
