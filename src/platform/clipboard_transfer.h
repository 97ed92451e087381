#pragma once

#include <QByteArray>
#include <QObject>

#include <cstdint>
#include <memory>

namespace platform {

// The selection a transfer asks, and the time of the server's clock it asks with (0: the time
// of its start). A drop from another program is asked of "XdndSelection" with the time of the
// drop.
struct ClipboardSelection {
    QByteArray name = "CLIPBOARD";
    uint32_t time = 0;
};

// One flavour of what another program holds on the X display's clipboard (the CLIPBOARD
// selection, or another one named: a drag's), fetched on a thread of its own over a connection of its own: a photo of tens of
// megabytes takes the owner a good second to hand over, which the editor's thread cannot wait
// for. It follows the selection protocol, large data coming in increments (INCR), and stops
// at `limit` bytes: a flavour beyond it is refused before the rest is read. It ends within
// its bound (`kSeconds`) of its start whatever the owner sends (slowly, or nothing but other events). A
// flavour of atoms (the flavours the owner offers, "TARGETS") comes as their names, one a line.
// It starts when told to (start()), once its receivers have connected to `finished`, which is
// then emitted once when it ends, from the transfer's thread; a receiver on another thread hears
// it through its event loop. Nothing waits for the transfer's thread: a transfer given up (its
// object destroyed) is cancelled, and its thread ends on its own soon after, unheard, freeing
// what it holds.
class ClipboardTransfer : public QObject {
    Q_OBJECT

public:
    static constexpr int kSeconds = 10;

    enum class Outcome {
        Running,       // not finished yet
        Done,          // bytes() holds the flavour
        Failed,        // no display, no owner, or the flavour not given (or given empty)
        BeyondLimit,   // the owner offers more than `limit` bytes
        Incomplete,    // the owner ended its increments before all the bytes it announced had come
        OutOfTime,     // the owner had not handed all over within the bound after the start
        Cancelled,
    };

    // A transfer of `target` ("image/png") from the display named (empty: the one DISPLAY names),
    // ending within `seconds` of its start (the program's own transfers keep kSeconds).
    ClipboardTransfer(const QByteArray &display, const QByteArray &target, qint64 limit,
                      const ClipboardSelection &selection = ClipboardSelection(), int seconds = kSeconds);
    // Cancels a transfer still running; its end is not heard.
    ~ClipboardTransfer() override;
    ClipboardTransfer(const ClipboardTransfer &) = delete;
    ClipboardTransfer &operator=(const ClipboardTransfer &) = delete;

    // Starts fetching, on a thread of its own (once); its bound counts from here.
    void start();
    // Stops the transfer as soon as its thread sees it; it finishes Cancelled unless it had ended.
    void cancel();
    // What came of it (Running until it has ended); the bytes once it is Done.
    Outcome outcome() const;
    QByteArray bytes() const;

signals:
    void finished();

private:
    struct Shared;

    QByteArray display_;
    ClipboardSelection selection_;
    QByteArray target_;
    qint64 limit_;
    int seconds_;
    bool started_ = false;
    std::shared_ptr<Shared> shared_;   // held by the transfer's thread as well, until it ends
};

} // namespace platform
