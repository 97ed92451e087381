#include "database_file_hold.h"

#include <QFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {

namespace {

#if defined(Q_OS_UNIX) && defined(F_OFD_SETLK)

// The byte held: far above the bytes the database engine locks (from 1 GB on) and below 2 GB, so
// that file systems with 32-bit lock offsets take it as well. Advisory: reading and writing the
// byte stay free.
constexpr off_t kHeldByte = 0x7FFFFFF0;

int openFile(const QString &path, int flags)
{
    return ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
}

#endif

} // namespace

DatabaseFileHold::~DatabaseFileHold()
{
#ifdef Q_OS_UNIX
    if (descriptor_ >= 0)
        ::close(descriptor_);
#endif
}

DatabaseFileHold::Outcome DatabaseFileHold::take(const QString &databasePath)
{
#if defined(Q_OS_UNIX) && defined(F_OFD_SETLK)
    bool writable = true;
    int descriptor = openFile(databasePath, O_RDWR);
    if (descriptor < 0) {
        writable = false;
        descriptor = openFile(databasePath, O_RDONLY);
    }
    if (descriptor < 0)
        return Outcome::Unavailable;
    struct flock lock {};
    lock.l_type = writable ? F_WRLCK : F_RDLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = kHeldByte;
    lock.l_len = 1;
    if (::fcntl(descriptor, F_OFD_SETLK, &lock) == 0) {
        descriptor_ = descriptor;
        return Outcome::Held;
    }
    const bool heldByOther = errno == EAGAIN || errno == EACCES;
    ::close(descriptor);
    return heldByOther ? Outcome::HeldByOther : Outcome::Unavailable;
#else
    Q_UNUSED(databasePath);
    return Outcome::Unavailable;
#endif
}

QString DatabaseFileHold::fileIdentity(const QString &databasePath)
{
#ifdef Q_OS_UNIX
    struct stat status {};
    if (::stat(QFile::encodeName(databasePath).constData(), &status) != 0)
        return QString();
    return QString::number(quint64(status.st_dev)) + QLatin1Char(':') + QString::number(quint64(status.st_ino));
#else
    Q_UNUSED(databasePath);
    return QString();
#endif
}

bool DatabaseFileHold::lockedByOther(const QString &path)
{
#if defined(Q_OS_UNIX) && defined(F_OFD_SETLK)
    const int descriptor = openFile(path, O_RDONLY);
    if (descriptor < 0)
        return false;
    // A shared lock taken for a moment meets the exclusive one of a running holder.
    const bool locked = ::flock(descriptor, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(descriptor);
    return locked;
#else
    Q_UNUSED(path);
    return false;
#endif
}

} // namespace platform
