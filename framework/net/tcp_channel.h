#pragma once
// TcpChannel: the protocol channel over a TCP stream. Its thread reads one frame per OnThreadUpdate with
// blocking receives through the channel's 1,024-byte buffer; sends go out on the caller's thread.
#include "framework/net/protocol_channel.h"

class TcpChannel final : public ProtocolChannel {
  protected:
    void OnThreadUpdate() override;
};
