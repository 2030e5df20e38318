#pragma once
// PeerMgr: one named NetworkPeer per server, made on demand as a child object named after it, under the
// manager's object (which survives scene changes). The manager never removes a peer.
//
//   NetworkPeer& lobby = PeerMgr::Instance()->Get("lobby");
#include <map>
#include <string>

#include "engine/core/ref.h"
#include "framework/core/singleton_mono_behavior_no_destroy.h"
#include "framework/net/network_peer.h"

class PeerMgr : public SingletonMonoBehaviorNoDestroy<PeerMgr> {
  public:
    NetworkPeer& Get(const std::string& name);

    std::map<std::string, engine::Ref<NetworkPeer>> peersDic;
};
