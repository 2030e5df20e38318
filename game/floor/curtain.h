#pragma once
// Curtain: the door curtain, open while customers or waiters stand in its doorway (wired to a trigger
// area's enter and exit events), closing when the last has gone.
//
// - ChangeState ignores the current state, Opening while Opened and Closing while Closed; otherwise it kills
//   the running tween (not completed) and shows the new state: a rest state plays its animation, or, when
//   that name is empty, samples _closingAnim at 1 (Closed) or 0 (Opened); Opening and Closing tween the
//   sampled time linearly over _closingDuration from the fully closed (1) or fully open (0) pose, then
//   change to Opened or Closed.
// - Roles are objects that themselves carry a component registered as "Customer" or "Waiter" (or a type
//   derived from one); anything else is ignored.
// - After every frame, roles that are gone or inactive leave the doorway; when that empties it, it closes.
// - Without an animator: a console error at Start; the states still change, and nothing is played.
#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/animation/tween.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "framework/tween/ani_wrapper.h"

class Curtain : public engine::Component {
  public:
    enum class EStata { Unknown = 0, Closed = 1, Opening = 2, Opened = 3, Closing = 4 };

    EStata _initState = EStata::Closed;
    engine::Ref<engine::Animator> _animator;
    std::string _closedAnim = "closed";
    std::string _openedAnim = "opened";
    std::string _closingAnim = "closing";
    float _closingDuration = 0.5f;
    engine::Ref<AniWrapper> _aniWrapper;
    EStata _curState = EStata::Unknown;
    engine::tween::Tween _aniTween;
    std::vector<engine::Ref<engine::SceneObject>> _stayRoles;

    void ChangeState(EStata state);
    void OnRoleEnter(engine::Ref<engine::SceneObject> role);
    void OnRoleExit(engine::Ref<engine::SceneObject> role);
    void KillAniTween();
    void PlayClosing(float from, float to, std::function<void()> callback);
    // Whether the object carries a customer or a waiter component.
    static bool IsRole(const engine::SceneObject& object);

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    void PlayRest(const std::string& name, float closedTime);
    void Sample(float normalizedTime);
};
