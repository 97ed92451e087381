// Another program with a picture on the system's clipboard, as a photo copied in an image viewer:
// `velorin_clipboard_owner <mime type> <file>` puts the file's bytes on the clipboard under the
// type, says "ready" on its output, and serves them until its input ends. Served by hand (see
// clipboard_owner_by_hand.h), as a careless or slow program does:
//   `velorin_clipboard_owner <mime type> <file> increments <announced bytes> <part bytes> <pause ms>`
//   `velorin_clipboard_owner <mime type> <file> silent <pause ms>`
//   `velorin_clipboard_owner <mime type> <file> flavours <flavours announced> <retake ms, 0: never>`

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
    const QByteArray how = argc > 3 ? QByteArray(argv[3]) : QByteArray();
    if (how == "increments" && argc == 7) {
        owner.announced = QByteArray(argv[4]).toLongLong();
        owner.part = QByteArray(argv[5]).toLongLong();
        owner.pauseMs = QByteArray(argv[6]).toInt();
        return owner.part > 0 ? serveByHand(owner) : 2;
    }
    if (how == "silent" && argc == 5) {
        owner.silent = true;
        owner.pauseMs = QByteArray(argv[4]).toInt();
        return serveByHand(owner);
    }
    if (how == "flavours" && argc == 6) {
        owner.flavours = QByteArray(argv[4]).toInt();
        owner.retakeMs = QByteArray(argv[5]).toInt();
        owner.announced = owner.part = owner.bytes.size();   // its own flavour in one increment
        return owner.flavours >= 2 && owner.part > 0 ? serveByHand(owner) : 2;
    }
    return argc == 3 ? serveThroughQt(argc, argv, owner.type, owner.bytes) : 2;
}
