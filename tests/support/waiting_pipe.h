#pragma once

#include <QString>
#include <QTemporaryDir>

#include <atomic>
#include <thread>

// A named pipe no one writes to, made in a temporary folder: opening it for reading waits for a
// writer. So that a reader that opens it anyway fails its test instead of hanging, a watcher
// opens the pipe's write end (and closes it at once) whenever a reader holds it open; that
// releases the reader, and `readerOpenedIt` tells that one did. A reader that refuses the pipe
// without opening it never meets the watcher.
class WaitingPipe {
public:
    explicit WaitingPipe(const QString &name);
    ~WaitingPipe();
    WaitingPipe(const WaitingPipe &) = delete;
    WaitingPipe &operator=(const WaitingPipe &) = delete;

    QString path() const { return path_; }
    bool readerOpenedIt() const { return readerOpened_; }

private:
    QTemporaryDir folder_;
    QString path_;
    std::atomic<bool> done_{false};
    std::atomic<bool> readerOpened_{false};
    std::thread watcher_;
};
