#pragma once
// Lum::HttpURL: a URL text with its authority taken apart. Parse finds the scheme mark anywhere in the text
// ("https://" first); the host-with-port runs to the next "/", and host and port split at its first ":".
//
//   Lum::HttpURL url("http://10.0.0.5:8080/a/b");   // Host() "10.0.0.5", Port() "8080", IsIP() true
//   url.ReplaceHostWithPort("backup.test:81");       // "http://backup.test:81/a/b"
#include <cstddef>
#include <string>

namespace Lum {

class HttpURL {
  public:
    HttpURL() = default;
    explicit HttpURL(std::string url) { Parse(std::move(url)); }

    void Parse(std::string url);
    // Swaps the authority where Parse found it; the path and the query stay byte for byte, even where they
    // hold the old host's text.
    void ReplaceHostWithPort(const std::string& hostWithPort);
    // The hook for networks that reach IPv4 hosts through IPv6 (IPV6Util::GetIpType).
    void IPV6CheckAndRelpace();

    const std::string& Url() const { return m_url; }
    void Url(std::string value) { m_url = std::move(value); }
    const std::string& Host() const { return m_host; }
    void Host(std::string value) { m_host = std::move(value); }
    const std::string& Port() const { return m_port; }
    void Port(std::string value) { m_port = std::move(value); }
    const std::string& HostWithPort() const { return m_hostWithPort; }
    void HostWithPort(std::string value) { m_hostWithPort = std::move(value); }
    bool IsIP() const { return m_isIP; }
    void IsIP(bool value) { m_isIP = value; }
    bool IsHttps() const { return m_isHttps; }
    void IsHttps(bool value) { m_isHttps = value; }

  private:
    void ReplaceAuthority(const std::string& hostWithPort);

    std::string m_url;
    std::string m_hostWithPort;
    std::string m_host;
    std::string m_port;
    bool m_isIP = false;
    bool m_isHttps = false;
    std::size_t m_authorityAt = std::string::npos;  // where m_hostWithPort starts in m_url
};

}  // namespace Lum
