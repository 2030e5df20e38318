#pragma once
// A loopback TCP server that answers with whatever bytes a test scripts: replies no HTTP library sends
// (a garbage status line, a body cut short, headers that never come).
//
//   RawSocketServer server([](RawConnection& c) {
//       c.ReadRequest();
//       c.Send("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nshort");   // then the script returns: closed
//   });
//   request.url = server.Url("/x");
//
// Connections are served one at a time on the server's own thread. The destructor unblocks a held
// connection and joins.
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace testsupport {

class RawConnection {
  public:
    explicit RawConnection(int fd) : m_fd(fd) {}
    // The request head and its Content-Length body; "" once the peer closed.
    std::string ReadRequest();
    void Send(std::string_view bytes);
    // Reads and drops until the peer closes (or the server stops).
    void HoldUntilClosed();

  private:
    int m_fd;
    std::string m_pending;
};

class RawSocketServer {
  public:
    using Script = std::function<void(RawConnection&)>;
    explicit RawSocketServer(Script script);
    ~RawSocketServer();
    RawSocketServer(const RawSocketServer&) = delete;
    RawSocketServer& operator=(const RawSocketServer&) = delete;

    int Port() const { return m_port; }
    std::string Url(std::string_view path) const;
    int Connections() const { return m_connections.load(); }

  private:
    void Serve();

    Script m_script;
    int m_listenFd = -1;
    int m_port = 0;
    std::mutex m_lock;  // guards m_current and m_stopping, so a stop never misses a connection
    int m_current = -1;
    bool m_stopping = false;
    std::atomic<int> m_connections{0};
    std::thread m_thread;
};

// A port on 127.0.0.1 that nothing listens on.
int ClosedLoopbackPort();

}  // namespace testsupport
