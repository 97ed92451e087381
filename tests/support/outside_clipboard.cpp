/*
 * Starts a helper process that owns the clipboard and talks to it through its standard streams:
 * words it prints report its state, and closing its input ends it. The constructor blocks until
 * "ready" arrives or waiting fails, and signals stop and resume the process. OutsidePhoto writes
 * the bytes into a temporary folder, hands the file to such a process and can then wait until this
 * program's clipboard shows the type.
 */
#include "support/outside_clipboard.h"

#include "platform/picture.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QProcessEnvironment>
#include <QTest>

#include <csignal>
#include <random>

namespace {

constexpr int kOwnerLimitMs = 60000;   // only against hangs

} // namespace

OutsideClipboard::OutsideClipboard(const QString &type, const QString &path, const QString &display,
                                   const QStringList &how)
{
    if (!display.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        process_.setProcessEnvironment(environment);
    }
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QStringLiteral(VELORIN_CLIPBOARD_OWNER), QStringList{type, path} + how);
    QByteArray said;
    // Output may come in pieces, so it is gathered until the word is complete. The loop also ends
    // when the process exits or never started.
    while (!said.contains("ready") && process_.waitForReadyRead(kOwnerLimitMs))
        said += process_.readAllStandardOutput();
    serving_ = said.contains("ready");
}

void OutsideClipboard::hang()
{
    ::kill(pid_t(process_.processId()), SIGSTOP);
}

void OutsideClipboard::goOn()
{
    ::kill(pid_t(process_.processId()), SIGCONT);
}

bool OutsideClipboard::waitUntilAsked(int limitMs)
{
    // Bytes already buffered are taken first, since waitForReadyRead() waits for new ones.
    while (!said_.contains("asked") && (process_.bytesAvailable() > 0 || process_.waitForReadyRead(limitMs)))
        said_ += process_.readAllStandardOutput();
    return said_.contains("asked");
}

OutsideClipboard::~OutsideClipboard()
{
    // A stopped process cannot notice the end of its input, so it has to run again before the
    // channel is closed.
    goOn();
    process_.closeWriteChannel();   // its input ends: it quits
    if (!process_.waitForFinished(kOwnerLimitMs))
        process_.kill();
}

OutsidePhoto::OutsidePhoto(const QString &type, const QByteArray &bytes, const QStringList &how) : type(type)
{
    QFile file(folder.filePath(QStringLiteral("foto")));
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    file.close();
    owner = std::make_unique<OutsideClipboard>(type, file.fileName(), QString(), how);
}

bool OutsidePhoto::isKnown() const
{
    // Data this program put on the clipboard itself does not count, even when it has the same
    // type.
    return owner->isServing() && QTest::qWaitFor([&] {
               const QClipboard *clipboard = QGuiApplication::clipboard();
               const QMimeData *data = clipboard->mimeData();
               return !clipboard->ownsClipboard() && data && data->formats().contains(type);
           }, kOwnerLimitMs);
}

QByteArray grainPng()
{
    QImage image(640, 480, QImage::Format_RGB32);
    // The fixed seed gives the same picture on each run. Its 307,200 pixels of three random bytes
    // each hardly compress, so the PNG stays near 900 KB.
    std::minstd_rand random(5);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, QRgb(random()) | 0xFF000000u);
    }
    return platform::pictureToBytes(image, "PNG");
}
