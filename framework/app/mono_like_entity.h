#pragma once
// Lum::MonoLikeEntity: a plain object that lives on a BehaviourBinder and gets its frame calls when
// needUpdate is set. Classes declare their full names ("Ns.Class") in the type registry, so lookups by
// short name work across namespaces.
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "framework/app/i_mono_like.h"

namespace Lum {

class MonoLikeEntity : public IMonoLike {
  public:
    bool enable = true;
    bool needUpdate = false;
    engine::Ref<engine::Transform> transform;

    void OnEnable() override {}
    void Start() override = 0;
    void Update() override {}
    void OnDisable() override {}
    void OnDestroy() override = 0;
    void LateUpdate() override {}
    void FixedUpdate() override {}
};

}  // namespace Lum
