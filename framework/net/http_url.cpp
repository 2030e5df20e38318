#include "framework/net/http_url.h"

#include "framework/net/ipv6_util.h"

namespace Lum {

void HttpURL::Parse(std::string url) {
    m_url = std::move(url);
    m_host.clear();
    m_port.clear();
    m_hostWithPort.clear();
    m_isIP = false;
    m_authorityAt = std::string::npos;
    size_t mark = m_url.find("https://");
    size_t markLength = 8;
    m_isHttps = mark != std::string::npos;
    if (!m_isHttps) {
        mark = m_url.find("http://");
        markLength = 7;
        if (mark == std::string::npos) return;
    }
    m_authorityAt = mark + markLength;
    const size_t slash = m_url.find('/', m_authorityAt);
    m_hostWithPort = m_url.substr(m_authorityAt, slash == std::string::npos ? std::string::npos : slash - m_authorityAt);
    const size_t colon = m_hostWithPort.find(':');
    m_host = m_hostWithPort.substr(0, colon);
    m_port = colon == std::string::npos ? "" : m_hostWithPort.substr(colon + 1);
    m_isIP = IPV6Util::IsIP(m_host);
    if (m_isIP) IPV6CheckAndRelpace();
}

void HttpURL::ReplaceAuthority(const std::string& hostWithPort) {
    // Only the authority Parse found is swapped; a text that no longer holds it there is left alone.
    if (m_authorityAt != std::string::npos && m_url.compare(m_authorityAt, m_hostWithPort.size(), m_hostWithPort) == 0) {
        m_url.replace(m_authorityAt, m_hostWithPort.size(), hostWithPort);
    }
    m_hostWithPort = hostWithPort;
}

void HttpURL::ReplaceHostWithPort(const std::string& hostWithPort) {
    const size_t colon = hostWithPort.find(':');
    m_host = hostWithPort.substr(0, colon);
    m_port = colon == std::string::npos ? "" : hostWithPort.substr(colon + 1);
    m_isIP = IPV6Util::IsIP(m_host);
    ReplaceAuthority(m_port.empty() ? m_host : m_host + ":" + m_port);
    if (m_isIP) IPV6CheckAndRelpace();
}

void HttpURL::IPV6CheckAndRelpace() {
    std::string newHost;
    int family = 0;
    IPV6Util::GetIpType(m_host, m_port, newHost, family);
    if (newHost == m_host) return;
    m_host = newHost;
    ReplaceAuthority(m_port.empty() ? m_host : m_host + ":" + m_port);
}

}  // namespace Lum
