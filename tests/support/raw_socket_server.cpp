/*
 * Serves scripted bytes over plain POSIX sockets, with no HTTP library between the test and the
 * client. The constructor opens the listening socket and starts one thread, which accepts a
 * connection, runs the script on it, closes it and goes back to accept. The destructor, on the
 * test's thread, wakes whichever blocking call that thread is in by shutting the sockets down, and
 * then joins. The two threads share the current descriptor and the stop flag under one mutex, and
 * this handover is the part to keep intact.
 */
#include "tests/support/raw_socket_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace testsupport {

namespace {

// Returns a listening descriptor that the caller must close, and stores its port in the argument.
// Binding port 0 lets the kernel choose a free one, which getsockname then reads back.
int ListenOnLoopback(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) throw std::runtime_error("socket failed");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 16) != 0) {
        ::close(fd);
        throw std::runtime_error("bind on 127.0.0.1 failed");
    }
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

}  // namespace

// Bytes received past the end of this request stay in m_pending for the next call, so two requests
// that arrive in one recv are still returned one by one. A peer that closes during the head gives
// "", while one that closes during the body gives the shorter text received so far.
std::string RawConnection::ReadRequest() {
    char buffer[4096];
    size_t headEnd;
    while ((headEnd = m_pending.find("\r\n\r\n")) == std::string::npos) {
        const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
        if (n <= 0) return "";
        m_pending.append(buffer, static_cast<size_t>(n));
    }
    // The total is the head, its 4-byte blank line and the body: a head of 60 bytes with
    // "Content-Length: 5" gives 60 + 4 + 5 = 69.
    size_t total = headEnd + 4;
    const std::string head = m_pending.substr(0, headEnd);
    for (const char* name : {"Content-Length:", "content-length:"}) {
        const size_t at = head.find(name);
        // Both spellings are 15 characters long, and strtoul skips the space after the colon. A
        // header in another casing counts as no body.
        if (at != std::string::npos) total += std::strtoul(head.c_str() + at + 15, nullptr, 10);
    }
    while (m_pending.size() < total) {
        const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        m_pending.append(buffer, static_cast<size_t>(n));
    }
    std::string request = m_pending.substr(0, std::min(total, m_pending.size()));
    m_pending.erase(0, request.size());
    return request;
}

void RawConnection::Send(std::string_view bytes) {
    while (!bytes.empty()) {
        // send may take just part of the bytes, hence the loop. MSG_NOSIGNAL makes a closed peer
        // an error return instead of a SIGPIPE that would end the test process.
        const ssize_t n = ::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n <= 0) return;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
}

void RawConnection::HoldUntilClosed() {
    char buffer[1024];
    while (::recv(m_fd, buffer, sizeof buffer, 0) > 0) {
    }
}

// The port is known before the thread starts, so Url and Port are valid as soon as the constructor
// returns.
RawSocketServer::RawSocketServer(Script script) : m_script(std::move(script)) {
    m_listenFd = ListenOnLoopback(m_port);
    m_thread = std::thread([this] { Serve(); });
}

RawSocketServer::~RawSocketServer() {
    {
        // The flag and the shutdowns share one critical section with Serve's handover. Shutting
        // down the listener wakes accept, and shutting down m_current wakes a script blocked in
        // recv. The listener is closed after the join, so its number cannot be reused while the
        // thread may still accept on it.
        std::lock_guard<std::mutex> lock(m_lock);
        m_stopping = true;
        ::shutdown(m_listenFd, SHUT_RDWR);
        if (m_current >= 0) ::shutdown(m_current, SHUT_RDWR);
    }
    m_thread.join();
    ::close(m_listenFd);
}

std::string RawSocketServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + std::string(path);
}

void RawSocketServer::Serve() {
    for (;;) {
        const int fd = ::accept(m_listenFd, nullptr, nullptr);
        if (fd < 0) return;
        m_connections.fetch_add(1);
        bool stopping;
        {
            // Reading the flag and publishing the descriptor under one lock leaves two outcomes:
            // the destructor came first and the script is skipped, or it comes later and finds
            // m_current to shut down.
            std::lock_guard<std::mutex> lock(m_lock);
            stopping = m_stopping;
            m_current = fd;
        }
        if (!stopping) {
            RawConnection connection(fd);
            m_script(connection);
        }
        {
            std::lock_guard<std::mutex> lock(m_lock);
            // Cleared before close, since a closed number may be given to a new file and the
            // destructor would then shut down the wrong one.
            m_current = -1;
        }
        ::close(fd);
        if (stopping) return;
    }
}

int ClosedLoopbackPort() {
    int port = 0;
    const int fd = ListenOnLoopback(port);
    ::close(fd);
    return port;
}

}  // namespace testsupport
