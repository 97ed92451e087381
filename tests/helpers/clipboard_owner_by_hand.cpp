/*
 * Owns an X selection through raw xcb calls and answers requests for it in a chosen manner: at
 * once, in increments, late or not at all. readHow turns the command's words into a HandOwner;
 * serveByHand builds an Owner, whose constructor takes the selection, and runs its serve loop. The
 * loop passes events through take to answer or takeDragAnswer, and what cannot be finished there
 * waits in transfer_ or held_, which step and release carry on later. It all runs on one thread
 * over one connection, with one transfer kept at a time: a new one overwrites the old.
 */
#include "clipboard_owner_by_hand.h"

#include <poll.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// xcb hands out replies from malloc, so a unique_ptr holding one must end in free, not delete.
struct Freed {
    void operator()(void *pointer) const { std::free(pointer); }
};

// Waits for the server's reply, one round trip for each call. The 0 has the server create a name
// it does not know yet; without a reply the result is XCB_NONE.
xcb_atom_t atom(xcb_connection_t *connection, const QByteArray &name)
{
    const std::unique_ptr<xcb_intern_atom_reply_t, Freed> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(name.size()), name.constData()), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_NONE);
}

// Made-up flavours' atoms, `count` of them, asked for all at once.
std::vector<xcb_atom_t> madeUpAtoms(xcb_connection_t *connection, int count)
{
    // Every request goes out before the first reply is awaited, so a long list costs about one
    // round trip instead of one for each name.
    std::vector<xcb_intern_atom_cookie_t> asked;
    for (int i = 0; i < count; ++i) {
        const QByteArray name = "x-velorin-flavour-" + QByteArray::number(i);
        asked.push_back(xcb_intern_atom(connection, 0, uint16_t(name.size()), name.constData()));
    }
    std::vector<xcb_atom_t> atoms;
    for (const xcb_intern_atom_cookie_t cookie : asked) {
        const std::unique_ptr<xcb_intern_atom_reply_t, Freed> reply(xcb_intern_atom_reply(connection, cookie, nullptr));
        // A failed name still fills its place, so the list has `count` entries either way.
        atoms.push_back(reply ? reply->atom : xcb_atom_t(XCB_NONE));
    }
    return atoms;
}

// The one request being served by increments, or being kept waiting.
struct Transfer {
    // XCB_NONE here means that no transfer is under way; serve and step both test for it.
    xcb_window_t requestor = XCB_NONE;
    xcb_atom_t property = XCB_NONE;
    // Bytes handed over so far; with `silent`, the count of changes made to the other property.
    qint64 sent = 0;
    // The empty part is written; the requestor's next deletion closes the transfer.
    bool ended = false;
    bool partAsked = false;   // the requestor deleted the property: the next part may come
    Clock::time_point due;    // when the next part (or the other property's change) comes
};

