/*
 * Keeps a list of file types and builds Qt dialog filters from their extensions. The list is made
 * on first use and grows through registerType; byName searches it, and the filters for given names
 * build on byName. References from all and byName point into the list, so do not hold them across
 * registerType, whose append may move the elements.
 */
#include "file_types.h"

namespace FileTypes {

namespace {

FileType make(const char *name, const char *extensions, const char *macType, const char *macCreator)
{
    const QString list = QString::fromLatin1(extensions);
    // Splitting an empty string would give one empty extension instead of none, hence the check.
    return FileType{QString::fromLatin1(name), list.isEmpty() ? QStringList() : list.split(QLatin1Char(';')),
                    QString::fromLatin1(macType), QString::fromLatin1(macCreator)};
}

} // namespace

QString FileType::filter() const
{
    QStringList patterns;
    for (const QString &extension : extensions)
        patterns << QLatin1Char('*') + extension;
    if (patterns.isEmpty())
        patterns << QStringLiteral("*");
    return name + QLatin1String(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

namespace {

QList<FileType> &registry()
{
    static QList<FileType> types = {
        make("image/gif", ".gif", "GIFf", "prvw"),
        make("image/pict", ".pict;.pic;.pct", "PICT", "ttxt"),
        make("image/png", ".png", "PNGf", "ogle"),
        make("image/tiff", ".jfx;.tif;.tiff", "TIFF", "????"),
        make("image/x-bmp", ".bmp", "BMPf", "ogle"),
        make("any", "", "????", "????"),
        make("rbd", ".rbd", "????", "????"),
        make("image/jpeg", ".jfif;.jpe;.jpeg;.jpg", "JPEG", "prvw"),
        make("text/plain",
             ".asc;.ascii;.bas;.c;.class;.cp;.cpp;.h;.hp;.hpp;.i3;.java;.m2;.m3;.mak;.text;.txt",
             "TEXT", "????"),
    };
    return types;
}

} // namespace

const QList<FileType> &all()
{
    return registry();
}

void registerType(const FileType &type)
{
    for (const FileType &known : registry()) {
        if (known.name.compare(type.name, Qt::CaseInsensitive) == 0)
            return;
    }
    registry().append(type);
}

// For "image/gif;image/png" the result is "image/gif;image/png (*.gif *.png)". An unknown name
// resolves to "any" and is shown as that.
QString combinedFilter(const QString &names)
{
    QStringList nameList;
    QStringList patterns;
    for (const QString &name : names.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const FileType &type = byName(name);
        nameList << type.name;
        for (const QString &extension : type.extensions)
            patterns << QLatin1Char('*') + extension;
    }
    if (patterns.isEmpty())
        patterns << QStringLiteral("*");
    patterns.removeDuplicates();
    return nameList.join(QLatin1Char(';')) + QLatin1String(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

const FileType &byName(const QString &name)
{
    const QList<FileType> &types = all();
    for (const FileType &type : types) {
        if (type.name.compare(name, Qt::CaseInsensitive) == 0)
            return type;
    }
    // The index counts from 0 in the registry's initial list, so "any" must stay its sixth entry;
    // registered types go to the end and do not shift it.
    return types.at(5);   // "any"
}

QString filter(const QString &name)
{
    return byName(name).filter();
}

const FileType &Jpeg()
{
    return byName(QStringLiteral("image/jpeg"));
}

} // namespace FileTypes
