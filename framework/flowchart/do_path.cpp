#include "framework/flowchart/do_path.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace Lum {

void DOPath::OnBegin() {
    engine::SceneObject* holder = Path.GetValue().Get();
    engine::PathTween* path = holder != nullptr ? holder->GetComponent<engine::PathTween>() : nullptr;
    if (path == nullptr || !path->isActiveAndEnabled()) {
        engine::Console().Error("DOPath: Path has no active path component!!!");
        return;
    }
    path->autoPlay = false;
    path->autoKill = false;
    path->duration = Duration;
    path->ease = EaseType;
    if (IsReverse) {
        path->PlayBackwards();
    } else {
        path->PlayForward();
    }
    path_ = engine::Ref<engine::PathTween>(*path);
}

void DOPath::OnUpdate() {
    engine::PathTween* path = path_.Get();
    if (path == nullptr) return;
    engine::SceneObject* target = Target.GetValue().Get();
    if (target != nullptr && target != &path->object()) target->transform().SetPosition(path->transform().position());
    if (path->isComplete()) End(false);
}

}  // namespace Lum
