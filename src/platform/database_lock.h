#pragma once

#include <QString>

#include <memory>

class QLockFile;

namespace platform {

// The lock file beside a database ("Velorin.rbd.lock"), held while one program works on the
// database, so that a second copy of the program started on the same file is refused. A lock
// left behind by a program that no longer runs (after a crash) is taken over. Within one
// program the locks of one file are shared: the file stays locked until the last one goes.
class DatabaseLock {
public:
    explicit DatabaseLock(const QString &databasePath);
    ~DatabaseLock();
    DatabaseLock(const DatabaseLock &) = delete;
    DatabaseLock &operator=(const DatabaseLock &) = delete;

    // False only when another running program holds the lock. A folder where no lock file can
    // be made (a read-only folder, where nothing can be saved either) does not refuse the start.
    bool acquire();

    static QString lockPath(const QString &databasePath);

private:
    QString path_;
    std::shared_ptr<QLockFile> file_;
};

} // namespace platform
