#include "platform/outside_drops.h"

#include "platform/xcb_atom.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <utility>

namespace platform {

OutsideDrops::OutsideDrops()
{
    auto *x = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x || !x->connection())
        return;
    dropAtom_ = internedAtom(x->connection(), "XdndDrop");
    enterAtom_ = internedAtom(x->connection(), "XdndEnter");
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
