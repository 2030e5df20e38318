/*
 * Sizes the object's rectangle once, in Awake, so a later change of screen size is not followed;
 * CoverSize does the arithmetic from the design size and the screen size.
 */
#include "framework/app/orv_ui_strench.h"

#include <cmath>

#include "engine/ui/rect_transform.h"
#include "engine/platform/screen.h"
#include "framework/app/game_app.h"

engine::Vector2 OrvUIStrench::CoverSize(float designWidth, float designHeight, int screenWidth,
                                        int screenHeight) {
    // r = screen width / height; r x H and W / r are computed as one division, so whole results stay whole.
    const double w = designWidth;
    const double h = designHeight;
    const double sw = screenWidth;
    const double sh = screenHeight;
    // Cross-multiplied aspect ratios. Wider screen: 750 x 1334 on 1536 x 2048 gives width
    // floor(1000.5) = 1000, height 1778.
    if (w * sh < sw * h) {
        const double width = std::floor(sw * h / sh);
        const double height = std::trunc(h * width / w);
        return {static_cast<float>(width), static_cast<float>(height)};
    }
    // Taller screen: 750 x 1334 on 1080 x 2340 gives height 1625, width trunc(913.6) = 913.
    if (w * sh > sw * h) {
        const double height = std::floor(w * sh / sw);
        const double width = std::trunc(w * height / h);
        return {static_cast<float>(width), static_cast<float>(height)};
    }
    return {designWidth, designHeight};
}

void OrvUIStrench::Awake() {
    float w = 750;
    float h = 1334;
    if (const Lum::GameApp* app = Lum::GameApp::Instance()) {
        w = app->SCREEN_WIDTH;
        h = app->SCREEN_HEIGHT;
    }
    if (auto* rect = GetComponent<engine::RectTransform>())
        rect->SetSizeDelta(CoverSize(w, h, engine::Screen::width(), engine::Screen::height()));
}
