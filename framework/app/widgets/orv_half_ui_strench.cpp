/*
 * Sizes and places the rect once, on Awake, from the cover size for the design resolution, which
 * is taken as 750 by 1334 without a GameApp.
 */
#include "framework/app/widgets/orv_half_ui_strench.h"

#include "engine/core/scene_object.h"

#include "engine/core/transform.h"
#include "engine/platform/screen.h"
#include "engine/ui/rect_transform.h"
#include "framework/app/game_app.h"
#include "framework/app/orv_ui_strench.h"

void OrvHalfUIStrench::Awake() {
    auto* rect = GetComponent<engine::RectTransform>();
    if (rect == nullptr) return;
    const Lum::GameApp* app = Lum::GameApp::Instance();
    const float w = app != nullptr ? app->SCREEN_WIDTH : 750.0f;
    const float h = app != nullptr ? app->SCREEN_HEIGHT : 1334.0f;
    const engine::Vector2 cover =
        OrvUIStrench::CoverSize(w, h, engine::Screen::width(), engine::Screen::height());
    rect->SetSizeDelta({cover.x * 0.5f, cover.y});
    // A quarter of the width is the centre of a half: a cover of 800 gives halves 400 wide at -200
    // and 200, which meet in the middle if their pivots are centred.
    const float x = cover.x * 0.25f;
    transform().SetLocalPosition({isLeft ? -x : x, 0, 0});
}
