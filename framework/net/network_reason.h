#pragma once
// NetworkReason: what a protocol channel or client socket reports to its error callback.
enum class NetworkReason { None = 0, RecvError = 1, SendError = 2, ConnectError = 3 };
