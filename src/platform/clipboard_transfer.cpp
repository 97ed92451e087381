#include "platform/clipboard_transfer.h"

#include "platform/xcb_atom.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;
// Read from the property at one time, in 32-bit units: a megabyte, so a cancel is seen soon.
constexpr uint32_t kReadWords = 256 * 1024;
// Atoms' names asked for at one time: one wait for the server's answers to them all, and a cancel
// is seen soon.
constexpr size_t kNamesAsked = 1024;

using Outcome = ClipboardTransfer::Outcome;

struct FreedEvent {
    void operator()(void *event) const { std::free(event); }
};
using Event = std::unique_ptr<xcb_generic_event_t, FreedEvent>;

// The transfer's connection to the display and the window the owner writes to.
class Session {
public:
    Session(const QByteArray &display, int wakeUp, const std::atomic<bool> &cancelled, Clock::time_point deadline)
        : wakeUp_(wakeUp), cancelled_(cancelled), deadline_(deadline)
    {
        int screenNumber = 0;
        connection_ = xcb_connect(display.isEmpty() ? nullptr : display.constData(), &screenNumber);
        if (xcb_connection_has_error(connection_))
            return;
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
        for (int i = 0; i < screenNumber && screens.rem > 1; ++i)
            xcb_screen_next(&screens);
        window_ = xcb_generate_id(connection_);
        const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screens.data->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    }
    ~Session() { xcb_disconnect(connection_); }
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    bool isOpen() const { return window_ != 0; }
    xcb_connection_t *connection() const { return connection_; }
    xcb_window_t window() const { return window_; }

    xcb_atom_t atom(const QByteArray &name) const { return internedAtom(connection_, name); }

    // Why the transfer stops here: cancelled, or out of time; Running when it goes on.
    Outcome stopped() const
    {
        if (cancelled_)
            return Outcome::Cancelled;
        return Clock::now() >= deadline_ ? Outcome::OutOfTime : Outcome::Running;
    }

    // The next event of the kind for which `wanted` holds; none when the transfer was cancelled
    // or ran out of time (`stop` says which) or the connection failed (`stop` Failed).
    template <typename Wanted>
    Event next(uint8_t kind, Wanted wanted, Outcome &stop)
    {
        xcb_flush(connection_);
        for (;;) {
            stop = stopped();
            if (stop != Outcome::Running)
                return nullptr;
            if (Event event{xcb_poll_for_event(connection_)}) {
                if ((event->response_type & 0x7f) == kind && wanted(event.get()))
                    return event;
                continue;
            }
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline_ - Clock::now());
            pollfd waits[2] = {{xcb_get_file_descriptor(connection_), POLLIN, 0}, {wakeUp_, POLLIN, 0}};
            if (xcb_connection_has_error(connection_)) {
                stop = Outcome::Failed;
                return nullptr;
            }
            ::poll(waits, 2, int(std::max<qint64>(left.count(), 0)));
        }
    }

    // The next new value of the property `property` of the window.
    Event nextNewValue(xcb_atom_t property, Outcome &stop)
    {
        return next(XCB_PROPERTY_NOTIFY, [this, property](xcb_generic_event_t *event) {
            const auto *change = reinterpret_cast<xcb_property_notify_event_t *>(event);
            return change->window == window_ && change->atom == property && change->state == XCB_PROPERTY_NEW_VALUE;
        }, stop);
    }

    // Appends the property's whole value to `into` and deletes it; its type in `type`. Refused
    // when `into` would exceed `limit` (nothing beyond it is read).
    Outcome readProperty(xcb_atom_t property, qint64 limit, QByteArray &into, xcb_atom_t &type)
    {
        for (uint32_t offset = 0;;) {
            if (const Outcome stop = stopped(); stop != Outcome::Running)
                return stop;
            xcb_get_property_reply_t *reply = xcb_get_property_reply(
                connection_,
                xcb_get_property(connection_, 1, window_, property, XCB_GET_PROPERTY_TYPE_ANY, offset, kReadWords),
                nullptr);
            if (!reply)
                return Outcome::Failed;
            const int length = xcb_get_property_value_length(reply);
            const uint32_t after = reply->bytes_after;
            type = reply->type;
            if (into.size() + length + qint64(after) > limit) {
                std::free(reply);
                return Outcome::BeyondLimit;
            }
            into.append(static_cast<const char *>(xcb_get_property_value(reply)), length);
            std::free(reply);
            if (after == 0)
                return Outcome::Done;
            offset += uint32_t(length) / 4;
        }
    }

