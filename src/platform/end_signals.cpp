#include "platform/end_signals.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr std::array kEndSignals{SIGTERM, SIGHUP, SIGINT};

// The pipe's two ends: the handler writes into [0], the event loop reads from [1].
int pipeEnds[2] = {-1, -1};
struct sigaction previous[kEndSignals.size()];

// Only what is safe in a signal handler: one write, errno kept.
void noteSignal(int)
{
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[0], &byte, 1);
    errno = savedErrno;
}

} // namespace

EndSignals::EndSignals(std::function<void()> ended, QObject *parent) : QObject(parent), ended_(std::move(ended))
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pipeEnds) != 0)
        return;
    // A full pipe drops the byte rather than blocking the handler; one byte is enough.
    ::fcntl(pipeEnds[0], F_SETFL, ::fcntl(pipeEnds[0], F_GETFL) | O_NONBLOCK);
    notifier_ = new QSocketNotifier(pipeEnds[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &EndSignals::take);
    struct sigaction action = {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kEndSignals.size(); ++i)
        ::sigaction(kEndSignals[i], &action, &previous[i]);
}

EndSignals::~EndSignals()
{
    if (!notifier_)
        return;
    for (std::size_t i = 0; i < kEndSignals.size(); ++i)
        ::sigaction(kEndSignals[i], &previous[i], nullptr);
    delete notifier_;
    for (int &end : pipeEnds) {
        ::close(end);
        end = -1;
    }
}

void EndSignals::take()
{
    char bytes[16];
    [[maybe_unused]] const ssize_t read = ::read(pipeEnds[1], bytes, sizeof bytes);
    if (arrived_)
        return;   // a second signal while the first one's end runs changes nothing
    arrived_ = true;
    ended_();
}

} // namespace platform
