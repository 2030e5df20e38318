#include "tests/support/loopback_http_server.h"

#include <stdexcept>

namespace testsupport {

namespace {

// One request per connection: a client's idle keep-alive connection would otherwise hold stop() for the
// server's keep-alive time-out. Connection reuse is pinned against RawSocketServer.
std::unique_ptr<httplib::Server> Configured(std::unique_ptr<httplib::Server> server) {
    server->set_keep_alive_max_count(1);
    return server;
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() : m_server(Configured(std::make_unique<httplib::Server>())) {}

LoopbackHttpServer::LoopbackHttpServer(const TestCertificate& certificate)
    : m_server(Configured(std::make_unique<httplib::SSLServer>(certificate.Certificate(), certificate.Key()))),
      m_https(true) {}

LoopbackHttpServer::~LoopbackHttpServer() {
    if (!m_thread.joinable()) return;
    // stop() does nothing before the accept loop has begun, so wait for it.
    while (!m_server->is_running()) std::this_thread::yield();
    m_server->stop();
    m_thread.join();
}

void LoopbackHttpServer::Start() {
    m_port = m_server->bind_to_any_port("127.0.0.1");
    if (m_port <= 0) throw std::runtime_error("could not bind a loopback port");
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
}

std::string LoopbackHttpServer::Url(std::string_view path) const {
    return std::string(m_https ? "https" : "http") + "://127.0.0.1:" + std::to_string(m_port) + std::string(path);
}

}  // namespace testsupport
