/*
 * Each factor is one division on one axis, with index 0 for width and 1 for height. RootSize
 * fetches the live length, Design the length it is measured against, and the same index goes to
 * both so they cannot mix axes.
 */
#include "framework/app/widgets/size_helper.h"

#include "engine/core/scene_object.h"

#include "engine/core/console.h"
#include "engine/ui/rect_transform.h"
#include "framework/app/game_app.h"
#include "framework/app/ui_root2d.h"

namespace {

// The UI root's rect size along axis, or none (with a console error).
bool RootSize(int axis, float& size) {
    Lum::UIRoot2d* root = Lum::UIRoot2d::Instance();
    const auto* rect = root != nullptr ? root->GetComponent<engine::RectTransform>() : nullptr;
    if (rect == nullptr) {
        engine::Console().Error("SizeHelper: no UI root, factor 1");
        return false;
    }
    size = axis == 0 ? rect->rect().width : rect->rect().height;
    return true;
}

float Design(int axis) {
    const Lum::GameApp* app = Lum::GameApp::Instance();
    if (axis == 0) return app != nullptr ? app->SCREEN_WIDTH : 750.0f;
    return app != nullptr ? app->SCREEN_HEIGHT : 1334.0f;
}

}  // namespace

float SizeHelper::WidthFac() {
    float size = 0;
    // A root 1125 wide over a design width of 750 gives 1.5. RootSize writes size only when it
    // returns true, so the initial 0 is never divided.
    return RootSize(0, size) ? size / Design(0) : 1.0f;
}

float SizeHelper::HightFac() {
    float size = 0;
    return RootSize(1, size) ? size / Design(1) : 1.0f;
}
