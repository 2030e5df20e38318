#pragma once
// Lum::TapticMgr: the haptic-feedback facade over a platform's native haptic engine. This platform has
// none: its four native entry points are an empty table, so every action does nothing and IsSupport is
// false. A platform (or a test) installs its own table with SetNative.
//
//   Lum::TapticMgr::Impact(Lum::ImpactFeedback::Light);
#include <functional>

namespace Lum {

enum class Feedback {
    NotificationSuccess = 0,
    NotificationWarning = 1,
    NorificationError = 2,
    ImpactLight = 3,
    ImpactMedium = 4,
    ImpactHeavy = 5,
    Selection = 6,
};
enum class NotificationFeedback { Success = 0, Warning = 1, Error = 2 };
enum class ImpactFeedback { Light = 0, Medium = 1, Heavy = 2 };

class TapticMgr {
  public:
    TapticMgr() = delete;

    // The native entry points: notification by type, impact by style, selection, support query. An empty
    // one does nothing (the query answers false).
    struct Native {
        std::function<void(int type)> notification;
        std::function<void(int style)> impact;
        std::function<void()> selection;
        std::function<bool()> isSupport;
    };

    static void Notification(NotificationFeedback feedback);
    static void Impact(ImpactFeedback feedback);
    static void Selection();
    static bool IsSupport();

    static void SetNative(Native native);
    // Back to this platform's empty table.
    static void ResetNative() { SetNative({}); }
};

}  // namespace Lum
