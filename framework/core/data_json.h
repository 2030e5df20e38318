#pragma once
// Holds the one Lum::DataSource.
//
//   Lum::DataJson::Init();                       // creates it when there is none
//   auto levels = Lum::DataJson::DS()->GetData<LevelInfo>("levels");
//   Lum::DataJson::Close();                      // forgets every list and the source
#include <memory>

#include "framework/core/data_source.h"

namespace Lum {

class DataJson {
  public:
    DataJson() = delete;

    static void Init();
    static void Close();
    static std::shared_ptr<DataSource> DS();
};

}  // namespace Lum