private:
    xcb_connection_t *connection_ = nullptr;
    xcb_window_t window_ = 0;
    int wakeUp_;
    const std::atomic<bool> &cancelled_;
    Clock::time_point deadline_;
};

// The selection's `target` as the owner hands it over into `bytes`, of the type `type`.
Outcome fetch(Session &session, const ClipboardSelection &selection, const QByteArray &target, qint64 limit,
              QByteArray &bytes, xcb_atom_t &type)
{
    if (!session.isOpen())
        return Outcome::Failed;
    xcb_connection_t *connection = session.connection();
    const xcb_atom_t property = session.atom("VELORIN_CLIPBOARD");
    const xcb_atom_t incr = session.atom("INCR");
    // The request carries a time of the server's clock: the one given, else that of an empty
    // change of our property.
    Outcome stop = Outcome::Failed;
    uint32_t time = selection.time;
    if (time == 0) {
        xcb_change_property(connection, XCB_PROP_MODE_APPEND, session.window(), property, XCB_ATOM_STRING, 8, 0, nullptr);
        const Event stamp = session.nextNewValue(property, stop);
        if (!stamp)
            return stop;
        time = reinterpret_cast<xcb_property_notify_event_t *>(stamp.get())->time;
    }
    xcb_convert_selection(connection, session.window(), session.atom(selection.name), session.atom(target), property, time);
    const Event answer = session.next(XCB_SELECTION_NOTIFY, [&session](xcb_generic_event_t *event) {
        return reinterpret_cast<xcb_selection_notify_event_t *>(event)->requestor == session.window();
    }, stop);
    if (!answer)
        return stop;
    if (reinterpret_cast<xcb_selection_notify_event_t *>(answer.get())->property == XCB_NONE)
        return Outcome::Failed;   // the owner does not give the flavour
    QByteArray first;
    // The whole value at once, or (INCR) the size to come; reading deletes it, which asks for
    // the first increment.
    const Outcome read = session.readProperty(property, limit, first, type);
    if (read != Outcome::Done || type != incr) {
        bytes = std::move(first);
        return read;
    }
    // The size the owner announced (a lower bound, by the protocol): fewer bytes are a transfer
    // it ended early.
    const qint64 announced = first.size() >= 4 ? qint64(*reinterpret_cast<const uint32_t *>(first.constData())) : 0;
    if (announced > limit)
        return Outcome::BeyondLimit;
    for (;;) {
        if (!session.nextNewValue(property, stop))
            return stop;
        const qint64 before = bytes.size();
        const Outcome increment = session.readProperty(property, limit, bytes, type);
        if (increment != Outcome::Done)
            return increment;
        if (bytes.size() == before)   // an empty increment ends the transfer
            return bytes.size() < announced ? Outcome::Incomplete : Outcome::Done;
    }
}

