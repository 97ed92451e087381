#include "platform/outside_drops.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <xcb/xcb.h>

#include <cstdlib>
#include <utility>

namespace platform {

namespace {

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(qstrlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_NONE);
    std::free(reply);
    return atom;
}

} // namespace

OutsideDrops::OutsideDrops()
{
    auto *x = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x || !x->connection())
        return;
    dropAtom_ = atom(x->connection(), "XdndDrop");
    enterAtom_ = atom(x->connection(), "XdndEnter");
    QCoreApplication::instance()->installNativeEventFilter(this);
}

OutsideDrops::~OutsideDrops()
{
    if (dropAtom_ != XCB_NONE && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

std::optional<uint32_t> OutsideDrops::takeDropTime()
{
    return std::exchange(dropTime_, std::nullopt);
}

bool OutsideDrops::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
        return false;
    const auto *client = static_cast<const xcb_client_message_event_t *>(message);
    if (client->type == enterAtom_) {
        dropTime_.reset();   // a new drag: a drop of an earlier one not handed on is forgotten
    } else if (client->type == dropAtom_) {
        // The drop's time; a source without one (0) is asked at the time of the request.
        dropTime_ = client->data.data32[2];
    }
    return false;
}

} // namespace platform
