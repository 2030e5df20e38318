#pragma once
// How the device reaches the internet. Headless, nothing is measured: the value is whatever was set.
//
//   engine::Network::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
//   if (engine::Network::reachability() != engine::NetworkReachability::NotReachable) { ... }
//
// Defaults to NotReachable, so start-up takes its offline road without HTTP. Set on the main thread; read from
// any thread (the HTTP client refuses every request while it is NotReachable).
namespace engine {

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

class Network {
  public:
    static NetworkReachability reachability();
    static void SetReachability(NetworkReachability reachability);
    static void Reset();
};

}  // namespace engine