// The atoms in `atoms` as their names into `names`, one a line. They are asked for many at a
// time, and between these the transfer stops when cancelled or out of time.
Outcome atomNames(const Session &session, const QByteArray &atoms, QByteArray &names)
{
    std::vector<xcb_atom_t> listed(size_t(atoms.size()) / sizeof(xcb_atom_t));
    std::memcpy(listed.data(), atoms.constData(), listed.size() * sizeof(xcb_atom_t));
    xcb_connection_t *connection = session.connection();
    std::vector<xcb_get_atom_name_cookie_t> asked;
    for (size_t first = 0; first < listed.size(); first += kNamesAsked) {
        if (const Outcome stop = session.stopped(); stop != Outcome::Running)
            return stop;
        asked.clear();
        for (size_t i = first; i < std::min(listed.size(), first + kNamesAsked); ++i)
            asked.push_back(xcb_get_atom_name(connection, listed[i]));
        for (const xcb_get_atom_name_cookie_t cookie : asked) {
            xcb_get_atom_name_reply_t *reply = xcb_get_atom_name_reply(connection, cookie, nullptr);
            if (reply)
                names.append(xcb_get_atom_name_name(reply), xcb_get_atom_name_name_length(reply));
            names += '\n';
            std::free(reply);
        }
    }
    return Outcome::Done;
}

} // namespace

// What the transfer's thread shares with the object, which may go before the thread ends.
struct ClipboardTransfer::Shared {
    Shared() : wakeUp(::eventfd(0, EFD_CLOEXEC)) {}
    ~Shared()
    {
        if (wakeUp >= 0)
            ::close(wakeUp);
    }
    Shared(const Shared &) = delete;
    Shared &operator=(const Shared &) = delete;

    // Fetches as the transfer's thread, then says how it ended to the object, if it is still there.
    void run(const QByteArray &display, const ClipboardSelection &selection, const QByteArray &target, qint64 limit,
             Clock::time_point deadline)
    {
        QByteArray fetched;
        Outcome ended = Outcome::Failed;
        {
            Session session(display, wakeUp, cancelled, deadline);
            xcb_atom_t type = XCB_NONE;
            ended = fetch(session, selection, target, limit, fetched, type);
            if (ended == Outcome::Done && type == XCB_ATOM_ATOM) {
                QByteArray names;
                ended = atomNames(session, fetched, names);
                fetched = std::move(names);
            }
        }
        if (ended == Outcome::Done && fetched.isEmpty())
            ended = Outcome::Failed;   // some owners answer a flavour they do not have with nothing
        bytes = std::move(fetched);
        outcome = ended;
        const std::lock_guard<std::mutex> hearing(told);
        if (object)
            emit object->finished();
    }

    std::atomic<Outcome> outcome{Outcome::Running};
    std::atomic<bool> cancelled{false};
    QByteArray bytes;        // written by the transfer's thread only before `outcome` leaves Running
    const int wakeUp;        // an event descriptor that wakes the transfer's thread to be cancelled
    std::mutex told;         // held while the object is told, and while it goes
    ClipboardTransfer *object = nullptr;   // none once it has gone
};

ClipboardTransfer::ClipboardTransfer(const QByteArray &display, const QByteArray &target, qint64 limit,
                                     const ClipboardSelection &selection, int seconds)
    : display_(display), selection_(selection), target_(target), limit_(limit), seconds_(seconds),
      shared_(std::make_shared<Shared>())
{
    shared_->object = this;
}

ClipboardTransfer::~ClipboardTransfer()
{
    cancel();
    const std::lock_guard<std::mutex> going(shared_->told);
    shared_->object = nullptr;
}

void ClipboardTransfer::start()
{
    if (started_)
        return;
    started_ = true;
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(seconds_);
    std::thread([shared = shared_, display = display_, selection = selection_, target = target_, limit = limit_, deadline] {
        shared->run(display, selection, target, limit, deadline);
    }).detach();
}

void ClipboardTransfer::cancel()
{
    shared_->cancelled = true;
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(shared_->wakeUp, &one, sizeof one);
}

ClipboardTransfer::Outcome ClipboardTransfer::outcome() const
{
    return shared_->outcome.load();
}

QByteArray ClipboardTransfer::bytes() const
{
    return outcome() == Outcome::Done ? shared_->bytes : QByteArray();
}

} // namespace platform
