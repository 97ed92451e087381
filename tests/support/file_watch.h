#pragma once

#include <QByteArray>
#include <QString>

#include <sys/stat.h>

// What the kernel tells of a file from the moment this is made: whether a program that opened
// it only to read it has closed it again (it has read it).
class FileReadWatch {
public:
    explicit FileReadWatch(const QString &path);
    ~FileReadWatch();
    FileReadWatch(const FileReadWatch &) = delete;
    FileReadWatch &operator=(const FileReadWatch &) = delete;

    // Whether the file has been read and closed since; false while nothing was, or where it
    // cannot be watched.
    bool readAndClosed();

private:
    int watch_ = -1;
    bool closed_ = false;
};

// A file as it lies on disk: a write in place changes its time, a write that replaces it (to
// a new file renamed over it) its inode, and either its bytes.
struct FileOnDisk {
    ino_t inode = 0;
    timespec modified{};
    QByteArray bytes;

    static FileOnDisk of(const QString &path);
    bool operator==(const FileOnDisk &other) const
    {
        return inode == other.inode && modified.tv_sec == other.modified.tv_sec
               && modified.tv_nsec == other.modified.tv_nsec && bytes == other.bytes;
    }
};
