#pragma once
// A cpp-httplib server on 127.0.0.1 for one test: handlers are added before Start, requests are served on
// the server's threads, the destructor stops and joins.
//
//   testsupport::LoopbackHttpServer server;
//   server.http().Get("/a", [](const httplib::Request&, httplib::Response& res) { res.set_content("hi", "text/plain"); });
//   server.Start();
//   request.url = server.Url("/a");
//
// With a TestCertificate the server speaks HTTPS. Each connection serves one request.
#include <httplib.h>

#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "tests/support/test_certificates.h"

namespace testsupport {

class LoopbackHttpServer {
  public:
    LoopbackHttpServer();
    explicit LoopbackHttpServer(const TestCertificate& certificate);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    httplib::Server& http() { return *m_server; }
    // Binds a free port and serves; connections made before the accept loop runs wait in the backlog.
    void Start();
    int Port() const { return m_port; }
    std::string Url(std::string_view path) const;

  private:
    std::unique_ptr<httplib::Server> m_server;
    bool m_https = false;
    int m_port = 0;
    std::thread m_thread;
};

}  // namespace testsupport
