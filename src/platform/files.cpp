#include "files.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace platform {

namespace {

QString &programFolderOverride()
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

QString childPath(const QString &folder, const QString &name)
{
    return QDir(folder).filePath(name);
}

bool hasControlCharacter(const QString &text)
{
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return true;
    }
    return false;
}

bool fileExists(const QString &path)
{
    return QFileInfo(path).isFile();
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

bool copyFile(const QString &from, const QString &to)
{
    return QFile::copy(from, to);   // refuses an existing target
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
        if (!arguments.isEmpty())
            openArguments << QStringLiteral("--args") << arguments;
        return QProcess::startDetached(QStringLiteral("open"), openArguments);
    }
#endif
    return QProcess::startDetached(path, arguments);
}

} // namespace platform

