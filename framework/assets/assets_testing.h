#pragma once
// Resets of the asset layer's class-wide state, for tests only; production code never includes this.
//
//   Lum::AssetsTesting::ResetAll();
namespace Lum {

struct AssetsTesting {
    static void ResetAll();
};

}  // namespace Lum
