#include "sibling_files.h"

#include "platform/database.h"
#include "platform/dialogs.h"
#include "platform/file_types.h"
#include "platform/files.h"

#include <QDir>
#include <QFileInfo>

#include <sqlite3.h>

namespace siblingfiles {

QString usualPath(const QString &folder, const QString &file)
{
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

QString notATable(platform::Database &sibling, const QStringList &tables)
{
    for (const QString &table : tables) {
        const QString type = sibling.objectType(table);
        if (!type.isEmpty() && type != QLatin1String("table"))
            return QStringLiteral("In der Datenbank „%1“ ist '%2' keine Tabelle.")
                .arg(QDir::toNativeSeparators(sibling.path()), table);
    }
    return QString();
}

} // namespace siblingfiles
