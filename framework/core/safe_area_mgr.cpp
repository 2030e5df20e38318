/*
 * Computes one normalised viewport from the screen size, the safe area, the edge switches and the
 * offsets, and writes it to the registered cameras. Register applies it to a single camera and
 * AdjustViewports to the whole list; both get it from GetAdjustRect, which reads the screen anew
 * on each call.
 */
#include "framework/core/safe_area_mgr.h"

#include <algorithm>

#include "engine/math/quaternion.h"
#include "engine/math/scalar_math.h"
#include "engine/core/scene_object.h"
#include "engine/platform/screen.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "framework/core/log.h"
#include "framework/core/string_format.h"

void SafeAreaMgr::Init() {
    // This camera is not put in m_cameras, so AdjustViewports leaves its viewport alone.
    engine::SceneObject& background = engine::World::Current().CreateObject("BackgroundCamera", object());
    background.transform().SetLocalPosition({0, 0, 0});
    background.transform().SetLocalRotation(engine::Quaternion::identity);
    background.transform().SetLocalScale({1, 1, 1});
    // Drawn before every other camera and drawing nothing: it only blacks out the bands.
    auto& camera = background.AddComponent<engine::Camera>();
    camera.clearFlags = engine::CameraClearFlags::SolidColor;
    camera.backgroundColor = engine::Color(0, 0, 0, 0);
    camera.cullingMask = 0;
    camera.depth = -1000;
}

void SafeAreaMgr::Start() {
    AdjustViewports();
}

void SafeAreaMgr::Register(engine::Camera* camera) {
    if (!camera) return;
    if (std::find(m_cameras.begin(), m_cameras.end(), camera) != m_cameras.end()) return;
    camera->rect = GetAdjustRect();
    m_cameras.emplace_back(camera);
}

void SafeAreaMgr::Unregister(engine::Camera* camera) {
    if (!camera) return;
    std::erase_if(m_cameras, [camera](const engine::Ref<engine::Camera>& c) { return c.Get() == camera; });
}

void SafeAreaMgr::AdjustViewports() {
    // Comes before the logging because GetAdjustRect also refreshes m_width and m_height.
    const engine::Rect r = GetAdjustRect();
    Log::VAX("Screen Size: " + Lum::FloatText(m_width) + ", " + Lum::FloatText(m_height));
    Log::VAX("Safe Rect: " + engine::Screen::safeArea().ToString());
    Log::VAX("Adjust Rect: " + r.ToString());
    // Dead references go first, since the loop below dereferences each one.
    std::erase_if(m_cameras, [](const engine::Ref<engine::Camera>& c) { return !c; });
    for (const auto& camera : m_cameras) camera->rect = r;
}

engine::Rect SafeAreaMgr::GetAdjustRect() {
    m_width = static_cast<float>(engine::Screen::width());
    m_height = static_cast<float>(engine::Screen::height());
    const engine::Rect s = engine::Screen::safeArea();
    // The band below the safe area (home indicator) comes off the bottom, the one above it (notch) off the
    // top, each under its own switch.
    const float bottomBand = s.y / m_height;
    // With a height of 1000 and a safe area of y 50, height 900, both bands are 0.05. Both
    // switches on give y 0.05, height 0.90; offsets of 0.02 each make that y 0.07, height 0.86.
    const float topBand = 1 - (s.y + s.height) / m_height;
    engine::Rect r(0, 0, 1, 1);
    if (isBottomEnable) {
        r.y = bottomBand;
        r.height = 1 - bottomBand;
    }
    if (isTopEnable) r.height -= topBand;
    if (isBottomEnable) {
        r.y += bottomOffset;
        r.height -= bottomOffset;
    }
    if (isTopEnable) r.height -= topOffset;
    // Two offsets of 0.5 plus any band would push the height below zero.
    r.height = std::max(0.0f, r.height);
    return r;
}

void SafeAreaMgr::TopOffset(float value) {
    // Only stores the value, so 0.7 is kept as 0.5; the cameras change at the next
    // AdjustViewports.
    topOffset = engine::math::Clamp(value, 0.0f, 0.5f);
}

void SafeAreaMgr::BottomOffset(float value) {
    bottomOffset = engine::math::Clamp(value, 0.0f, 0.5f);
}
