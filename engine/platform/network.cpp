#include "engine/platform/network.h"

namespace engine {

namespace {
NetworkReachability g_reachability = NetworkReachability::NotReachable;
}

NetworkReachability Network::reachability() {
    return g_reachability;
}

void Network::SetReachability(NetworkReachability reachability) {
    g_reachability = reachability;
}

void Network::Reset() {
    g_reachability = NetworkReachability::NotReachable;
}

}  // namespace engine
