#pragma once
// The screen, as settable values: there is no display.
//
//   engine::Screen::SetSize(750, 1334);
//   engine::Screen::SetSleepTimeout(engine::Screen::kNeverSleep);
//   engine::Rect safe = engine::Screen::safeArea();    // the full screen unless set
//
// Contracts:
// - width and height (pixels) default to 750 x 1334, portrait.
// - The orientation, the sleep timeout (kNeverSleep = -1, kSystemSetting = -2, the default) and
//   SetResolution are records only: SetResolution does not change width or height; each request is kept.
// - safeArea reads the full screen (0, 0, width, height) until SetSafeArea; ClearSafeArea goes back to that.
// - Main thread only.
#include <optional>
#include <vector>

#include "engine/math/rect.h"

namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

struct ResolutionRequest {
    int width = 0;
    int height = 0;
    bool fullScreen = false;
    bool operator==(const ResolutionRequest&) const = default;
};

class Screen {
  public:
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;
    static constexpr int kDefaultWidth = 750;
    static constexpr int kDefaultHeight = 1334;

    static int width();
    static int height();
    static void SetSize(int width, int height);

    static ScreenOrientation orientation();
    static void SetOrientation(ScreenOrientation orientation);

    static int sleepTimeout();
    static void SetSleepTimeout(int timeout);

    static void SetResolution(int width, int height, bool fullScreen);
    static const std::vector<ResolutionRequest>& resolutionRequests();

    static Rect safeArea();
    static void SetSafeArea(const Rect& area);
    static void ClearSafeArea();

    static void Reset();
};

}  // namespace engine
