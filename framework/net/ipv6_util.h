#pragma once
// Lum::IPV6Util: literal-address checks and the hook that would map an IPv4 host for an IPv6-only network.
// This build's GetIPv6 answers the host with "&&ipv4", so GetIpType never changes a host.
#include <string>

namespace Lum {

class IPV6Util {
  public:
    static constexpr int kAddressFamilyIPv4 = 2;
    static constexpr int kAddressFamilyIPv6 = 23;

    // A dotted IPv4 literal, or an IPv6 literal in any textual form (a "%zone" suffix allowed).
    static bool IsIP(const std::string& host);
    static void GetIpType(const std::string& serverIp, const std::string& serverPort, std::string& newServerIp,
                          int& newServerAddressFamily);
    static std::string GetIPv6(const std::string& host, const std::string& port);
};

}  // namespace Lum
