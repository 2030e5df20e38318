#pragma once
// The production manager's calls the views make, in one place: the manager does not offer all of them yet,
// and until it does these stand in for them (no drink counts as waiting, the fly point is kept as given,
// leaving production changes nothing).
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "game/idle/product_mgr.h"

namespace Game::ProductCalls {

inline bool IsProductPicking(const ProductMgr& mgr) {
    (void)mgr;
    return false;
}

inline void SetFlyPoint(ProductMgr& mgr, const engine::Ref<engine::Transform>& point) { mgr._flyPosition = point; }

inline void Enter(ProductMgr& mgr) { mgr.Enter(); }

inline void Exit(ProductMgr& mgr) { (void)mgr; }

}  // namespace Game::ProductCalls
