#pragma once

#include <sys/types.h>

#include <atomic>
#include <future>
#include <thread>

// An X server that stops answering its clients (stopped, as one that hangs) while this object
// lives, and goes on when it ends. Only against a hang of the test itself it goes on by itself
// after a minute; wentOnByItself() tells whether it did: whatever waited for the server until
// then waited for it.
class HungServer {
public:
    explicit HungServer(pid_t server);
    ~HungServer();
    HungServer(const HungServer &) = delete;
    HungServer &operator=(const HungServer &) = delete;

    bool wentOnByItself() const { return wentOnByItself_; }

    // The process id of the X server a test program run on an X server of its own
    // (OwnXServer::runThisProgram) runs on; 0 elsewhere.
    static pid_t ofThisDisplay();

private:
    pid_t server_;
    std::promise<void> ended_;
    std::atomic<bool> wentOnByItself_{false};
    std::thread failsafe_;
};
