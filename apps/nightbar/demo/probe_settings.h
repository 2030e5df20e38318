#pragma once
// Nightbar.ProbeSettings: the data asset the start scene's probe reads (how many trees to make).
#include "engine/bundles/data_asset.h"

namespace Nightbar {

class ProbeSettings : public engine::DataAsset {
  public:
    int count = 1;
};

}  // namespace Nightbar
