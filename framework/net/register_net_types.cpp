/*
 * Registers the network layer's components under their string names, then adds the core code
 * module through a call of its own.
 */
#include "framework/net/register_net_types.h"

#include "framework/net/code_modules.h"
#include "framework/net/download_manager.h"
#include "framework/net/network_peer.h"
#include "framework/net/peer_mgr.h"
#include "framework/net/reachability.h"
#include "framework/net/res_release.h"

namespace Lum {

void RegisterNetTypes(engine::TypeRegistry& types) {
    types.Component<Reachability>("Lum.Reachability");
    types.Component<DownloadManager>("Lum.DownloadManager");
    types.Component<NetworkPeerBase>("NetworkPeerBase");
    // NetworkPeerBase is registered on the line above, before it is named here as the base.
    types.Component<NetworkPeer>("NetworkPeer").Base<NetworkPeerBase>();
    types.Component<PeerMgr>("PeerMgr");
    types.Component<ResRelease>("Lum.ResRelease");
    RegisterCoreCodeModule();
}

}  // namespace Lum
