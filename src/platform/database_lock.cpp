#include "database_lock.h"

#include <QFileInfo>
#include <QHash>
#include <QLockFile>

namespace platform {

namespace {

// The lock files this program holds, by path.
QHash<QString, std::weak_ptr<QLockFile>> &heldLocks()
{
    static QHash<QString, std::weak_ptr<QLockFile>> held;
    return held;
}

} // namespace

DatabaseLock::DatabaseLock(const QString &databasePath)
    : path_(QFileInfo(lockPath(databasePath)).absoluteFilePath())
{
}

DatabaseLock::~DatabaseLock() = default;

bool DatabaseLock::acquire()
{
    if ((file_ = heldLocks().value(path_).lock()))
        return true;
    auto file = std::make_shared<QLockFile>(path_);
    // The lock lasts as long as the program works, however long; only a dead holder frees it.
    file->setStaleLockTime(0);
    if (file->tryLock(0)) {
        heldLocks().insert(path_, file);
        file_ = std::move(file);
        return true;
    }
    return file->error() != QLockFile::LockFailedError;
}

QString DatabaseLock::lockPath(const QString &databasePath)
{
    return databasePath + QStringLiteral(".lock");
}

} // namespace platform
