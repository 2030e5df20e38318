#pragma once
// engine::DataAsset: the base of typed data assets (".asset" entries: {"format":1,"type":"IdleConfiguration",
// "fields":{...}}). A subclass registers with the type registry as a class with its authored fields; the
// ".asset" loader builds it by type name, sets the fields and names it after the entry's file name.
//
//   class QueueSettings : public engine::DataAsset { public: int seats = 1; };
//   types.Class<QueueSettings>("Game.QueueSettings").Base<engine::DataAsset>().Field("seats",
//   &QueueSettings::seats); engine::Ref<QueueSettings> s = bundle->Load<QueueSettings>("queue_settings");

#include <string>

#include "engine/core/object.h"

namespace engine {

class DataAsset : public Object {
  public:
    DataAsset() = default;
    explicit DataAsset(std::string name) : Object(std::move(name)) {}
};

}  // namespace engine
