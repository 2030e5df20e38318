#include "framework/net/tcp_channel.h"

#include "framework/net/frame_sources.h"

void TcpChannel::OnThreadUpdate() {
    auto socket = CurrentSocket();
    if (!socket) return;
    Lum::TcpFrameSource source(std::move(socket), _recvBuffer,
                               {[this] { return IsConnected(); }, [this] { Close(); },
                                [this] { Error(NetworkReason::RecvError, true); }});
    ReceiveFrame(source);
}
