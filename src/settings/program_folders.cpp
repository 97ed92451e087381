/*
 * Builds paths beside the program folder and turns down chosen paths that contain control
 * characters, with a message showing where these are.
 */
#include "settings/program_folders.h"

#include "platform/dialogs.h"
#include "platform/files.h"

#include <QDir>
#include <QFileInfo>

namespace DateiverwaltungUa {

QString besideProgramFolder(const QString &name)
{
    // cleanPath removes a trailing slash first; with it, "/opt/prog/" would give "/opt/prog" as
    // the parent instead of "/opt".
    const QDir parent = QFileInfo(QDir::cleanPath(platform::programFolder())).absoluteDir();
    return QDir::cleanPath(parent.absoluteFilePath(name));
}

bool usableChosenPath(const QString &path)
{
    if (!platform::hasControlCharacter(path))
        return true;
    QString shown;
    // Each control character is swapped for a visible sign, so the message keeps its line.
    for (const QChar c : path)
        shown += platform::hasControlCharacter(QString(c)) ? QChar(0x23CE) : c;   // "⏎"
    platform::dialogs().message(
        QStringLiteral("Der Pfad „%1“ enthält einen Zeilenumbruch oder ein anderes Steuerzeichen und kann nicht "
                       "verwendet werden.")
            .arg(shown),
        QStringLiteral("Bitte einen Ordner oder eine Datei ohne solche Zeichen im Namen wählen."));
    return false;
}

} // namespace DateiverwaltungUa
