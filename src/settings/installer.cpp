/*
 * Hands over from the running program to its installer, ending the program only after the
 * installer was found, the caller agreed and the launch succeeded.
 */
#include "settings/installer.h"

#include "core/globals.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "settings/program_folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace DateiverwaltungUa {

void Updateladen(const std::function<bool()> &programMayEnd)
{
    const QString installer = besideProgramFolder(QStringLiteral("Lomar-InstallMac.App"));
    // Both kinds are accepted, since a macOS application is usually a folder.
    if (!platform::fileExists(installer) && !platform::folderExists(installer)) {
        const QString programFolder = QFileInfo(QDir::cleanPath(platform::programFolder())).fileName();
        platform::dialogs().message(QStringLiteral("Installationsprogramm konnte nicht gefunden werden.\nDas "
                                                   "Installationsprogramm muss in derselben Ebene wie der Ordner '")
                                    + programFolder + QStringLiteral("' liegen."));
        return;
    }
    if (!programMayEnd())
        return;
    // Launching comes before closing, so a failed start leaves the database open for further work.
    if (!platform::launchProgram(installer)) {
        platform::dialogs().message(QStringLiteral("Das Installationsprogramm konnte nicht gestartet werden."));
        return;
    }
    if (globalsModule::KurseDB)
        globalsModule::KurseDB->close();
    // Set before quitting, because `ProgrEnde` asks for a backup copy while this is false.
    globalsModule::ok_ende = true;
    QCoreApplication::quit();
}

} // namespace DateiverwaltungUa
