/*
 * Copies the part of the picture under a UI zone into a new texture and hands it to a callback.
 * Capture stores the callback and starts one of two coroutines, which wait for the end of the
 * frame and ask ZoneArea for the pixel rectangle. One reads the screen, the other renders a camera
 * into a temporary target and reads that. Failures reach the callback as null. The callback is a
 * single member, so overlapping captures share the one set last.
 */
#include "framework/app/screenshot_manager.h"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/core/console.h"
#include "engine/core/scene_object.h"
#include "engine/platform/screen.h"
#include "engine/ui/ui.h"
#include "framework/app/sound_mgr.h"

namespace Lum {

namespace {

// The rectangle is read with whole-pixel origins, as ReadPixels rounds them.
bool InsideScreen(float x, float y, int width, int height) {
    // Halves round away from zero: -0.4 becomes 0 and passes, -0.5 becomes -1 and fails. Touching
    // the far edge is allowed: on a 1080 wide screen, left 80 with width 1000 fits and left 81
    // does not.
    const long left = std::lround(x);
    const long bottom = std::lround(y);
    return left >= 0 && bottom >= 0 && left + width <= engine::Screen::width() &&
           bottom + height <= engine::Screen::height();
}

}  // namespace

void ScreenshotManager::Capture(Complete complete, engine::Camera* cam) {
    // An empty callback keeps the one from an earlier call.
    if (complete) onComplete = std::move(complete);
    if (engine::AudioClip* clip = takeshotSound.Get())
        SoundMgr::Instance()->PlayAudio(engine::Ref(*clip), 1, false);
    // Passed as a Ref because the routine goes on at the end of the frame, when the camera may
    // already be destroyed.
    if (cam != nullptr)
        StartRoutine("CaptureCamera", CaptureCamera(engine::Ref<engine::Camera>(*cam)));
    else
        StartRoutine("CaptureScreen", CaptureScreen());
}

void ScreenshotManager::Fail() {
    if (onComplete) onComplete(nullptr);
}

bool ScreenshotManager::ZoneArea(Area& area) const {
    engine::RectTransform* rect = zone.Get();
    if (rect == nullptr) {
        engine::Console().Error("ScreenshotManager: no capture zone is set");
        return false;
    }
    // Only the direct parent is looked at, so a zone nested deeper under its canvas is refused.
    engine::RectTransform* canvasRect = rect->parentRect();
    if (canvasRect == nullptr || canvasRect->object().GetComponent<engine::Canvas>() == nullptr) {
        engine::Console().Error(fmt::format("ScreenshotManager: the parent of the zone '{}' has no Canvas",
                                            rect->object().name()));
        return false;
    }
    const engine::Vector2 canvas = canvasRect->sizeDelta();
    // Both sizes are divisors below.
    if (canvas.x == 0 || canvas.y == 0) {
        engine::Console().Error(
            fmt::format("ScreenshotManager: the canvas of the zone '{}' has the size {} x {}",
                        rect->object().name(), canvas.x, canvas.y));
        return false;
    }
    const engine::Vector3 position = rect->transform().localPosition();
    const engine::Rect size = rect->rect();
    const auto screenWidth = static_cast<float>(engine::Screen::width());
    const auto screenHeight = static_cast<float>(engine::Screen::height());
    // Takes the local position as the offset between the two centres, moves it to the lower left
    // corner and scales to pixels. Canvas 750 x 1334, screen 1500 x 2668, zone 300 x 200 at (0,
    // 100): x = 225 * 2 = 450, y = 667 * 2 = 1334, size 600 x 400.
    area.x = (position.x + (canvas.x - size.width) * 0.5f) * screenWidth / canvas.x;
    area.y = (position.y + (canvas.y - size.height) * 0.5f) * screenHeight / canvas.y;
    const float width = size.width * screenWidth / canvas.x;
    const float height = size.height * screenHeight / canvas.y;
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (!(width >= 1 && height >= 1)) {
        engine::Console().Error(
            fmt::format("ScreenshotManager: the zone '{}' covers {} x {} pixels, under one",
                        rect->object().name(), width, height));
        return false;
    }
    area.width = static_cast<int>(width);
    area.height = static_cast<int>(height);
    // Tested before InsideScreen, because lround has no defined result for NaN or infinity.
    if (!std::isfinite(area.x) || !std::isfinite(area.y) ||
        !InsideScreen(area.x, area.y, area.width, area.height)) {
        engine::Console().Error(
            fmt::format("ScreenshotManager: the zone '{}' ({}, {}, {} x {}) lies outside the {} x {} screen",
                        rect->object().name(), area.x, area.y, area.width, area.height,
                        engine::Screen::width(), engine::Screen::height()));
        return false;
    }
    return true;
}

engine::Routine ScreenshotManager::CaptureScreen() {
    // The frame's picture is complete only at its end; the zone is measured after the wait, so its
    // layout is the current one.
    co_await engine::EndOfFrame{};
    Area area;
    if (!ZoneArea(area)) {
        Fail();
        co_return;
    }
    auto picture = std::make_unique<engine::Texture2D>("Screenshot", area.width, area.height,
                                                       engine::TextureFormat::RGB24, false);
    // The screen, whatever target a caller left active.
    engine::RenderTexture* previous = engine::RenderTexture::active();
    engine::RenderTexture::SetActive(nullptr);
    const bool read = picture->ReadPixels(
        engine::Rect(area.x, area.y, static_cast<float>(area.width), static_cast<float>(area.height)), 0, 0);
    // Restored before the result is tested, so a failed read also leaves the target as it was
    // found.
    engine::RenderTexture::SetActive(previous);
    if (!read) {
        Fail();
        co_return;
    }
    picture->Apply();
    // The callback becomes the owner; with none set, the picture is freed when the routine ends.
    if (onComplete) onComplete(std::move(picture));
}

engine::Routine ScreenshotManager::CaptureCamera(engine::Ref<engine::Camera> cam) {
    co_await engine::EndOfFrame{};
    Area area;
    if (!ZoneArea(area)) {
        Fail();
        co_return;
    }
    engine::Camera* camera = cam.Get();
    if (camera == nullptr) {
        engine::Console().Error("ScreenshotManager: the camera to capture is gone");
        Fail();
        co_return;
    }
    // As large as the screen, so the zone's pixel rectangle applies to it unchanged.
    engine::RenderTexture* target =
        engine::RenderTexture::AcquireTemporary(engine::Screen::width(), engine::Screen::height(), 24);
    if (target == nullptr) {
        Fail();
        co_return;
    }
    camera->targetTexture = engine::Ref<engine::RenderTexture>(*target);
    camera->Render();
    // Read from the temporary itself: the active target may be any other.
    engine::RenderTexture* previous = engine::RenderTexture::active();
    engine::RenderTexture::SetActive(target);
    // ARGB32 keeps the alpha of the camera's picture, for which the screen capture's RGB24 has no
    // channel.
    auto picture = std::make_unique<engine::Texture2D>("Screenshot", area.width, area.height,
                                                       engine::TextureFormat::ARGB32, false);
    const bool read = picture->ReadPixels(
        engine::Rect(area.x, area.y, static_cast<float>(area.width), static_cast<float>(area.height)), 0, 0);
    engine::RenderTexture::SetActive(previous);
    // Detached before the release, so the camera does not go on pointing at a target that was
    // given back.
    camera->targetTexture = engine::Ref<engine::RenderTexture>();
    engine::RenderTexture::ReleaseTemporary(target);
    if (!read) {
        Fail();
        co_return;
    }
    picture->Apply();
    if (onComplete) onComplete(std::move(picture));
}

}  // namespace Lum