class Owner {
public:
    // Keeps a reference to `how`, which must outlive the Owner. When the connection or the
    // selection cannot be had, owning_ stays false and serve returns 1.
    explicit Owner(const HandOwner &how) : how_(how)
    {
        connection_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection_))
            return;
        xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        root_ = screen->root;
        // serverTime waits for the notice of a change to our own window, which the server sends
        // only if it was selected here.
        const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        for (xcb_window_t *window : {&window_, &spare_}) {
            *window = xcb_generate_id(connection_);
            xcb_create_window(connection_, XCB_COPY_FROM_PARENT, *window, screen->root, 0, 0, 1, 1, 0,
                              XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
        }
        selection_ = atom(connection_, how.dropOnto ? "XdndSelection" : "CLIPBOARD");
        targets_ = atom(connection_, "TARGETS");
        incr_ = atom(connection_, "INCR");
        type_ = atom(connection_, how.type);
        noise_ = atom(connection_, "VELORIN_NOISE");
        offered_ = {targets_, type_};
        // `flavours` counts TARGETS and the own type too: 5 adds three made-up atoms to the two
        // already in offered_.
        if (how.flavours > 2) {
            const std::vector<xcb_atom_t> madeUp = madeUpAtoms(connection_, how.flavours - 2);
            offered_.insert(offered_.end(), madeUp.begin(), madeUp.end());
        }
        // Taking a selection brings no reply, so the server is asked who owns it now. That also
        // makes sure the request has been carried out before serve says "ready".
        xcb_set_selection_owner(connection_, window_, selection_, XCB_CURRENT_TIME);
        const std::unique_ptr<xcb_get_selection_owner_reply_t, Freed> owner(
            xcb_get_selection_owner_reply(connection_, xcb_get_selection_owner(connection_, selection_), nullptr));
        owning_ = owner && owner->owner == window_;
        retakeDue_ = Clock::now() + std::chrono::milliseconds(how.retakeMs);
    }
    ~Owner() { xcb_disconnect(connection_); }
    Owner(const Owner &) = delete;
    Owner &operator=(const Owner &) = delete;

    int serve()
    {
        if (!owning_)
            return 1;
        std::puts("ready");
        std::fflush(stdout);
        if (how_.dropOnto)
            startDrag();
        for (;;) {
            xcb_flush(connection_);
            while (xcb_generic_event_t *event = xcb_poll_for_event(connection_)) {
                take(event);
                std::free(event);
            }
            step();
            retake();
            // Requests from step and retake may still sit in xcb's buffer and must leave before
            // the sleep in poll. Neither of the two waits for a reply: that could draw events into
            // xcb's queue, where poll does not see them.
            xcb_flush(connection_);
            pollfd waits[2] = {{xcb_get_file_descriptor(connection_), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
            // Without a transfer the loop sleeps until something arrives. With one it wakes at
            // least every 20 ms, so that step notices when `due` has passed.
            int timeout = transfer_.requestor == XCB_NONE ? -1 : 20;
            if (how_.retakeMs > 0) {
                // Rounded up, so that poll does not wake just before the time and spin. With
                // retakeMs 500 and 120.4 ms left the timeout is 121, or 20 while a transfer runs.
                const auto left = std::chrono::ceil<std::chrono::milliseconds>(retakeDue_ - Clock::now()).count();
                timeout = int(std::clamp<qint64>(left, 0, timeout < 0 ? how_.retakeMs : timeout));
            }
            if (::poll(waits, 2, timeout) < 0 || xcb_connection_has_error(connection_))
                return 1;
            char byte = 0;
            // The end of the input ends the serving with status 0. A byte releases a held request,
            // and does nothing when none is held.
            if (waits[1].revents & (POLLIN | POLLHUP)) {
                if (::read(STDIN_FILENO, &byte, 1) <= 0)
                    return 0;
                release();
            }
        }
    }

private:
    void say(const char *line)
    {
        std::puts(line);
        std::fflush(stdout);
    }

    // In each XDND message from a source the first value is the source's window, by which the
    // target addresses its answers; the other four depend on the type.
    void sendDragMessage(const char *type, uint32_t second, uint32_t third, uint32_t fourth, uint32_t fifth)
    {
        xcb_client_message_event_t message = {};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = how_.dropOnto;
        message.type = atom(connection_, type);
        message.data.data32[0] = window_;
        message.data.data32[1] = second;
        message.data.data32[2] = third;
        message.data.data32[3] = fourth;
        message.data.data32[4] = fifth;
        xcb_send_event(connection_, 0, how_.dropOnto, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&message));
    }

    // A time of the server's clock: that of an empty change of a property of our window.
    uint32_t serverTime()
    {
        const xcb_atom_t stamp = atom(connection_, "VELORIN_STAMP");
        xcb_change_property(connection_, XCB_PROP_MODE_APPEND, window_, stamp, XCB_ATOM_STRING, 8, 0, nullptr);
        xcb_flush(connection_);
        while (xcb_generic_event_t *event = xcb_wait_for_event(connection_)) {
            const auto *change = reinterpret_cast<xcb_property_notify_event_t *>(event);
            const bool stamped = (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY && change->atom == stamp;
            const uint32_t time = change->time;
            // Other events may come before the stamp; they are handled here, as they would
            // otherwise be lost.
            if (!stamped)
                take(event);
            std::free(event);
            if (stamped)
                return time;
        }
        return XCB_CURRENT_TIME;
    }

    // The drag enters the window and moves to the point (XDND version 5, one flavour).
    void startDrag()
    {
        const std::unique_ptr<xcb_translate_coordinates_reply_t, Freed> onRoot(xcb_translate_coordinates_reply(
            connection_, xcb_translate_coordinates(connection_, how_.dropOnto, root_, int16_t(how_.atX), int16_t(how_.atY)),
            nullptr));
        // Without a reply, as for a window that does not exist, no drag starts, but the selection
        // is still served.
        if (!onRoot)
            return;
        dropTime_ = serverTime();
        // The top byte carries the version, and the lowest bit stays clear because the one flavour
        // fits into the message itself.
        sendDragMessage("XdndEnter", 5u << 24, type_, XCB_NONE, XCB_NONE);
        // XDND wants root coordinates, x in the upper 16 bits and y in the lower: 300, 200 becomes
        // 300 * 65536 + 200. The cast to uint16_t keeps a negative y from spilling its sign into
        // x.
        sendDragMessage("XdndPosition", 0, uint32_t(uint16_t(onRoot->dst_x)) << 16 | uint16_t(onRoot->dst_y), dropTime_,
                        atom(connection_, "XdndActionCopy"));
    }

    // The window's answers to the drag: its status (the drop follows once it accepts), and its
    // end.
    void takeDragAnswer(const xcb_client_message_event_t &answer)
    {
        if (answer.type == atom(connection_, "XdndStatus") && !dropped_) {
            // Set on a refusal too, so only the first status decides and a later one cannot cause
            // a second drop.
            dropped_ = true;
            if (!(answer.data.data32[1] & 1)) {
                say("refused");
                return;
            }
            sendDragMessage("XdndDrop", 0, dropTime_, XCB_NONE, XCB_NONE);
            say("dropped");
        } else if (answer.type == atom(connection_, "XdndFinished")) {
            say(answer.data.data32[1] & 1 ? "finished 1" : "finished 0");
        }
    }

    // A request held is answered now.
    void release()
    {
        if (!held_)
            return;
        const xcb_selection_request_event_t request = *held_;
        held_.reset();
        // Must be set before answer runs, which would otherwise hold the same request again. Later
        // requests are then answered without waiting.
        released_ = true;
        answer(request);
    }

    void take(xcb_generic_event_t *event)
    {
        // The top bit marks events sent by another client, as the drag's answers are; it is masked
        // off to compare the type. The caller keeps the event and frees it.
        switch (event->response_type & 0x7f) {
        case XCB_CLIENT_MESSAGE:
            takeDragAnswer(*reinterpret_cast<xcb_client_message_event_t *>(event));
            break;
        case XCB_SELECTION_REQUEST:
            answer(*reinterpret_cast<xcb_selection_request_event_t *>(event));
            break;
        case XCB_PROPERTY_NOTIFY: {
            const auto *change = reinterpret_cast<xcb_property_notify_event_t *>(event);
            // Our own writes to the property are notified as well, with another state; only the
            // requestor's deletion asks for the next part. The pause counts from that deletion.
            if (change->window == transfer_.requestor && change->atom == transfer_.property
                && change->state == XCB_PROPERTY_DELETE) {
                transfer_.partAsked = true;
                transfer_.due = Clock::now() + std::chrono::milliseconds(how_.pauseMs);
            }
            break;
        }
        default:
            break;
        }
    }

    void answer(const xcb_selection_request_event_t &request)
    {
        // Old clients may name no property; the convention is then to use the target's atom as the
        // property.
        const xcb_atom_t property = request.property == XCB_NONE ? request.target : request.property;
        xcb_atom_t given = property;
        if (request.target == targets_) {
            xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, request.requestor, property, XCB_ATOM_ATOM, 32,
                                uint32_t(offered_.size()), offered_.data());
        } else if (request.target == type_ && how_.held && !released_) {
            say("asked");
            held_ = request;
            return;   // answered once released
        } else if (request.target == type_ && how_.part == 0 && !how_.silent) {
            xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, request.requestor, property, type_, 8,
                                uint32_t(how_.bytes.size()), how_.bytes.constData());
        } else if (request.target == type_ && how_.silent) {
            std::puts("asked");
            std::fflush(stdout);
            transfer_ = Transfer{request.requestor, property, 0, false, false,
                                 Clock::now() + std::chrono::milliseconds(how_.pauseMs)};
            return;   // never answered
        } else if (request.target == type_) {
            say("asked");
            const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
            // Selected before the INCR property is written, or the requestor's first deletion
            // could go unnoticed and the transfer would stall.
            xcb_change_window_attributes(connection_, request.requestor, XCB_CW_EVENT_MASK, &events);
            const uint32_t size = uint32_t(how_.announced);
            xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, request.requestor, property, incr_, 32, 1, &size);
            transfer_ = Transfer{request.requestor, property, 0, false, false, Clock::now()};
        } else {
            given = XCB_NONE;
        }
        xcb_selection_notify_event_t notify = {};
        notify.response_type = XCB_SELECTION_NOTIFY;
        notify.time = request.time;
        notify.requestor = request.requestor;
        notify.selection = request.selection;
        notify.target = request.target;
        // XCB_NONE tells the requestor that the flavour is refused; otherwise it names the
        // property to read, which for increments holds the INCR announcement.
        notify.property = given;
        xcb_send_event(connection_, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&notify));
    }

    // With `retakeMs`, the clipboard taken again when it is due, from the other window.
    void retake()
    {
        if (how_.retakeMs <= 0 || Clock::now() < retakeDue_)
            return;
        std::swap(window_, spare_);
        xcb_set_selection_owner(connection_, window_, selection_, XCB_CURRENT_TIME);
        // Counted from now, not from the missed time, so a late wake-up does not lead to several
        // retakes in a row.
        retakeDue_ = Clock::now() + std::chrono::milliseconds(how_.retakeMs);
    }

    // The next part when it is due and asked for; with `silent` the other property's change.
    void step()
    {
        if (transfer_.requestor == XCB_NONE || Clock::now() < transfer_.due)
            return;
        if (how_.silent) {
            const uint32_t value = uint32_t(transfer_.sent++);
            xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, transfer_.requestor, noise_, XCB_ATOM_CARDINAL, 32, 1,
                                &value);
            transfer_.due = Clock::now() + std::chrono::milliseconds(how_.pauseMs);
            return;
        }
        if (!transfer_.partAsked)
            return;
        // Cleared before the write, so that each part waits for a deletion of its own.
        transfer_.partAsked = false;
        if (transfer_.ended) {
            transfer_ = Transfer{};
            return;
        }
        // Ten bytes in parts of 4 go out as 4, 4, 2 and 0. The part of size 0 tells the requestor
        // that the data is complete, and sets `ended`.
        const qint64 size = std::min(how_.part, qint64(how_.bytes.size()) - transfer_.sent);
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, transfer_.requestor, transfer_.property, type_, 8,
                            uint32_t(size), how_.bytes.constData() + transfer_.sent);
        transfer_.sent += size;
        transfer_.ended = size == 0;
    }

    const HandOwner &how_;
    xcb_connection_t *connection_ = nullptr;
    xcb_window_t root_ = XCB_NONE;
    xcb_window_t window_ = XCB_NONE;   // the owner's
    xcb_window_t spare_ = XCB_NONE;    // the one that takes the selection next
    uint32_t dropTime_ = XCB_CURRENT_TIME;
    bool dropped_ = false;
    std::optional<xcb_selection_request_event_t> held_;
    bool released_ = false;
    xcb_atom_t selection_ = XCB_NONE;
    xcb_atom_t targets_ = XCB_NONE;
    xcb_atom_t incr_ = XCB_NONE;
    xcb_atom_t type_ = XCB_NONE;
    xcb_atom_t noise_ = XCB_NONE;
    std::vector<xcb_atom_t> offered_;   // the flavours announced
    Clock::time_point retakeDue_;
    bool owning_ = false;
    Transfer transfer_;
};

} // namespace

