#pragma once

#include <QFile>
#include <QString>

// Whether a document XML file holds a text (a run's text stands there in Base64) or a
// character or paragraph style of a name.
inline bool documentXmlHoldsText(const QString &path, const QString &text)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.readAll().contains(text.toUtf8().toBase64());
}

inline bool documentXmlHoldsStyle(const QString &path, const QString &name)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.readAll().contains("n=\"" + name.toUtf8() + '"');
}
