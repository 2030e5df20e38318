#pragma once
// engine::ColliderEvent: the collider form of the authored event lists (authored_event.h): listeners take
// the collider concerned, such as the one a raycast hit. Authored in files as `event<Ref<Collider>>`, with
// the same checks, copying and run-time listeners as the other forms.
//
//   types.Component<Crate>("Crate").Method("OnSwept", &Crate::OnSwept);   // void OnSwept(Ref<Collider>)
//   sweeper.OnSlideRaycast().Add([](engine::Ref<engine::Collider> hit) { ... });
#include "engine/core/authored_event.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"

namespace engine {

using ColliderEvent = AuthoredEvent<Ref<Collider>>;

}  // namespace engine
