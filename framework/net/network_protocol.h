#pragma once
// NetworkProtocol: which channel a network peer or client socket connects with.
enum class NetworkProtocol { KCP = 0, TCP = 1 };
