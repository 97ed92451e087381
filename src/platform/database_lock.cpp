#include "database_lock.h"

#include "platform/database_file_hold.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <QThread>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <sys/stat.h>
#endif

namespace platform {

struct DatabaseLock::Holding {
    DatabaseFileHold file;   // declared first: freed after the lock file is gone
    QLockFile lockFile;

    explicit Holding(const QString &lockPath) : lockFile(lockPath)
    {
        // The lock lasts as long as the program works, however long; only a dead holder frees it.
        lockFile.setStaleLockTime(0);
    }
};

QHash<QString, std::weak_ptr<DatabaseLock::Holding>> &DatabaseLock::heldLocks()
{
    static QHash<QString, std::weak_ptr<Holding>> held;
    return held;
}

namespace {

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

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// The time of a symbolic link itself (not of what it leads to); invalid where it is not known.
QDateTime linkTime(const QString &path)
{
#ifdef Q_OS_UNIX
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) == 0)
        return QDateTime::fromSecsSinceEpoch(status.st_mtim.tv_sec);
#else
    Q_UNUSED(path);
#endif
    return QDateTime();
}

// A program makes its lock file empty and writes it a moment later: a lock file found empty (or
// cut short) is read again, for at most about a second.
constexpr int kLockFileReadings = 20;
constexpr unsigned long kLockFileReadingPause = 50;   // milliseconds

// A lock file holds a few short lines. One far longer is no lock and is never read: taking the
// lock reads the file whole, which for a file of gigabytes takes minutes and as much memory.
constexpr qint64 kLongestLockFile = 4096;

// A lock file far longer than a lock, or one that is neither file nor folder (a pipe, a device, a
// link to one), is no lock and is never opened: its kind and size are looked at without opening
// it. Opening a pipe waits for a program writing to it, and a device may give bytes without end.
bool unfit(const QFileInfo &lockFile)
{
    return lockFile.exists() && !lockFile.isDir() && (!lockFile.isFile() || lockFile.size() > kLongestLockFile);
}

} // namespace

DatabaseLock::DatabaseLock(const QString &databasePath)
    : databasePath_(databasePath), path_(lockPath(databasePath))
{
    identity_ = DatabaseFileHold::fileIdentity(databasePath);
    if (identity_.isEmpty())
        identity_ = path_;
}

DatabaseLock::~DatabaseLock() = default;

DatabaseLock::Outcome DatabaseLock::acquire()
{
    if ((holding_ = heldLocks().value(identity_).lock()))
        return Outcome::Taken;
    holding_ = std::make_shared<Holding>(path_);
    if (holding_->file.take(databasePath_) == DatabaseFileHold::Outcome::HeldByOther) {
        holding_.reset();
        holder_ = readHolder();
        return Outcome::HeldHere;
    }
    if (unfit(QFileInfo(path_))) {
        holder_ = readHolder();
        return Outcome::CannotBeTaken;
    }
    if (takeLockFile(false) || holding_->lockFile.error() != QLockFile::LockFailedError) {
        keep();
        return Outcome::Taken;
    }
    if (DatabaseFileHold::lockedByOther(path_)) {   // its maker runs: on this computer or on another
        holding_.reset();
        holder_ = readHolder();
        return Outcome::HeldHere;
    }
    holder_ = readHolder();
    if (holder_.lockFile != Holder::LockFile::Complete)
        return Outcome::CannotBeTaken;
    if (!onThisComputer(holder_.computer))
        return Outcome::HeldElsewhere;
    // A holder on this computer that works on the file holds the file itself; without that lock,
    // a running holder is taken at its word.
    if (!holding_->file.held() && processRuns(holder_.process)) {
        holding_.reset();
        return Outcome::HeldHere;
    }
    if (!takeLockFile(true))
        return Outcome::CannotBeTaken;
    keep();
    return Outcome::Taken;
}

bool DatabaseLock::takeOver()
{
    if (!holding_)
        return false;
    if (takeLockFile(true) || holding_->file.held()) {
        keep();
        return true;
    }
    holding_.reset();
    return false;
}

bool DatabaseLock::takeLockFile(bool removeFirst)
{
    if (removeFirst) {
        // What is no file (a pipe, a device, a link to one or to nothing) is removed as it stands
        // (a link, not what it leads to): asking whether a program holds it would open it.
        const QFileInfo left(path_);
        if ((left.exists() || left.isSymLink()) && !left.isFile() && !left.isDir())
            QFile::remove(path_);
        else
            holding_->lockFile.removeStaleLockFile();
    }
    return holding_->lockFile.tryLock(0);
}

