#include "settings/program_folders.h"

#include "platform/files.h"

#include <QDir>
#include <QFileInfo>

namespace DateiverwaltungUa {

QString besideProgramFolder(const QString &name)
{
    const QDir parent = QFileInfo(QDir::cleanPath(platform::programFolder())).absoluteDir();
    return QDir::cleanPath(parent.absoluteFilePath(name));
}

} // namespace DateiverwaltungUa
