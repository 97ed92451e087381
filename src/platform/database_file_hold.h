#pragma once

#include <QString>

namespace platform {

// An advisory lock on the database file itself, held while the program works on the file: the
// lock belongs to the file, not to one of its names, so a program reaching the file through any
// path or hard link meets it, and the system frees it when the program ends in any way (a crash,
// a kill). It lies on one byte far from the bytes the database engine locks, and the engine's own
// locks never meet it. A file opened for writing is held exclusively; a read-only one shared, so
// it still keeps out a program that writes.
class DatabaseFileHold {
public:
    DatabaseFileHold() = default;
    ~DatabaseFileHold();
    DatabaseFileHold(const DatabaseFileHold &) = delete;
    DatabaseFileHold &operator=(const DatabaseFileHold &) = delete;

    enum class Outcome {
        Held,          // this hold has the file now
        HeldByOther,   // another running program holds it
        Unavailable,   // the file cannot be opened, or the system offers no such lock
    };
    Outcome take(const QString &databasePath);
    bool held() const { return descriptor_ >= 0; }

    // The file's identity (its device and node), the same for every path to it; empty when the
    // file cannot be found.
    static QString fileIdentity(const QString &databasePath);

    // True when another running program (or another lock of this one) holds the whole file
    // locked: a lock file stays locked by the program that made it while that runs.
    static bool lockedByOther(const QString &path);

private:
    int descriptor_ = -1;
};

} // namespace platform
