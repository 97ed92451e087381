#pragma once

#include <QDateTime>
#include <QString>

#include <memory>

class QLockFile;

namespace platform {

// The lock file beside a database ("Velorin.rbd.lock", beside the file a link leads to), held
// while one program works on the database, so that a second copy of the program started on the
// same file is refused. A lock left behind by a program that no longer runs on this computer
// (after a crash) is taken over. Within one program the locks of one file are shared: the file
// stays locked until the last one goes.
class DatabaseLock {
public:
    explicit DatabaseLock(const QString &databasePath);
    ~DatabaseLock();
    DatabaseLock(const DatabaseLock &) = delete;
    DatabaseLock &operator=(const DatabaseLock &) = delete;

    enum class Outcome {
        Taken,              // held now; also where no lock file can be made (a read-only folder,
                            // where nothing can be saved either)
        HeldHere,           // a program running on this computer holds it
        HeldElsewhere,      // a program on another computer holds it; whether it runs is unknown
        CannotBeTaken,      // the lock file cannot be read or removed (a folder of its name, say)
    };
    Outcome acquire();

    // After the user chose to work on the database anyway: the lock file is removed and taken
    // when that can be done; false when the program goes on without holding the lock.
    bool takeOver();

    // The lock file's path.
    QString path() const { return path_; }

    // The German message and explanation for a lock that could not be taken; for HeldElsewhere
    // and CannotBeTaken the explanation warns of what opening anyway risks.
    QString refusalText(Outcome outcome, const QString &databasePath) const;
    QString refusalExplanation(Outcome outcome) const;

    // The lock file of a database: the file's canonical path (a link leads to the file it stands
    // for) plus ".lock"; the absolute path plus ".lock" for a file that is not there yet.
    static QString lockPath(const QString &databasePath);

private:
    // Who holds the lock that could not be taken, as the lock file tells it.
    struct Holder {
        bool known = false;   // the lock file could be read
        QString computer;
        qint64 process = 0;
        QDateTime since;      // the lock file's time; invalid when it has none
    };
    Holder readHolder() const;
    // Locks the file and keeps it as this program's lock; false (the file telling why) when
    // another holds it.
    bool hold(const std::shared_ptr<QLockFile> &file);

    QString path_;
    std::shared_ptr<QLockFile> file_;
    Holder holder_;   // read when the lock is refused
};

} // namespace platform
