// Another program that drags a file's bytes under a type onto a window of the X display, over
// X's drop protocol spoken by hand (see clipboard_owner_by_hand.h), as a careless or slow
// program does or as a proper one:
//   `velorin_drag_source <window> <x> <y> <mime type> <file>`: hands the bytes over at once
//   `... held`: once a byte comes on its input
//   `... silent <pause ms>`: never
//   `... increments <announced bytes> <part bytes> <pause ms>`: in parts
// It says "ready" on its output, then how the drag goes, and ends when its input ends.

#include "clipboard_owner_by_hand.h"

#include <QFile>

int main(int argc, char **argv)
{
    if (argc < 6)
        return 2;
    QFile file(QString::fromLocal8Bit(argv[5]));
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    HandOwner source;
    source.dropOnto = uint32_t(QByteArray(argv[1]).toULong());
    source.atX = QByteArray(argv[2]).toInt();
    source.atY = QByteArray(argv[3]).toInt();
    source.type = argv[4];
    source.bytes = file.readAll();
    return readHow(source, argc, argv, 6) ? serveByHand(source) : 2;
}
