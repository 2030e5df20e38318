#pragma once
// Lum::ViewBinder: the binder of a window. Besides the frame callbacks it carries the window's focus,
// close, prewarm and opening-animation-end callbacks, remembers the window's sorting order so that
// destroying the window frees it (and the mask's, one below), and keeps the window's views.
//
//   Lum::ViewBinder& vb = Lum::ViewBinder::Create(windowObject);
//   vb.openAniEndCallback = [m] { m->OpenAniEnd(); };
//   vb.RunDefaultAni();                          // scale 0 -> 1.01 -> 0.995 -> 1 in 0.4 s
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene_object.h"
#include "framework/app/behaviour_binder.h"

namespace Lum {

class GameView;

class ViewBinder : public BehaviourBinder {
  public:
    BinderCallback openAniEndCallback;
    BinderCallback onWinCloseCallback;
    BinderCallback onWinFocusCallback;
    BinderCallback onPrewarmCallback;
    bool m_hasSortingOrder = false;
    int m_sortingOrder = 0;
    int m_layer = 0;

    // How a destroyed window frees its order in its layer, called with (layer, order): by default
    // UIRoot2d::RemoveSortingOrder on the root instance. Tests may install a recorder; an empty one, or
    // ResetForTests, restores the default.
    using OrderRelease = std::function<void(int layer, int order)>;
    static void SetOrderRelease(OrderRelease release);
    static void ResetForTests();

    void OnDestroy() override;

    void SetSortingArg(int layer, bool hasSortingOrder, int sortingOrder);
    void OnWinClose() { onWinCloseCallback.Invoke(); }
    void OnWinFocus() { onWinFocusCallback.Invoke(); }
    void OnWinPrewarm() { onPrewarmCallback.Invoke(); }

    // The object's binder, added when it has none, enabled.
    static ViewBinder& Create(engine::SceneObject& go);
    // A copy of the template realName of bundle abName that releases the template when destroyed, with
    // its binder; none (with an Error line) when the template does not load.
    static ViewBinder* Create(const std::string& abName, const std::string& realName);

    void RunDefaultAni();

    std::shared_ptr<GameView> AddHotFixViewComponent(std::shared_ptr<GameView> view);
    void RemoveHotFixViewComponent(const std::shared_ptr<GameView>& view);
    std::shared_ptr<GameView> GetHotFixViewComponent(std::string_view fullName) const;
    template <typename T>
    std::shared_ptr<T> GetHotFixViewComponent() const {
        return std::dynamic_pointer_cast<T>(
            GetHotFixViewComponent(engine::TypeRegistry::Global().FullTypeName(typeid(T))));
    }

  private:
    std::vector<std::shared_ptr<GameView>> m_hotfixViewComps;
};

}  // namespace Lum
