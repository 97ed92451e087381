/*
 * Polls a FIFO from a background thread: briefly opening the write end succeeds only while a
 * reader holds the pipe, which both frees that reader and sets the flag.
 */
#include "support/waiting_pipe.h"

#include <QFile>

#include <gtest/gtest.h>

#include <chrono>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

WaitingPipe::WaitingPipe(const QString &name) : path_(folder_.filePath(name))
{
    const QByteArray path = QFile::encodeName(path_);
    EXPECT_EQ(::mkfifo(path.constData(), 0600), 0);
    watcher_ = std::thread([this, path] {
        while (!done_) {
            // Without a reader holding the pipe open, opening its write end without waiting fails.
            const int writeEnd = ::open(path.constData(), O_WRONLY | O_NONBLOCK);
            if (writeEnd >= 0) {
                readerOpened_ = true;
                ::close(writeEnd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
}

WaitingPipe::~WaitingPipe()
{
    // Set before the join, which would otherwise never return. The thread must end before the
    // members it uses are destroyed.
    done_ = true;
    watcher_.join();
}
