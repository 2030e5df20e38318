#pragma once
// AdjustSize: sizes its own rectangle, before its first frame, to the layout size of `child` along each
// axis: its minimum where child's content-size fitter uses the minimum mode, else its preferred size (a
// child without a fitter takes its preferred sizes). Without child: a console error, size unchanged.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/ui/rect_transform.h"

class AdjustSize : public engine::Component {
  public:
    engine::Ref<engine::RectTransform> child;

    void Start() override { UpdateSizeDelta(); }
    void UpdateSizeDelta();
    static engine::Vector2 GetPreferredSize(engine::RectTransform& obj);
    static float HandleSelfFittingAlongAxis(int axis, const engine::RectTransform& obj);
};
