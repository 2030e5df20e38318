/*
 * Reads one frame per thread pass from the socket taken at its start; the callbacks keep that same
 * socket and check that the channel still serves it before they act.
 */
#include "framework/net/tcp_channel.h"

#include "framework/net/frame_sources.h"

void TcpChannel::OnThreadUpdate() {
    auto socket = ThreadSocket();
    if (!Serves(socket)) return;
    Lum::TcpFrameSource source(socket, _recvBuffer,
                               {[this, socket] { return Serves(socket) && socket->connected(); },
                                [this, socket] { WhileServing(socket, [this] { Close(); }); },
                                [this, socket] {
                                    WhileServing(socket, [this] { Error(NetworkReason::RecvError, true); });
                                }});
    ReceiveFrame(source);
}
