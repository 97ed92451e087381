#pragma once

#include <QDateTime>
#include <QString>

// Backup copies of the database file and the shutdown step that offers one.
namespace DateiverwaltungUa {

inline const QString kBackupFolderName = QStringLiteral("Sicherungskopien");

// The copy's name for a moment: the database file's base name, "(", day and month as in the
// short date ("24.12."), " ", hour "." minute, ").rbd", e.g. "Velorin(24.12. 14.05).rbd".
QString backupCopyName(const QString &databaseBaseName, const QDateTime &moment);

// Copies the database file (`DBPfad`) into the backup folder (`SicherungsPfad`, asked for
// when none is set; the default folder made when missing) under the backup name of now, and
// reports the outcome in a message.
// An existing file is never overwritten: a taken name gets " 2", " 3", ... before ".rbd".
void Sicherungskopie();
// The same for a given moment.
void makeBackupCopy(const QDateTime &moment);

// The default backup folder: "Sicherungskopien" beside the program folder. The first backup
// into it makes it.
QString defaultBackupFolder();

// Lets the user choose the backup folder (a folder named "Sicherungskopien" itself, else its
// child of that name, created when missing), stores it in `SicherungsPfad` and the
// preferences file, and answers `SicherungsPfad` (unchanged when the user cancels).
QString OrdnerSicherungskopien();

// The shutdown step, run up to three times in one quit: closes the database unless the start
// failed (`abbruchende`), asks once for a backup copy unless `ok_ende` is set, sets `ok_ende`.
void ProgrEnde();

} // namespace DateiverwaltungUa
