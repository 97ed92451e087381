/*
 * Takes the write permission from a folder and, for the superuser, sets its immutable flag too;
 * the destructor undoes both, and holds() finds out by trying to create a file.
 */
#include "read_only_folder.h"

#include <QFile>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

ReadOnlyFolder::ReadOnlyFolder(const QString &path)
    : path_(path)
{
    ::chmod(QFile::encodeName(path_).constData(), 0555);
    if (::geteuid() == 0)
        setImmutable(true);
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    // The flag has to go first, because the permissions of an immutable folder cannot be changed.
    if (::geteuid() == 0)
        setImmutable(false);
    ::chmod(QFile::encodeName(path_).constData(), 0755);
}

bool ReadOnlyFolder::holds() const
{
    const QByteArray probe = QFile::encodeName(path_ + QStringLiteral("/.probe"));
    const int fd = ::open(probe.constData(), O_CREAT | O_EXCL | O_WRONLY, 0600);
    if (fd < 0)
        return true;
    ::close(fd);
    ::unlink(probe.constData());
    return false;
}

void ReadOnlyFolder::setImmutable(bool immutable)
{
    const int fd = ::open(QFile::encodeName(path_).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return;
    // The present flags are read and one bit is changed, so the folder's other flags stay.
    int flags = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
        flags = immutable ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    ::close(fd);
}
