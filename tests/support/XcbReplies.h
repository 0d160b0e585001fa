#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace seven::test {

// The X test tools' replies and events from libxcb, freed with std::free as
// libxcb hands them out.
template <typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
Owned<Reply> Own(Reply* reply)
{
    return Owned<Reply>(reply, &std::free);
}

// The atom of a name, interned if need be; XCB_ATOM_NONE when the server
// gives none.
inline xcb_atom_t InternAtom(xcb_connection_t* connection, char const* name)
{
    auto const reply = Own(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t { XCB_ATOM_NONE };
}

}
