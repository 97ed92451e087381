/*
 * Watches through Linux inotify whether a file was read and closed, and takes snapshots of a file
 * to compare.
 */
#include "support/file_watch.h"

#include <QFile>

#include <sys/inotify.h>
#include <unistd.h>

// Non-blocking, so that readAndClosed returns at once when no event is waiting.
FileReadWatch::FileReadWatch(const QString &path)
    : watch_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    if (watch_ >= 0 && ::inotify_add_watch(watch_, QFile::encodeName(path).constData(), IN_CLOSE_NOWRITE) < 0) {
        ::close(watch_);
        watch_ = -1;
    }
}

FileReadWatch::~FileReadWatch()
{
    if (watch_ >= 0)
        ::close(watch_);
}

bool FileReadWatch::readAndClosed()
{
    alignas(inotify_event) char events[4096];
    while (!closed_ && watch_ >= 0) {
        const ssize_t got = ::read(watch_, events, sizeof events);
        if (got <= 0)
            break;
        for (ssize_t at = 0; at < got;) {
            const auto *event = reinterpret_cast<const inotify_event *>(events + at);
            closed_ = closed_ || (event->mask & IN_CLOSE_NOWRITE) != 0;
            // Events vary in length: each header is followed by `len` bytes of name.
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
    return closed_;
}

// Opens the file read-only and closes it, which a FileReadWatch on the same path reports as a
// read. A missing file keeps the default values.
FileOnDisk FileOnDisk::of(const QString &path)
{
    FileOnDisk file;
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) == 0) {
        file.inode = status.st_ino;
        file.modified = status.st_mtim;
    }
    QFile bytes(path);
    if (bytes.open(QIODevice::ReadOnly))
        file.bytes = bytes.readAll();
    return file;
}
