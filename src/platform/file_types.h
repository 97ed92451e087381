#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The program's file types. A file dialog names a type; the type supplies the extensions that
// the dialog offers. The platform keeps no registry of its own, so a type is simply known
// from its first use on.
namespace FileTypes {

struct FileType {
    QString name;
    QStringList extensions;   // with the leading dot
    QString macType;          // four-character codes; "????" matches any
    QString macCreator;

    // The dialog filter in Qt's form: "rbd (*.rbd)", "any (*)".
    QString filter() const;
};

// The types in the order of their creation: first the nine of the program, "image/gif",
// "image/pict", "image/png", "image/tiff", "image/x-bmp", "any", "rbd", "image/jpeg",
// "text/plain", then those registered later.
const QList<FileType> &all();

// Makes a type known to the dialogs; a type whose name is known already is left as it is.
void registerType(const FileType &type);

// The types of the names joined by ";" (the form in which several types are given to a
// dialog) as one Qt filter offering all their extensions.
QString combinedFilter(const QString &names);

// The type of that name (compared without regard to case); the type "any" for an unknown name.
const FileType &byName(const QString &name);

// The dialog filter of the type of that name.
QString filter(const QString &name);

// The JPEG type, for the window picture's save dialog.
const FileType &Jpeg();

} // namespace FileTypes
