/*
 * Widens a camera's view on screens taller in proportion than the design size, leaving it alone on
 * others. Each call multiplies the camera's current value, so a second call widens it again.
 */
#include "framework/mechanics/input/cam_adjust.h"

#include <cmath>

#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "framework/mechanics/input/own_camera.h"
#include "framework/app/game_app.h"

void CamAdjust::UpdateCameraVision() {
    const Lum::GameApp* app = Lum::GameApp::Instance();
    if (app == nullptr) return;
    engine::Camera* camera = Lum::mechanics::OwnCamera(*this, "CamAdjust");
    if (camera == nullptr) return;
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    if (!(w > 0.0f) || !(h > 0.0f) || !(app->SCREEN_WIDTH > 0.0f) || !(app->SCREEN_HEIGHT > 0.0f)) return;
    float fit = app->SCREEN_HEIGHT;
    // Design 1080 x 1920 on a 1080 x 2400 screen: fit is 2400 and the factor 1.25.
    if (h / w > app->SCREEN_HEIGHT / app->SCREEN_WIDTH) fit = std::nearbyint(app->SCREEN_WIDTH / w * h);
    const float factor = fit / app->SCREEN_HEIGHT;
    if (camera->orthographic)
        camera->orthographicSize *= factor;
    else
        camera->fieldOfView *= factor;
}
