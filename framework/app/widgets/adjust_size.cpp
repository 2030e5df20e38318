/*
 * Copies the layout size of a child onto the component's own rectangle, one axis at a time.
 */
#include "framework/app/widgets/adjust_size.h"

#include "engine/core/scene_object.h"

#include "engine/core/console.h"
#include "engine/ui/layout.h"

void AdjustSize::UpdateSizeDelta() {
    engine::RectTransform* c = child.Get();
    if (c == nullptr) {
        engine::Console().Error("AdjustSize on " + object().name() + ": no child, size unchanged");
        return;
    }
    // Without a rectangle of its own the component changes nothing and logs nothing.
    if (auto* self = GetComponent<engine::RectTransform>()) self->SetSizeDelta(GetPreferredSize(*c));
}

engine::Vector2 AdjustSize::GetPreferredSize(engine::RectTransform& obj) {
    // Layout is rebuilt at once, because the sizes read next could otherwise date from before the
    // child's latest change.
    engine::LayoutRebuilder::ForceRebuildImmediate(&obj);
    return {HandleSelfFittingAlongAxis(0, obj), HandleSelfFittingAlongAxis(1, obj)};
}

float AdjustSize::HandleSelfFittingAlongAxis(int axis, const engine::RectTransform& obj) {
    const auto* fitter = obj.GetComponent<engine::ContentSizeFitter>();
    const engine::FitMode mode =
        fitter == nullptr ? engine::FitMode::PreferredSize : axis == 0 ? fitter->horizontalFit : fitter->verticalFit;
    return mode == engine::FitMode::MinSize ? engine::LayoutUtility::GetMinSize(obj, axis)
                                            : engine::LayoutUtility::GetPreferredSize(obj, axis);
}
