#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace platform {

// SIGTERM, SIGHUP and SIGINT (what a logout, a shutdown, a closed terminal or Ctrl+C in the
// terminal sends) while an object lives: the signal only notes itself (a byte into a pipe of
// the object's own), and `ended` runs in the event loop, where the program can end through its
// ordinary path. One object at a time; its end restores what the signals did before.
class EndSignals : public QObject {
public:
    explicit EndSignals(std::function<void()> ended, QObject *parent = nullptr);
    ~EndSignals() override;
    EndSignals(const EndSignals &) = delete;
    EndSignals &operator=(const EndSignals &) = delete;

    // True once a signal has been taken in the event loop.
    bool arrived() const { return arrived_; }

private:
    void take();

    std::function<void()> ended_;
    QSocketNotifier *notifier_ = nullptr;
    bool arrived_ = false;
};

} // namespace platform
