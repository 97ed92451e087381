#pragma once

#include <QFile>
#include <QString>

// The user's guide as its source stands, for the tests that hold it against the program.
namespace manual_text {

inline QByteArray fileContents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QString source()
{
    return QString::fromUtf8(fileContents(QStringLiteral(VELORIN_SOURCE_DIR "/manual/velorin.md")));
}

} // namespace manual_text
