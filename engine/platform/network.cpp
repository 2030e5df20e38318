#include "engine/platform/network.h"

#include <atomic>

namespace engine {

namespace {
// The HTTP client reads it from worker threads.
std::atomic<NetworkReachability> g_reachability{NetworkReachability::NotReachable};
}  // namespace

NetworkReachability Network::reachability() {
    return g_reachability.load();
}

void Network::SetReachability(NetworkReachability reachability) {
    g_reachability.store(reachability);
}

void Network::Reset() {
    g_reachability.store(NetworkReachability::NotReachable);
}

}  // namespace engine
