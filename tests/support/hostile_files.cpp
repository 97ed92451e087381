#include "hostile_files.h"

#include <QFile>
#include <QRandomGenerator>

namespace hostile {

namespace {

QByteArray bytesBetween(qsizetype size, int lowest, int highest)
{
    QRandomGenerator random(31);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &byte : bytes)
        byte = char(random.bounded(lowest, highest + 1));
    return bytes;
}

} // namespace

QByteArray randomBytes(qsizetype size)
{
    return bytesBetween(size, 0, 255);
}

QByteArray controlCharacters(qsizetype size)
{
    QByteArray bytes = bytesBetween(size, 1, 0x1F);
    for (qsizetype at = 0; at < bytes.size(); at += 3)
        bytes[at] = 'a';
    return bytes;
}

QByteArray highBytes(qsizetype size)
{
    return bytesBetween(size, 0x80, 0xFF);
}

bool writeSparseFile(const QString &path, qint64 size)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.resize(size);
}

} // namespace hostile
