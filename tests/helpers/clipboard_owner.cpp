// Another program with a picture on the system's clipboard, as a photo copied in an image viewer:
// `velorin_clipboard_owner <mime type> <file>` puts the file's bytes on the clipboard under the
// type, says "ready" on its output, and serves them until its input ends. Served by hand (see
// clipboard_owner_by_hand.h), as a careless or slow program does:
//   `velorin_clipboard_owner <mime type> <file> increments <announced bytes> <part bytes> <pause ms>`
//   `velorin_clipboard_owner <mime type> <file> silent <pause ms>`
//   `velorin_clipboard_owner <mime type> <file> flavours <flavours announced> <retake ms, 0: never>`
//   `velorin_clipboard_owner <mime type> <file> held`

#include "clipboard_owner_by_hand.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QSocketNotifier>

#include <cstdio>
#include <unistd.h>

namespace {

int serveThroughQt(int argc, char **argv, const QByteArray &type, const QByteArray &bytes)
{
    QGuiApplication app(argc, argv);
    auto *data = new QMimeData;
    data->setData(QString::fromLatin1(type), bytes);
    QGuiApplication::clipboard()->setMimeData(data);
    std::puts("ready");
    std::fflush(stdout);
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&app] {
        char byte = 0;
        if (::read(STDIN_FILENO, &byte, 1) <= 0)
            app.quit();
    });
    return app.exec();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3)
        return 2;
    QFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    HandOwner owner;
    owner.type = argv[1];
    owner.bytes = file.readAll();
    if (argc == 3)
        return serveThroughQt(argc, argv, owner.type, owner.bytes);
    return readHow(owner, argc, argv, 3) ? serveByHand(owner) : 2;
}
