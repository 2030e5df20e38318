#pragma once
// NetworkPeer: publishes every message on the cross-context hub under its id in decimal digits ("1001"),
// the body a std::any holding a Lum::ByteStream at position 0; a notice (ids 1-4) has an empty std::any.
#include "framework/net/network_peer_base.h"

class NetworkPeer : public NetworkPeerBase {
  public:
    void ProcessStream(std::uint32_t msgid, const std::optional<Lum::ByteStream>& stream) override;
};
