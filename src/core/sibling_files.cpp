/*
 * Finds another program's database file, opens it read-only and builds selects that answer its
 * rows in the order the file keeps them. The path from locate can go to openSibling; the functions
 * below it query the Database it opened, so that must come first. selectInStoredOrder leans on
 * storedOrder, which asks the file itself how each table is keyed.
 */
#include "sibling_files.h"

#include "platform/database.h"
#include "platform/dialogs.h"
#include "platform/file_types.h"
#include "platform/files.h"
#include "platform/sql_names.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>

#include <sqlite3.h>

namespace siblingfiles {

QString usualPath(const QString &folder, const QString &file)
{
    // cdUp moves the QDir itself: with the program in /opt/app, folder "x" and file "y.rbd" give
    // /opt/x/y.rbd.
    QDir programParent(platform::programFolder());
    if (!programParent.cdUp())
        return QString();
    return programParent.filePath(folder + QLatin1Char('/') + file);
}

QString locate(const QString &folder, const QString &file)
{
    const QString usual = usualPath(folder, file);
    if (!usual.isEmpty() && platform::fileExists(usual))
        return usual;
    platform::FileRequest request;
    request.title = QStringLiteral("Wählen Sie die Datenbank: ") + file;
    request.filter = FileTypes::filter(QStringLiteral("rbd"));
    const QString chosen = platform::dialogs().openFile(request);
    if (chosen.isEmpty())
        return QString();
    // canonicalFilePath is empty for a path that does not exist, so a chosen file that has
    // vanished reads like a cancel.
    return QFileInfo(chosen).canonicalFilePath();   // an alias leads to the file it stands for
}

bool openSibling(platform::Database &sibling, const QString &path, const QString &key)
{
    // Only a file that reads as no database without the key may be one protected by it; any
    // other failure is the file's own (a table the engine cannot read, say).
    if (!sibling.open(path, platform::Database::Mode::ReadOnly)
        && (sibling.errorCode() != SQLITE_NOTADB || !sibling.open(path, platform::Database::Mode::ReadOnly, key)))
        return false;
    sibling.readAsOutsideData();
    return true;
}

QString storedOrder(platform::Database &sibling, const QString &table)
{
    // LIMIT 0 makes the engine compile the select without fetching a row. A table without a rowid
    // fails with "no such column"; a missing table fails with another message and so gets the
    // rowid order.
    const QString name = platform::quotedIdentifier(table);
    const QString byRowid = QStringLiteral("ORDER BY rowid");
    if (sibling.select(QStringLiteral("SELECT rowid FROM %1 LIMIT 0").arg(name))
        || !sibling.errorMessage().startsWith(QLatin1String("no such column")))
        return byRowid;
    // PRAGMA table_info gives each column of the primary key its place in the key (from 1).
    QMap<qint64, QString> key;
    // The map sorts by place in the key, not by column order: for columns a, b with PRIMARY KEY
    // (b, a) the places are 2 and 1, and the order becomes b, a. Place 0 marks a column outside
    // the key.
    auto columns = sibling.select(QStringLiteral("PRAGMA table_info(%1)").arg(name));
    for (; columns && !columns->eof(); columns->moveNext()) {
        if (const qint64 place = columns->integer(QStringLiteral("pk")); place > 0)
            key.insert(place, platform::quotedIdentifier(columns->text(QStringLiteral("name"))));
    }
    return key.isEmpty() ? byRowid : QStringLiteral("ORDER BY ") + QStringList(key.values()).join(QStringLiteral(", "));
}

QString selectInStoredOrder(platform::Database &sibling, const QString &table, const QStringList &columns,
                            const QString &where)
{
    const QString order = storedOrder(sibling, table);
    return platform::selectColumns(table, columns, where.isEmpty() ? order : where + QLatin1Char(' ') + order);
}

QString notATable(platform::Database &sibling, const QStringList &tables)
{
    for (const QString &table : tables) {
        // An empty type means the file has no such object, which is accepted here. Both texts go
        // into the message in one arg call, so a "%2" inside the path is not taken for a
        // placeholder.
        const QString type = sibling.objectType(table);
        if (!type.isEmpty() && type != QLatin1String("table"))
            return QStringLiteral("In der Datenbank „%1“ ist '%2' keine Tabelle.")
                .arg(QDir::toNativeSeparators(sibling.path()), table);
    }
    return QString();
}

} // namespace siblingfiles