// `first` is the index of the mode's word, and the argument count must match the mode exactly.
// Text that is no number reads as 0, so an unreadable part size is refused by the check for part >
// 0.
bool readHow(HandOwner &owner, int argc, char **argv, int first)
{
    const QByteArray how = argc > first ? QByteArray(argv[first]) : QByteArray();
    if (how == "increments" && argc == first + 4) {
        owner.announced = QByteArray(argv[first + 1]).toLongLong();
        owner.part = QByteArray(argv[first + 2]).toLongLong();
        owner.pauseMs = QByteArray(argv[first + 3]).toInt();
        return owner.part > 0;
    }
    if (how == "silent" && argc == first + 2) {
        owner.silent = true;
        owner.pauseMs = QByteArray(argv[first + 1]).toInt();
        return true;
    }
    if (how == "flavours" && argc == first + 3) {
        owner.flavours = QByteArray(argv[first + 1]).toInt();
        owner.retakeMs = QByteArray(argv[first + 2]).toInt();
        // A part of the full size selects the INCR branch in answer. An empty file gives part 0
        // and is refused below.
        owner.announced = owner.part = owner.bytes.size();   // its own flavour in one increment
        return owner.flavours >= 2 && owner.part > 0;
    }
    owner.held = how == "held";
    return argc == first || (owner.held && argc == first + 1);
}

int serveByHand(const HandOwner &owner)
{
    // `served` refers to `owner`, which stays alive because serve returns only when the serving is
    // over.
    Owner served(owner);
    return served.serve();
}
