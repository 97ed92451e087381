#include "database_lock.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QSysInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#endif

namespace platform {

namespace {

// The lock files this program holds, by path.
QHash<QString, std::weak_ptr<QLockFile>> &heldLocks()
{
    static QHash<QString, std::weak_ptr<QLockFile>> held;
    return held;
}

// True when a process of the number runs on this computer; where that cannot be asked, every
// holder counts as running.
bool processRuns(qint64 process)
{
#ifdef Q_OS_UNIX
    return process > 0 && (::kill(pid_t(process), 0) == 0 || errno == EPERM);
#else
    Q_UNUSED(process);
    return true;
#endif
}

// A lock file without a computer's name comes from this computer.
bool onThisComputer(const QString &computer)
{
    return computer.isEmpty() || computer == QSysInfo::machineHostName();
}

// The lock lasts as long as the program works, however long; only a dead holder frees it.
std::shared_ptr<QLockFile> newLockFile(const QString &path)
{
    auto file = std::make_shared<QLockFile>(path);
    file->setStaleLockTime(0);
    return file;
}

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

DatabaseLock::DatabaseLock(const QString &databasePath)
    : path_(lockPath(databasePath))
{
}

DatabaseLock::~DatabaseLock() = default;

DatabaseLock::Outcome DatabaseLock::acquire()
{
    if ((file_ = heldLocks().value(path_).lock()))
        return Outcome::Taken;
    const auto file = newLockFile(path_);
    if (hold(file))
        return Outcome::Taken;
    if (file->error() != QLockFile::LockFailedError)
        return Outcome::Taken;
    holder_ = readHolder();
    if (!holder_.known)
        return Outcome::CannotBeTaken;
    if (!onThisComputer(holder_.computer))
        return Outcome::HeldElsewhere;
    // A holder of this computer that no longer runs has left a file that cannot be removed.
    return processRuns(holder_.process) ? Outcome::HeldHere : Outcome::CannotBeTaken;
}

bool DatabaseLock::takeOver()
{
    const auto file = newLockFile(path_);
    file->removeStaleLockFile();
    return hold(file);
}

bool DatabaseLock::hold(const std::shared_ptr<QLockFile> &file)
{
    if (!file->tryLock(0))
        return false;
    heldLocks().insert(path_, file);
    file_ = file;
    return true;
}

DatabaseLock::Holder DatabaseLock::readHolder() const
{
    Holder holding;
    QString program;
    holding.known = QLockFile(path_).getLockInfo(&holding.process, &holding.computer, &program);
    holding.since = QFileInfo(path_).lastModified();
    return holding;
}

QString DatabaseLock::refusalText(Outcome outcome, const QString &databasePath) const
{
    const QString database = native(databasePath);
    switch (outcome) {
    case Outcome::Taken:
        break;
    case Outcome::HeldHere:
        return QStringLiteral("Die Datenbank „%1“ wird schon von einem anderen laufenden Velorin benutzt.").arg(database);
    case Outcome::HeldElsewhere:
        return QStringLiteral("Die Datenbank „%1“ ist von einem Velorin auf dem Computer „%2“ gesperrt.")
            .arg(database, holder_.computer);
    case Outcome::CannotBeTaken:
        return QStringLiteral("Die Sperre der Datenbank „%1“ lässt sich nicht aufheben.").arg(database);
    }
    return QString();
}

QString DatabaseLock::refusalExplanation(Outcome outcome) const
{
    const Holder &holding = holder_;
    const QString since = holding.since.isValid() ? holding.since.toString(QStringLiteral("dd.MM.yyyy hh:mm"))
                                                  : QStringLiteral("unbekannt");
    QString explanation =
        holding.known
            ? QStringLiteral("Gesperrt vom Computer „%1“, Prozess %2, seit %3; Sperrdatei „%4“.")
                  .arg(holding.computer)
                  .arg(holding.process)
                  .arg(since, native(path_))
            : QStringLiteral("Die Sperrdatei „%1“ (seit %2) lässt sich nicht lesen: Sie ist ein Ordner oder gehört einem "
                             "anderen Benutzer.")
                  .arg(native(path_), since);
    if (outcome == Outcome::HeldHere)
        return explanation + QStringLiteral(" Es kann immer nur ein Programm mit einer Datenbank arbeiten. Bitte im schon "
                                            "geöffneten Programm weiterarbeiten oder es zuerst beenden.");
    if (outcome == Outcome::CannotBeTaken && holding.known)
        explanation += QStringLiteral(" Das sperrende Programm läuft nicht mehr, aber die Sperrdatei lässt sich nicht "
                                      "entfernen.");
    return explanation + QStringLiteral(" Arbeitet noch ein anderes Velorin mit der Datenbank, gehen beim gleichzeitigen "
                                        "Arbeiten Änderungen verloren. Nur „Trotzdem öffnen“ wählen, wenn sicher ist, dass "
                                        "kein anderes Velorin mehr mit ihr arbeitet (etwa nach dem Absturz jenes "
                                        "Computers); sonst „Beenden“.");
}

QString DatabaseLock::lockPath(const QString &databasePath)
{
    const QFileInfo database(databasePath);
    const QString canonical = database.canonicalFilePath();
    return (canonical.isEmpty() ? database.absoluteFilePath() : canonical) + QStringLiteral(".lock");
}

} // namespace platform
