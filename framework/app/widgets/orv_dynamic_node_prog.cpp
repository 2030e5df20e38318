/*
 * Places markers along a progress bar and runs a handle over it, both through GetNodeOffset, which
 * turns a value from 0 to 1 into a local position on the bar. Awake measures the bar's length once
 * and that mapping depends on it, so it has to run before nodes are made or the handle moves. Init
 * checks its inputs and leaves the work to the Nodes routine, while Runing drives the fill and the
 * handle from one tween.
 */
#include "framework/app/widgets/orv_dynamic_node_prog.h"

#include "engine/core/scene_object.h"

#include "engine/core/console.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/scene/instantiate.h"
#include "framework/app/game_app.h"

engine::RectTransform* OrvDynamicNodeProg::Foreground() const {
    const OrvProgressBar* bar = orvProgressBar.Get();
    const engine::Image* fill = bar != nullptr ? bar->forground.Get() : nullptr;
    return fill != nullptr ? fill->GetComponent<engine::RectTransform>() : nullptr;
}

void OrvDynamicNodeProg::Awake() {
    if (const engine::RectTransform* fg = Foreground()) {
        const engine::Rect r = fg->rect();
        m_progWidth = eDynamicNodeType == EDynamicNodeType::kHorizontal ? r.width : r.height;
    }
}

engine::Vector3 OrvDynamicNodeProg::GetNodeOffset(float value) const {
    const engine::RectTransform* fg = Foreground();
    if (fg == nullptr) return {};
    engine::Vector3 p = fg->transform().localPosition();
    // Counted from the middle of the bar: with a length of 200, a value of 0 gives -100, 0.5 gives
    // 0 and 0.75 gives 50.
    const float along = (value - 0.5f) * m_progWidth;
    if (eDynamicNodeType == EDynamicNodeType::kHorizontal) {
        p.x = along;
    } else {
        p.y = along;
    }
    return p;
}

void OrvDynamicNodeProg::Init(std::vector<float> nodeValues, bool immediately, std::function<void()> initComplete) {
    if (Foreground() == nullptr || !nodePrefab) {
        engine::Console().Error("OrvDynamicNodeProg.Init on " + object().name() + ": no bar or no node template");
        if (initComplete) initComplete();
        return;
    }
    StartRoutine(Nodes(std::move(nodeValues), immediately, std::move(initComplete)));
}

// The parameters are taken by value because the routine can outlive the call to Init; its frame
// keeps them across the waits.
engine::Routine OrvDynamicNodeProg::Nodes(std::vector<float> values, bool immediately, std::function<void()> done) {
    const Lum::GameApp* app = Lum::GameApp::Instance();
    const float screenWidth = app != nullptr ? app->SCREEN_WIDTH : 750.0f;
    // Goes from the last value to the first. The signed index starts at -1 for an empty list, so
    // the loop is skipped and done still runs.
    for (int i = static_cast<int>(values.size()) - 1; i >= 0; --i) {
        engine::RectTransform* fg = Foreground();
        // Looked up again for each node, since the bar may go away during a wait; the remaining
        // nodes are then dropped.
        if (fg == nullptr) break;
        const engine::Vector3 t = GetNodeOffset(values[static_cast<std::size_t>(i)]);
        const engine::Vector3 at = fg->transform().position();
        engine::Ref<engine::SceneObject> copy = engine::Instantiate(nodePrefab, fg->transform(), false);
        if (copy) {
            copy->transform().SetPositionAndRotation({t.x - screenWidth, at.y, at.z}, engine::Quaternion::identity);
            engine::tween::LocalMove(copy->transform(), t, 0.5f);
        }
        if (immediately) co_await engine::WaitSeconds{gap};
    }
    if (done) done();
}

void OrvDynamicNodeProg::SetValue(float prog) {
    if (OrvProgressBar* bar = orvProgressBar.Get()) bar->SetValue(prog);
}

float OrvDynamicNodeProg::GetValue() const {
    const OrvProgressBar* bar = orvProgressBar.Get();
    return bar != nullptr ? bar->GetValue() : 0.0f;
}

void OrvDynamicNodeProg::Runing(float duration) {
    // Ends the earlier tween first, or two of them would set the bar and the handle in turn.
    runing_.Kill(false);
    runing_ = engine::tween::Value(0, 1, duration, [this](float v) {
                  SetValue(v);
                  if (engine::RectTransform* h = handle.Get()) h->transform().SetLocalPosition(GetNodeOffset(v));
              })
                  .SetEase(engine::tween::Ease::Linear)
                  .SetTarget(engine::Ref<engine::Object>(&object()));
}
