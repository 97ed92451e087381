#pragma once

#include <QByteArrayView>

#include <xcb/xcb.h>

#include <cstdlib>

namespace platform {

// The X server's atom of the name, made when it has none yet; XCB_NONE when the server does not
// answer.
inline xcb_atom_t internedAtom(xcb_connection_t *connection, QByteArrayView name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(name.size()), name.data()), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_NONE);
    std::free(reply);
    return atom;
}

} // namespace platform
