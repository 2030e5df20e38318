#pragma once
// Plain baselines the engine benchmarks are measured against (defined in baseline.cpp, so the calls stay
// virtual and the allocations real).
#include <memory>
#include <string>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace bench {

class Updatable {
  public:
    virtual ~Updatable() = default;
    virtual void Update() = 0;
};

std::unique_ptr<Updatable> MakeEmptyUpdatable();

// What a scene object holds, without any of the engine's bookkeeping.
struct PlainObject {
    std::string name;
    engine::Vector3 position;
    engine::Quaternion rotation;
    engine::Vector3 scale{1, 1, 1};
    PlainObject* parent = nullptr;
    std::vector<PlainObject*> children;
};

PlainObject* NewPlainObject(const char* name);
void DeletePlainObject(PlainObject* object);

}  // namespace bench
