/*
 * Tells literal addresses from host names, and splits the text answer of GetIPv6 into a host and
 * an address family. It works on strings alone, with no shared state and no name lookup.
 */
#include "framework/net/ipv6_util.h"

#include <arpa/inet.h>

namespace Lum {

namespace {

// The pattern ^((2[0-4]\d|25[0-5]|[01]?\d\d?)\.){3}(2[0-4]\d|25[0-5]|[01]?\d\d?)$: four groups of one to
// three digits (leading zeros allowed), each at most 255.
bool IsDottedIPv4(const std::string& host) {
    int groups = 0;
    size_t i = 0;
    while (true) {
        size_t digits = 0;
        int value = 0;
        // Stopping after a fourth digit keeps value at 9999 or less, so a long digit run can't
        // overflow it; the digit count below then refuses the group.
        while (i < host.size() && host[i] >= '0' && host[i] <= '9' && digits < 4) {
            value = value * 10 + (host[i] - '0');
            ++digits;
            ++i;
        }
        if (digits == 0 || digits > 3 || value > 255) return false;
        ++groups;
        if (i == host.size()) return groups == 4;
        if (host[i] != '.' || groups == 4) return false;
        ++i;
    }
}

}  // namespace

bool IPV6Util::IsIP(const std::string& host) {
    if (IsDottedIPv4(host)) return true;
    // The zone is cut before parsing, so "fe80::1%eth0" is tested as "fe80::1"; without a '%' the
    // whole host is kept.
    const std::string address = host.substr(0, host.find('%'));
    in6_addr parsed{};
    return !address.empty() && inet_pton(AF_INET6, address.c_str(), &parsed) == 1;
}

void IPV6Util::GetIpType(const std::string& serverIp, const std::string& serverPort, std::string& newServerIp,
                         int& newServerAddressFamily) {
    newServerIp = serverIp;
    newServerAddressFamily = kAddressFamilyIPv4;
    const std::string answer = GetIPv6(serverIp, serverPort);
    const size_t split = answer.find("&&");
    if (split == std::string::npos) return;
    std::string second = answer.substr(split + 2);
    second = second.substr(0, second.find("&&"));
    if (second == "ipv6") {
        newServerIp = answer.substr(0, split);
        newServerAddressFamily = kAddressFamilyIPv6;
    }
}

std::string IPV6Util::GetIPv6(const std::string& host, const std::string&) {
    return host + "&&ipv4";
}

}  // namespace Lum
