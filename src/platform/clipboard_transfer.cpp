#include "platform/clipboard_transfer.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;
// Read from the property at one time, in 32-bit units: a megabyte, so a cancel is seen soon.
constexpr uint32_t kReadWords = 256 * 1024;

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

    xcb_atom_t atom(const QByteArray &name) const
    {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, uint16_t(name.size()), name.constData()), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_NONE);
        std::free(reply);
        return atom;
    }

    QByteArray atomName(xcb_atom_t atom) const
    {
        xcb_get_atom_name_reply_t *reply = xcb_get_atom_name_reply(connection_, xcb_get_atom_name(connection_, atom), nullptr);
        const QByteArray name = reply ? QByteArray(xcb_get_atom_name_name(reply), xcb_get_atom_name_name_length(reply)) : QByteArray();
        std::free(reply);
        return name;
    }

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

// Atoms as their names, one a line.
QByteArray atomNames(const Session &session, const QByteArray &atoms)
{
    QByteArray names;
    for (qsizetype at = 0; at + qsizetype(sizeof(xcb_atom_t)) <= atoms.size(); at += sizeof(xcb_atom_t))
        names += session.atomName(*reinterpret_cast<const xcb_atom_t *>(atoms.constData() + at)) + '\n';
    return names;
}

} // namespace

ClipboardTransfer::ClipboardTransfer(const QByteArray &display, const QByteArray &target, qint64 limit,
                                     const ClipboardSelection &selection)
    : wakeUp_(::eventfd(0, EFD_CLOEXEC))
{
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(kSeconds);
    thread_ = std::thread(
        [this, display, target, limit, selection, deadline] { run(display, target, limit, selection, deadline); });
}

ClipboardTransfer::~ClipboardTransfer()
{
    cancel();
    wait();
    ::close(wakeUp_);
}

void ClipboardTransfer::cancel()
{
    cancelled_ = true;
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakeUp_, &one, sizeof one);
}

void ClipboardTransfer::wait()
{
    if (thread_.joinable())
        thread_.join();
}

QByteArray ClipboardTransfer::bytes() const
{
    return outcome_.load() == Outcome::Done ? bytes_ : QByteArray();
}

void ClipboardTransfer::run(QByteArray display, QByteArray target, qint64 limit, ClipboardSelection selection,
                            Clock::time_point deadline)
{
    QByteArray bytes;
    Outcome outcome = Outcome::Failed;
    {
        Session session(display, wakeUp_, cancelled_, deadline);
        xcb_atom_t type = XCB_NONE;
        outcome = fetch(session, selection, target, limit, bytes, type);
        if (outcome == Outcome::Done && type == XCB_ATOM_ATOM)
            bytes = atomNames(session, bytes);
    }
    if (outcome == Outcome::Done && bytes.isEmpty())
        outcome = Outcome::Failed;   // some owners answer a flavour they do not have with nothing
    bytes_ = std::move(bytes);
    outcome_ = outcome;
    emit finished();
}

} // namespace platform
