/*
 * Runs a helper process that drags a file's bytes onto a window and reports its progress in words
 * on standard output. What it says gathers in said_ and is never cleared, so a wait also finds a
 * word that came earlier. One wait blocks the event loop and the other runs it; a byte written to
 * the helper's input lets it hand over data it holds.
 */
#include "support/outside_drag.h"

#include <QFile>
#include <QProcessEnvironment>
#include <QTest>
#include <QTimer>

namespace {

constexpr int kDragLimitMs = 120000;   // only against hangs

} // namespace

OutsideDrag::OutsideDrag(quintptr window, QPoint at, const QString &type, const QByteArray &bytes, const QStringList &how,
                         const QString &display)
{
    const QString path = folder_.filePath(QStringLiteral("gezogen"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    // Closing flushes the bytes to disk before the helper is started with the path.
    file.close();
    if (!display.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display);
        process_.setProcessEnvironment(environment);
    }
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QStringLiteral(VELORIN_DRAG_SOURCE),
                   QStringList{QString::number(window), QString::number(at.x()), QString::number(at.y()), type, path} + how);
}

OutsideDrag::~OutsideDrag()
{
    process_.closeWriteChannel();   // its input ends: it quits
    if (!process_.waitForFinished(kDragLimitMs))
        process_.kill();
}

QByteArray OutsideDrag::said()
{
    said_ += process_.readAllStandardOutput();
    return said_;
}

bool OutsideDrag::waitUntilReady()
{
    while (!said().contains("ready")) {
        // After a timeout or an exit the text is searched once more, in case the word came with
        // the last output.
        if (!process_.waitForReadyRead(kDragLimitMs))
            return said().contains("ready");
    }
    return true;
}

bool OutsideDrag::waitFor(const QByteArray &word)
{
    // A drag the window refused is not dropped.
    static_cast<void>(QTest::qWaitFor([&] { return said().contains(word) || said().contains("refused") || process_.state() == QProcess::NotRunning; },
                                      kDragLimitMs));
    return said().contains(word);
}

void OutsideDrag::release()
{
    process_.write("1");
    process_.waitForBytesWritten(kDragLimitMs);
}

void onceSaid(OutsideDrag &drag, const QByteArray &word, const std::function<void()> &act)
{
    // The timer has no parent and frees itself once the word has come. The drag is held by
    // reference, so it must live until then.
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, &drag, word, act] {
        if (!drag.said().contains(word))
            return;
        // Stopped before act() runs: an event loop inside act() would otherwise fire the timer
        // again and call act() twice.
        poll->stop();
        poll->deleteLater();
        act();
    });
    poll->start(10);
}
