/*
 * Hands out the program's pictures by name, reading each file on first request and keeping the
 * decoded image in one shared Store. The named functions only supply a file name to picture(),
 * which looks in the store before it goes to the folder. Tests can point the store at another
 * folder and count the reads.
 */
#include "icons.h"

#include <QDir>
#include <QFile>
#include <QHash>

// The pictures are compiled into the user-interface library. A static library's resources are
// registered only when asked for (the linker drops an initialiser that nobody calls), and the
// request must stand outside any namespace.
static void registerResources()
{
    Q_INIT_RESOURCE(resources);
}

namespace icons {

namespace {

struct Store {
    // Registering in the constructor puts it ahead of the first lookup, since pictures are reached
    // only through store().
    Store() { registerResources(); }

    QString folder = QStringLiteral(":/icons");
    QHash<QString, QImage> pictures;   // file name -> picture read
    int reads = 0;
};

Store &store()
{
    static Store s;
    return s;
}

QImage picture(const QString &fileName)
{
    Store &s = store();
    const auto kept = s.pictures.constFind(fileName);
    if (kept != s.pictures.constEnd())
        return *kept;
    const QString path = QDir(s.folder).filePath(fileName);
    // A missing file gives a null image and does not count as a read. Nothing is remembered about
    // it, so the next request looks again.
    if (!QFile::exists(path))
        return QImage();
    ++s.reads;
    const QImage image(path);
    // A file that exists but cannot be decoded is not kept either; each request for it reads and
    // counts anew.
    if (!image.isNull())
        s.pictures.insert(fileName, image);
    return image;
}

} // namespace

// Function and file names differ in places, as with rosa1 and "rosa.png" or Print and "print.png".
// Resource paths are case-sensitive, so the spelling in the string must match the file exactly.
QImage Exit1() { return picture(QStringLiteral("Exit.png")); }
QImage DataIn() { return picture(QStringLiteral("DataIn.png")); }
QImage close() { return picture(QStringLiteral("close.png")); }
QImage DataDel() { return picture(QStringLiteral("DataDel.png")); }
QImage ArrowButtonR() { return picture(QStringLiteral("ArrowButtonR.png")); }
QImage ArrowButtonL() { return picture(QStringLiteral("ArrowButtonL.png")); }
QImage txtin() { return picture(QStringLiteral("txtin.png")); }
QImage ArrowButtonRmin() { return picture(QStringLiteral("ArrowButtonRmin.png")); }
QImage ausgang() { return picture(QStringLiteral("ausgang.png")); }
QImage txtoutPref() { return picture(QStringLiteral("txtoutPref.png")); }
QImage ArrowButtonLmin() { return picture(QStringLiteral("ArrowButtonLmin.png")); }
QImage minus2mini1() { return picture(QStringLiteral("minus2mini.png")); }
QImage alignlinks() { return picture(QStringLiteral("alignlinks.png")); }
QImage plus2mini1() { return picture(QStringLiteral("plus2mini.png")); }
QImage alignzent() { return picture(QStringLiteral("alignzent.png")); }
QImage user_add() { return picture(QStringLiteral("user_add.png")); }
QImage rose() { return picture(QStringLiteral("rose.png")); }
QImage Shared1() { return picture(QStringLiteral("Shared.png")); }
QImage post1() { return picture(QStringLiteral("post1.png")); }
QImage gelb() { return picture(QStringLiteral("gelb.png")); }
QImage InfominiRot() { return picture(QStringLiteral("InfominiRot.png")); }
QImage rosa1() { return picture(QStringLiteral("rosa.png")); }
QImage Screen1() { return picture(QStringLiteral("Screen.png")); }
QImage Print() { return picture(QStringLiteral("print.png")); }
QImage txtout() { return picture(QStringLiteral("txtout.png")); }
QImage editdeslectall() { return picture(QStringLiteral("editdeslectall.png")); }
QImage editselall() { return picture(QStringLiteral("editselall.png")); }
QImage redo() { return picture(QStringLiteral("redo.png")); }
QImage undo() { return picture(QStringLiteral("undo.png")); }
QImage InfominiRot2() { return picture(QStringLiteral("InfominiRot2.png")); }
QImage printMiniMini() { return picture(QStringLiteral("printMiniMini.png")); }

void setFolderForTests(const QString &folder)
{
    Store &s = store();
    s.folder = folder.isEmpty() ? QStringLiteral(":/icons") : folder;
    // The pictures are keyed by file name without the folder, so those of the previous folder
    // would otherwise still be returned.
    s.pictures.clear();
    s.reads = 0;
}

// Counts since the start or the last setFolderForTests: asking twice for the same readable picture
// adds 1.
int fileReads()
{
    return store().reads;
}

} // namespace icons
