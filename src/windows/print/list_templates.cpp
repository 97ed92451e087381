/*
 * Writes a list template as lines in a fixed order, reads it back by line number and locates the
 * template folder. compose and parse must agree on the positions: heading 2, count 3, widths 4 to
 * 11, headings 12 to 19, pitch 20.
 */
#include "windows/print/list_templates.h"

#include "platform/files.h"
#include "platform/text_files.h"

#include <QFileInfo>

namespace listtemplates {

QString compose(const ListTemplate &values)
{
    QStringList lines;
    lines << QString() << values.heading << values.count;
    // value(i) yields an empty string past the end, so a shorter list still fills eight lines and
    // the later ones keep their numbers.
    for (int i = 0; i < BlankColumns; ++i)
        lines << values.widths.value(i);
    for (int i = 0; i < BlankColumns; ++i)
        lines << values.headings.value(i);
    lines << values.pitch;
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

ListTemplate parse(const QString &fileText)
{
    const QStringList lines = platform::splitLines(fileText).mid(0, 22);
    // Takes line numbers counted from 1.
    const auto line = [&lines](int number) { return lines.value(number - 1); };
    ListTemplate values;
    values.heading = line(2);
    values.count = line(3);
    for (int i = 0; i < BlankColumns; ++i) {
        values.widths[i] = line(4 + i);
        values.headings[i] = line(12 + i);
    }
    values.pitch = line(20);
    return values;
}

QString templateFolder(const QString &databasePath, bool create)
{
    const QString parent = QFileInfo(databasePath).absolutePath();
    const QString folder = platform::childPath(parent, QStringLiteral("Listen_Vorlagen"));
    if (create && !platform::folderExists(folder))
        platform::createFolder(folder);
    return folder;
}

} // namespace listtemplates
