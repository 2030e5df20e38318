#pragma once
// Domains of Lum::Error.
namespace Lum {

struct ErrorDomain {
    static constexpr int Http = -1000;
    static constexpr int Unzip = -2000;
    static constexpr int Update = -3000;
    static constexpr int RPC = -4000;
    static constexpr int SDK = -5000;
};

}  // namespace Lum
