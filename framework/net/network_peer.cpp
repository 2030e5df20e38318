/*
 * Turns each dispatched message into a published event.
 */
#include "framework/net/network_peer.h"

#include <any>
#include <string>

#include "framework/core/cross_ctx_evt_manager.h"

void NetworkPeer::ProcessStream(std::uint32_t msgid, const std::optional<Lum::ByteStream>& stream) {
    std::any body;
    if (stream) {
        // The stream arrives const, so a copy is rewound and the caller's position stays as it
        // was.
        Lum::ByteStream copy = *stream;
        copy.SetPosition(0);
        body = copy;
    }
    Lum::CrossCtxEvtManager::PubEvt(std::to_string(msgid), body);
}
