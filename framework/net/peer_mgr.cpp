/*
 * Finds a peer by name, or builds its child object and component and records it.
 */
#include "framework/net/peer_mgr.h"

#include "engine/core/world.h"

NetworkPeer& PeerMgr::Get(const std::string& name) {
    // An entry whose reference tests false is not returned; a new peer replaces it under the same
    // name.
    if (auto it = peersDic.find(name); it != peersDic.end() && it->second) return *it->second;
    engine::SceneObject& child = engine::World::Current().CreateObject(name, object());
    NetworkPeer& peer = child.AddComponent<NetworkPeer>();
    peer.SetName(name);
    peersDic[name] = engine::Ref<NetworkPeer>(peer);
    return peer;
}
