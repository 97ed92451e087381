/*
 * Stops a server process with SIGSTOP for the object's lifetime, while a second thread waits on a
 * promise and resumes the server if a minute passes first.
 */
#include "support/hung_server.h"

#include "support/own_x_server.h"

#include <QtGlobal>

#include <chrono>
#include <csignal>

namespace {

constexpr auto kAgainstHangs = std::chrono::minutes(1);

} // namespace

HungServer::HungServer(pid_t server) : server_(server)
{
    if (server_ > 0)
        ::kill(server_, SIGSTOP);
    failsafe_ = std::thread([this, ended = ended_.get_future()] {
        if (ended.wait_for(kAgainstHangs) == std::future_status::timeout) {
            wentOnByItself_ = true;
            if (server_ > 0)
                ::kill(server_, SIGCONT);
        }
    });
}

HungServer::~HungServer()
{
    // Fulfilling the promise wakes the waiting thread at once, so the join need not last out the
    // minute.
    ended_.set_value();
    failsafe_.join();
    if (server_ > 0)
        ::kill(server_, SIGCONT);
}

pid_t HungServer::ofThisDisplay()
{
    return pid_t(qEnvironmentVariableIntValue(kOwnXServerVariable));
}
