#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>

#include <memory>

namespace platform {

// One program per database file. While a program works on a database it holds two locks: a lock
// on the file itself (`DatabaseFileHold`), which every program on this computer meets whatever
// path or link it took to the file, and the lock file beside it ("Velorin.rbd.lock", beside the
// file a symbolic link leads to), which names the holder and reaches programs on other computers
// sharing the file. A second copy of the program started on the same file is refused. A lock file
// left behind by a program that no longer works on the file (after a crash) is taken over.
// Within one program the locks of one file are shared: the file stays locked until the last one
// goes.
class DatabaseLock {
public:
    explicit DatabaseLock(const QString &databasePath);
    ~DatabaseLock();
    DatabaseLock(const DatabaseLock &) = delete;
    DatabaseLock &operator=(const DatabaseLock &) = delete;

    enum class Outcome {
        Taken,              // held now; also where no lock file can be made (a read-only folder,
                            // where nothing can be saved either)
        HeldHere,           // a running program holds it: never to be opened anyway
        HeldElsewhere,      // the lock file names a program on another computer; whether it
                            // runs is unknown
        CannotBeTaken,      // the lock file cannot be read or removed (a folder of its name, say)
    };
    Outcome acquire();

    // After the user chose to work on the database anyway (HeldElsewhere, CannotBeTaken): the
    // lock file is removed and taken when that can be done. True when the program holds the
    // database now, by its lock file or by the lock on the file itself; false when it would work
    // without either (the program must then not open the database).
    bool takeOver();

    // The lock file's path.
    QString path() const { return path_; }

    // The German message and explanation for a lock that could not be taken; for HeldElsewhere
    // and CannotBeTaken the explanation warns of what opening anyway risks.
    QString refusalText(Outcome outcome, const QString &databasePath) const;
    QString refusalExplanation(Outcome outcome) const;
    // The German message when `takeOver` fails.
    QString takeOverFailure(const QString &databasePath) const;

    // The lock file of a database: the file's canonical path (a link leads to the file it stands
    // for) plus ".lock"; the absolute path plus ".lock" for a file that is not there yet.
    static QString lockPath(const QString &databasePath);

private:
    // The locks of one file held by this program; shared by its `DatabaseLock`s of the file.
    struct Holding;
    // The locks this program holds, by file identity.
    static QHash<QString, std::weak_ptr<Holding>> &heldLocks();

    // Who holds the lock that could not be taken, as the lock file tells it.
    struct Holder {
        // Unfit: far longer than a lock, or no file (a pipe, a device); never opened.
        // LinkToNothing: a symbolic link whose target is not there.
        enum class LockFile { Complete, Missing, Empty, Folder, Unreadable, Garbled, Unfit, LinkToNothing };
        LockFile lockFile = LockFile::Missing;
        QString computer;     // with a complete lock file
        qint64 process = 0;
        QDateTime since;      // the lock file's time (a link's own); invalid when it has none
        QString target;       // where a link to nothing leads
    };
    Holder readHolder() const;
    Holder readHolderOnce() const;
    QString lockFileDescription() const;
    // Takes the lock file of the holding being made, removing a left one first when asked.
    bool takeLockFile(bool removeFirst);
    // Keeps the holding as this program's locks of the file.
    void keep();

    QString databasePath_;
    QString path_;
    QString identity_;                   // the file's identity, or the lock file's path
    std::shared_ptr<Holding> holding_;   // held, or being taken while the user decides
    Holder holder_;                      // read when the lock is refused
};

} // namespace platform
