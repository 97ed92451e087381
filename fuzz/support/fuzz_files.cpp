#include "fuzz_files.h"

#include "platform/files.h"
#include "platform/text_files.h"

#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace fuzzing {

QString programFolder()
{
    static QTemporaryDir root;
    static const QString folder = [] {
        const QString path = QDir(root.path()).filePath(QStringLiteral("Programm"));
        QDir().mkpath(path);
        platform::setProgramFolderForTests(path);
        return path;
    }();
    return folder;
}

QString placeInput(const QString &name, const uint8_t *data, size_t size)
{
    const QString path = platform::childPath(programFolder(), name);
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    require(platform::writeBinaryFile(path, bytes), "the input can be written as a file");
    return path;
}

QString inputText(const uint8_t *data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
}

void require(bool holds, const char *what)
{
    if (holds)
        return;
    std::fprintf(stderr, "Property broken: %s\n", what);
    std::abort();
}

} // namespace fuzzing
