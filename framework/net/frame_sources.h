#pragma once
// The two frame sources a connection's thread reads through (Lum::FrameSource): blocking TCP receives
// of at most 1,024 bytes, and the KCP pump. Each reports through its owner's hooks: the peer closing
// (close), a failed receive (receive error, then close); a connection already closed stops quietly.
#include <functional>
#include <memory>
#include <span>

#include "engine/platform/socket.h"
#include "framework/net/kcp_pump.h"
#include "framework/net/socket_frame.h"

namespace Lum {

struct ConnectionHooks {
    std::function<bool()> alive;         // the connection is still open
    std::function<void()> close;         // the peer closed, or the pump refused: close
    std::function<void()> receiveError;  // report RecvError and close
};

class TcpFrameSource : public FrameSource {
  public:
    TcpFrameSource(std::shared_ptr<engine::Socket> socket, std::span<std::uint8_t> scratch,
                   ConnectionHooks hooks)
        : socket_(std::move(socket)), scratch_(scratch), hooks_(std::move(hooks)) {}
    long ReadSome(std::span<std::uint8_t> into) override;

  private:
    std::shared_ptr<engine::Socket> socket_;
    std::span<std::uint8_t> scratch_;
    ConnectionHooks hooks_;
};

class KcpFrameSource : public FrameSource {
  public:
    KcpFrameSource(std::shared_ptr<KcpPump> pump, std::shared_ptr<KcpSendQueue> sends,
                   std::shared_ptr<engine::WakeSignal> wake, ConnectionHooks hooks)
        : pump_(std::move(pump)),
          sends_(std::move(sends)),
          wake_(std::move(wake)),
          hooks_(std::move(hooks)) {}
    long ReadSome(std::span<std::uint8_t> into) override;

  private:
    std::shared_ptr<KcpPump> pump_;
    std::shared_ptr<KcpSendQueue> sends_;
    std::shared_ptr<engine::WakeSignal> wake_;
    ConnectionHooks hooks_;
};

}  // namespace Lum
