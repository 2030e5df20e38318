#pragma once
// SafeAreaMgr: shrinks the viewport of every registered camera to the screen's safe area (each edge on its
// own switch, with a further offset), and keeps a background camera that draws nothing and clears the
// whole screen to black first, so the bands outside show black. SafeAreaCamera registers its camera.
//
//   SafeAreaMgr::Instance()->isTopEnable = true;
//   SafeAreaMgr::Instance()->TopOffset(0.02f);   // clamped to 0..0.5
//   SafeAreaMgr::Instance()->AdjustViewports();
//
// The rectangle is applied once before the manager's first frame and to each camera as it registers;
// later resolution changes are not followed (callers changing the switches call AdjustViewports). A camera
// that starts before the manager exists stays unregistered. Main thread only.
#include <vector>

#include "engine/render/camera.h"
#include "engine/math/rect.h"
#include "engine/core/ref.h"
#include "framework/core/singleton_mono_behavior_no_destroy.h"

class SafeAreaMgr : public SingletonMonoBehaviorNoDestroy<SafeAreaMgr> {
  public:
    bool isTopEnable = false;
    float topOffset = 0;  // a further fraction of the screen height off the top
    bool isBottomEnable = false;
    float bottomOffset = 0;  // a further fraction off the bottom

    void Init() override;
    void Start() override;

    // A missing or already registered camera is ignored; otherwise its viewport is set at once.
    void Register(engine::Camera* camera);
    void Unregister(engine::Camera* camera);
    // Applies GetAdjustRect to every registered camera that still exists and drops the destroyed ones.
    void AdjustViewports();
    // Normalised (x, y, width, height), origin bottom-left; reads the screen size.
    engine::Rect GetAdjustRect();

    float TopOffset() const { return topOffset; }
    void TopOffset(float value);
    float BottomOffset() const { return bottomOffset; }
    void BottomOffset(float value);

    const std::vector<engine::Ref<engine::Camera>>& Cameras() const { return m_cameras; }

  private:
    std::vector<engine::Ref<engine::Camera>> m_cameras;
    float m_width = 750;
    float m_height = 1334;
};
