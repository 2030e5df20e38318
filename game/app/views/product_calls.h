#pragma once
// The production manager's calls the views make, in one place.
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "game/idle/product_mgr.h"

namespace Game::ProductCalls {

inline bool IsProductPicking(const ProductMgr& mgr) { return mgr.IsProductPicking(); }

// None leaves the fly target as it was.
inline void SetFlyPoint(ProductMgr& mgr, const engine::Ref<engine::Transform>& point) { mgr.SetFlyPoint(point.Get()); }

inline void Enter(ProductMgr& mgr) { mgr.Enter(); }

inline void Exit(ProductMgr& mgr) { mgr.Exit(); }

}  // namespace Game::ProductCalls
