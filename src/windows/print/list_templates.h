#pragma once

#include <QString>
#include <QStringList>

// The list templates of the page "Schülerlisten": a UTF-8 text file of 20 lines (line 1
// empty, the list heading, the number of blank columns, their 8 widths and 8 headings, the row
// pitch), suggested as "Liste.txt" in the folder "Listen_Vorlagen" beside the database file.
namespace listtemplates {

inline constexpr int BlankColumns = 8;

struct ListTemplate {
    QString heading;
    QString count;          // "1" to "8", empty when no count is chosen
    QStringList widths = QStringList(BlankColumns);
    QStringList headings = QStringList(BlankColumns);
    QString pitch;
};

QString compose(const ListTemplate &values);
// Reads at most 22 lines; missing lines count as empty.
ListTemplate parse(const QString &fileText);

// The folder of the templates beside the database file; created when `create` is set.
QString templateFolder(const QString &databasePath, bool create);

} // namespace listtemplates
