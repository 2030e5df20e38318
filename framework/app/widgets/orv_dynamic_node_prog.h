#pragma once
// OrvDynamicNodeProg: node markers that slide in from the left to their places along an OrvProgressBar,
// and a handle moved along the bar while it fills. With `immediately` the routine waits `gap` after each
// node (the last one too); without it every node and initComplete run in the calling frame. Without a bar
// or a node template Init writes one console error, makes nothing and still calls initComplete.
#include <functional>
#include <vector>

#include "engine/animation/tween.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "engine/math/vector3.h"
#include "engine/ui/rect_transform.h"
#include "framework/app/widgets/orv_progress_bar.h"

enum class EDynamicNodeType : int { kHorizontal = 0, kVertical = 1 };

class OrvDynamicNodeProg : public engine::Component {
  public:
    std::vector<float> m_nodeValues;  // unused
    engine::Ref<engine::SceneObject> nodePrefab;
    engine::Ref<OrvProgressBar> orvProgressBar;
    float m_progWidth = 0;
    EDynamicNodeType eDynamicNodeType = EDynamicNodeType::kHorizontal;
    float gap = 0;
    std::function<void()> m_initComplete;  // unused
    engine::Ref<engine::RectTransform> handle;

    void Awake() override;
    void OnDestroy() override { runing_.Kill(false); }
    engine::Vector3 GetNodeOffset(float value) const;
    void Init(std::vector<float> nodeValues, bool immediately, std::function<void()> initComplete);
    void SetValue(float prog);
    float GetValue() const;
    void Reset() { SetValue(0); }
    void Runing(float duration);

  private:
    engine::Routine Nodes(std::vector<float> values, bool immediately, std::function<void()> done);
    engine::RectTransform* Foreground() const;
    engine::tween::Tween runing_;
};