void DatabaseLock::keep()
{
    heldLocks().insert(identity_, holding_);
}

DatabaseLock::Holder DatabaseLock::readHolder() const
{
    Holder holding = readHolderOnce();
    for (int reading = 1; reading < kLockFileReadings
                          && (holding.lockFile == Holder::LockFile::Empty || holding.lockFile == Holder::LockFile::Garbled);
         ++reading) {
        QThread::msleep(kLockFileReadingPause);
        holding = readHolderOnce();
    }
    return holding;
}

DatabaseLock::Holder DatabaseLock::readHolderOnce() const
{
    using LockFile = Holder::LockFile;
    Holder holding;
    const QFileInfo info(path_);
    if (info.isSymLink() && !info.exists()) {
        holding.lockFile = LockFile::LinkToNothing;
        holding.since = linkTime(path_);
        holding.target = info.symLinkTarget();
        return holding;
    }
    if (!info.exists())
        return holding;   // Missing
    holding.since = info.lastModified();
    QFile file(path_);
    QString program;
    if (info.isDir())
        holding.lockFile = LockFile::Folder;
    else if (unfit(info))
        holding.lockFile = LockFile::Unfit;
    else if (!file.open(QIODevice::ReadOnly))
        holding.lockFile = LockFile::Unreadable;
    else if (file.read(1).isEmpty())
        holding.lockFile = LockFile::Empty;
    else if (QLockFile(path_).getLockInfo(&holding.process, &holding.computer, &program))
        holding.lockFile = LockFile::Complete;
    else
        holding.lockFile = LockFile::Garbled;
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

QString DatabaseLock::takeOverFailure(const QString &databasePath) const
{
    return QStringLiteral("Die Datenbank „%1“ wird nicht geöffnet: Weder ihre Sperrdatei „%2“ noch die Datei selbst lässt "
                          "sich sperren, und ohne Sperre könnte ein zweites Velorin zugleich mit ihr arbeiten.")
        .arg(native(databasePath), native(path_));
}

// What the lock file tells of the holder, or what it is when it tells nothing.
QString DatabaseLock::lockFileDescription() const
{
    using LockFile = Holder::LockFile;
    const Holder &holding = holder_;
    const QString since = holding.since.isValid() ? holding.since.toString(QStringLiteral("dd.MM.yyyy hh:mm"))
                                                  : QStringLiteral("unbekannt");
    const QString lockFile = QStringLiteral("Die Sperrdatei „%1“ (seit %2) ").arg(native(path_), since);
    switch (holding.lockFile) {
    case LockFile::Complete:
        return QStringLiteral("Gesperrt vom Computer „%1“, Prozess %2, seit %3; Sperrdatei „%4“.")
            .arg(holding.computer)
            .arg(holding.process)
            .arg(since, native(path_));
    case LockFile::Missing:
        return QStringLiteral("Ein anderes Programm hält die Datenbankdatei selbst gesperrt; eine Sperrdatei „%1“ gibt "
                              "es nicht: Es hat die Datei über einen anderen Pfad geöffnet (etwa einen zweiten Namen "
                              "derselben Datei in einem anderen Ordner).")
            .arg(native(path_));
    case LockFile::Empty:
        return lockFile + QStringLiteral("ist leer.");
    case LockFile::Folder:
        return lockFile + QStringLiteral("ist ein Ordner.");
    case LockFile::Unreadable:
        return lockFile + QStringLiteral("lässt sich nicht lesen: Sie gehört einem anderen Benutzer oder ist gegen Lesen "
                                         "geschützt.");
    case LockFile::Garbled:
    case LockFile::Unfit:
        return lockFile + QStringLiteral("enthält keine lesbare Sperre.");
    case LockFile::LinkToNothing:
        return lockFile + QStringLiteral("ist eine Verknüpfung, die ins Leere führt: Ihr Ziel „%1“ gibt es nicht.")
                              .arg(native(holding.target));
    }
    return QString();
}

QString DatabaseLock::refusalExplanation(Outcome outcome) const
{
    QString explanation = lockFileDescription();
    if (outcome == Outcome::HeldHere)
        return explanation + QStringLiteral(" Es kann immer nur ein Programm mit einer Datenbank arbeiten. Bitte im schon "
                                            "geöffneten Programm weiterarbeiten oder es zuerst beenden.");
    if (outcome == Outcome::CannotBeTaken && holder_.lockFile == Holder::LockFile::Complete)
        explanation += QStringLiteral(" Das sperrende Programm arbeitet nicht mehr mit der Datenbank, aber die Sperrdatei "
                                      "lässt sich nicht entfernen.");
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
