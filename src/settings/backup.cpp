#include "settings/backup.h"

#include "core/globals.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "settings/confirmations.h"
#include "settings/preferences.h"
#include "settings/program_folders.h"

#include <QFileInfo>

namespace DateiverwaltungUa {

namespace {

// Enough numbered names for any number of copies a user makes in one minute.
constexpr int kMaxCopiesPerName = 1000;

void report(const QString &text)
{
    platform::dialogs().message(text);
}

// The backup folder, asking for one when none is set; empty when there is none. The default
// folder is made when it is missing; a chosen one that has gone is not (it may lie on a disk
// that is not attached).
QString backupFolder()
{
    const QString folder =
        globalsModule::SicherungsPfad.isEmpty() ? OrdnerSicherungskopien() : globalsModule::SicherungsPfad;
    if (folder == defaultBackupFolder() && !platform::folderExists(folder) && !platform::fileExists(folder))
        platform::createFolder(folder);
    return folder;
}

// Copies the file to the first free name of the series "name.rbd", "name 2.rbd", ...
// The copy goes straight to its name and never replaces a file.
bool copyToFreeName(const QString &source, const QString &folder, const QString &name, platform::WriteFailure &failure)
{
    const QString stem = name.chopped(4);   // without ".rbd"
    failure = platform::WriteFailure::NotReplaced;
    for (int n = 1; n <= kMaxCopiesPerName; ++n) {
        const QString target = platform::childPath(
            folder, n == 1 ? name : stem + QLatin1Char(' ') + QString::number(n) + QStringLiteral(".rbd"));
        if (platform::fileExists(target) || platform::folderExists(target))
            continue;
        if (platform::copyFile(source, target, &failure))
            return true;
        if (!platform::fileExists(target))
            return false;   // the copy failed for another reason than a name taken meanwhile
    }
    return false;
}

void copyDatabase(const QDateTime &moment)
{
    const QString database = globalsModule::DBPfad;
    const QString folder = backupFolder();
    if (database.isEmpty() || folder.isEmpty() || !platform::folderExists(folder) || !platform::fileExists(database)) {
        report(QStringLiteral("Fehler beim Versuch, eine Sicherungskopie anzulegen. Prüfen Sie den Pfad zum Ordner "
                              "Sicherungskopien in den Schuldaten."));
        return;
    }
    if (!platform::isWritable(folder)) {
        report(QStringLiteral("Datei oder Ordner ist schreibgeschützt!"));
        return;
    }
    const QString name = backupCopyName(QFileInfo(database).completeBaseName(), moment);
    platform::WriteFailure failure = platform::WriteFailure::None;
    if (!copyToFreeName(database, folder, name, failure)) {
        platform::dialogs().message(QStringLiteral("Fehler bei der Sicherungskopie."),
                                    platform::writeFailureText(failure, platform::childPath(folder, name)));
        return;
    }
    report(QStringLiteral("Eine Sicherungskopie von Velorin.rbd wurde gespeichert."));
}

// Stores a new backup folder in the context and the preferences file.
void takeBackupFolder(const QString &folder)
{
    globalsModule::SicherungsPfad = folder;
    prefspeichern();
}

} // namespace

QString backupCopyName(const QString &databaseBaseName, const QDateTime &moment)
{
    const QString date = platform::shortDate(moment.date());
    const QString time = platform::shortTime(moment.time());
    return databaseBaseName + QLatin1Char('(') + date.left(6) + QLatin1Char(' ') + time.left(2) + QLatin1Char('.')
           + time.mid(3, 2) + QStringLiteral(").rbd");
}

void Sicherungskopie()
{
    makeBackupCopy(QDateTime(platform::today(), QTime::currentTime()));
}

void makeBackupCopy(const QDateTime &moment)
{
    try {
        copyDatabase(moment);
    } catch (const std::exception &error) {
        HandleException(error, QStringLiteral("Sicherungskopie"));
    }
}

QString defaultBackupFolder()
{
    return besideProgramFolder(kBackupFolderName);
}

QString OrdnerSicherungskopien()
{
    platform::FileRequest request;
    request.acceptCaption = QStringLiteral("Auswählen");
    const QString chosen = platform::dialogs().selectFolder(request);
    if (chosen.isEmpty() || !usableChosenPath(chosen))
        return globalsModule::SicherungsPfad;

    const QFileInfo folder(chosen);
    if (folder.fileName().compare(kBackupFolderName, Qt::CaseInsensitive) == 0) {
        takeBackupFolder(folder.absoluteFilePath());
        return globalsModule::SicherungsPfad;
    }
    const QString child = QFileInfo(platform::childPath(chosen, kBackupFolderName)).absoluteFilePath();
    if (!platform::folderExists(child) && !platform::fileExists(child)) {
        if (platform::createFolder(child))
            takeBackupFolder(child);
    } else if (child != globalsModule::SicherungsPfad) {
        takeBackupFolder(child);
    }
    return globalsModule::SicherungsPfad;
}

void ProgrEnde()
{
    if (!globalsModule::abbruchende && globalsModule::KurseDB)
        globalsModule::KurseDB->close();
    // The flag is set before asking, so a close event that arrives while the question is
    // open runs the step without a second question.
    const bool askForCopy = !globalsModule::ok_ende;
    globalsModule::ok_ende = true;
    if (askForCopy) {
        platform::Question question;
        question.message = QStringLiteral("Soll eine Sicherungskopie der Datenbank gespeichert werden?");
        question.actionCaption = QStringLiteral("Speichern");
        question.cancelCaption = QStringLiteral("Ende");
        if (platform::dialogs().confirm(question))
            Sicherungskopie();
    }
}

} // namespace DateiverwaltungUa
