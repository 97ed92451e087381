/*
 * Wraps Qt's file, folder and process calls for the rest of the program. The program and home
 * folders come from Qt unless a test has set an override, which is kept in a static string and
 * read anew on each call. Failures come back as false; copyFile can also name the step that
 * failed.
 */
#include "files.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryFile>

namespace platform {

namespace {

QString &programFolderOverride()
{
    static QString folder;
    return folder;
}

QString &homeFolderOverride()
{
    static QString folder;
    return folder;
}

} // namespace

QString programFolder()
{
    const QString &fixed = programFolderOverride();
    return fixed.isEmpty() ? QCoreApplication::applicationDirPath() : fixed;
}

void setProgramFolderForTests(const QString &folder)
{
    programFolderOverride() = folder;
}

QString homeFolder()
{
    const QString &fixed = homeFolderOverride();
    return fixed.isEmpty() ? QDir::homePath() : fixed;
}

void setHomeFolderForTests(const QString &folder)
{
    homeFolderOverride() = folder;
}

// An absolute name is returned unchanged, without the folder.
QString childPath(const QString &folder, const QString &name)
{
    return QDir(folder).filePath(name);
}

bool hasControlCharacter(const QString &text)
{
    for (const QChar c : text) {
        // The line and paragraph separators are named because Unicode puts them in categories of
        // their own, not among the control characters.
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return true;
    }
    return false;
}

bool fileExists(const QString &path)
{
    return QFileInfo(path).isFile();
}

// Not the opposite of fileExists: for a path where nothing exists both return false.
bool isNoOrdinaryFile(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && !info.isFile();
}

QString noOrdinaryFileMessage(const QString &path)
{
    return QStringLiteral("Die Datei „%1“ ist keine gewöhnliche Datei, sondern ein Ordner, ein Gerät oder eine Pipe.")
        .arg(QDir::toNativeSeparators(path));
}

bool folderExists(const QString &path)
{
    return QFileInfo(path).isDir();
}

bool isWritable(const QString &path)
{
    return QFileInfo(path).isWritable();
}

bool createFolder(const QString &path)
{
    return QDir().mkpath(path);
}

bool copyFile(const QString &from, const QString &to, WriteFailure *failure)
{
    constexpr qint64 chunkBytes = 1024 * 1024;
    WriteFailure ignored = WriteFailure::None;
    WriteFailure &reason = failure ? *failure : ignored;
    // The reason is set ahead of each step that can fail, so an early return leaves the right one
    // behind. Keep that order when adding a step.
    reason = WriteFailure::NotRead;
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    // The copy grows under a temporary name beside the target, removed unless it is complete.
    QTemporaryFile copy(QFileInfo(to).absolutePath() + QStringLiteral("/.XXXXXX.part"));
    reason = WriteFailure::NotCreated;
    if (!copy.open())
        return false;
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(chunkBytes);
        reason = WriteFailure::NotRead;
        // A failed read can return an empty chunk just as the end of the file does; only the error
        // state tells them apart.
        if (source.error() != QFileDevice::NoError)
            return false;
        reason = WriteFailure::Incomplete;
        if (copy.write(chunk) != chunk.size())
            return false;
    }
    reason = WriteFailure::Incomplete;
    // Buffered data may fail to reach the disk only now, so this comes before the copy gets its
    // final name.
    if (!copy.flush())
        return false;
    // A temporary file is created for its owner alone; the copy takes the source's permissions
    // instead.
    copy.setPermissions(source.permissions());
    reason = WriteFailure::NotReplaced;
    if (!copy.rename(to))   // refuses an existing target
        return false;
    // After the rename the object refers to the target, and its destructor would delete the
    // finished copy.
    copy.setAutoRemove(false);
    reason = WriteFailure::None;
    return true;
}

bool renameFile(const QString &from, const QString &to)
{
    return QFile::rename(from, to);   // refuses an existing target; also renames folders
}

bool deleteFile(const QString &path)
{
    return QFile::remove(path);
}

bool openDocument(const QString &path)
{
    // fromLocalFile keeps characters such as "#" as part of the path, where parsing the text as a
    // URL would cut it there.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool openUrl(const QUrl &url)
{
    const QString scheme = url.scheme();
    if (!url.isValid() || (scheme != u"http" && scheme != u"https" && scheme != u"mailto"))
        return false;
    return QDesktopServices::openUrl(url);
}

bool launchProgram(const QString &path, const QStringList &arguments)
{
#ifdef Q_OS_MACOS
    // An application bundle is a folder; the system's "open" starts it.
    if (QFileInfo(path).isDir()) {
        QStringList openArguments{path};
        // Without "--args", "open" would take the arguments as its own options or as files to
        // open.
        if (!arguments.isEmpty())
            openArguments << QStringLiteral("--args") << arguments;
        return QProcess::startDetached(QStringLiteral("open"), openArguments);
    }
#endif
    return QProcess::startDetached(path, arguments);
}

} // namespace platform

