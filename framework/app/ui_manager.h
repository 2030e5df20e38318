#pragma once
// Game::UIManager: opens, stacks, hides and closes every window. A window kind is a shared Game::UIInfo
// record (compared by identity); its view class builds the window object and binds its mediator. The
// manager parents windows under the UI root's four layers, gives each a sorting order (its mask one
// below), keeps the open windows by view class, a list per layer and the pop-up stack of Stack windows,
// switches the scene camera off while full-screen windows cover it, and attaches timed effects.
//
//   auto& ui = Game::UIManager::Instance();            // first use: InitUIRoot
//   ui.ShowUI(UI::s_alertView, [](engine::SceneObject& win) { ... }, {}, true);
//   ui.OnWindowClose(UI::s_alertView);                  // by its close mode; re-shows the stack's top
//
// A none record, or a view class that gives no window, is refused with an error: the record leaves the
// pop-up stack, nothing is cached and the callback does not run. Main thread only.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/core/ref.h"
#include "engine/render/render_records.h"
#include "engine/core/scene_object.h"
#include "engine/ui/ui.h"
#include "engine/math/vector3.h"
#include "framework/app/game_object_extension.h"
#include "framework/app/ui_info.h"
#include "framework/core/c_renderer_order.h"

namespace engine {
class Transform;
}  // namespace engine

namespace Game {

class UIManager {
  public:
    using ShowCallback = std::function<void(engine::SceneObject& window)>;
    using Record = std::shared_ptr<UIInfo>;

    // The manager, made and initialised (InitUIRoot) on first use.
    static UIManager& Instance();
    static bool HasInstance();
    // Drops the instance and its state. Test fixtures only.
    static void ResetForTests();

    void InitUIRoot();

    // Opens the window, or re-shows the cached one (needOrder: give it a new sorting order).
    void ShowUI(const Record& uiInfo, ShowCallback callback = {}, std::any data = {}, bool needOrder = false);
    void CloseUI(const Record& uiInfo) { OnWindowClose(uiInfo); }
    // Closes by the record's close mode, then steps the pop-up stack.
    void OnWindowClose(const Record& uiInfo);
    // Removes the linked windows and deactivates the window and its mask; no stack step, no callbacks.
    void HideUI(const Record& uiInfo);
    void CloseAll();
    // Destroys the window and its mask at once (the binder frees its orders inside the call).
    void RemoveViewFromLayer(const Record& uiInfo);

    const std::vector<Record>& StackUI() const { return m_stackUI; }
    engine::Canvas* Canvas() const { return m_canvas.Get(); }

    // The cached record of ui's view class, or none.
    Record GetUI(const UIInfo& ui) const;
    // The layer's last window, or none.
    Record GetLastView(int layer) const;

    void AddEffect(const Record& uiInfo, const std::string& bundleName, const std::string& assetName,
                   engine::SceneObject& parent, float lifeTime, const engine::Vector3& offset = {});
    void RemoveEffectManual(const Record& uIInfo, CRendererOrder* fx);
    // A pooled copy of the template with a fresh order in the layer; none when the template fails.
    engine::Ref<engine::SceneObject> LoadUIObj(UILayer layer, const std::string& bundleName,
                                               const std::string& assetName, bool isUI);
    engine::SceneObject& CreateRootLayer(engine::Transform& parent, int sort);

    // A new T attached to the item as a view, bound to the item's controls.
    template <class T>
    std::shared_ptr<T> AddItemComponent(engine::SceneObject& itemObj) {
        auto view = std::make_shared<T>();
        GameObjectExtension::AddHotFixViewComponent(itemObj, view);
        view->BindSingleUI(itemObj);
        return view;
    }

    // For inspection.
    const std::map<std::string, Record>& UICache() const { return m_uiCache; }
    const std::vector<Record>* LayerList(int layer) const;
    int FullScreenCount() const { return m_fullScreenCnt; }
    const engine::Ref<engine::Sprite>& MaskSprite() const { return m_maskSprite; }
    std::size_t EffectCount(const engine::SceneObject& window) const;

  private:
    void LoadUIAsync(const std::string& bundleName, const std::string& assetName, const Record& uiInfo,
                     const std::string& pageName, const ShowCallback& callback, std::any data);
    void AnchorUIGameObject(const Record& uiInfo);
    void AddToLayer(const Record& uiInfo);
    void AddMask(const Record& uiInfo, bool needOrder);
    void HookWindowClose(const Record& uiInfo);
    void HandleMainCamera();
    void DropFromStack(const Record& uiInfo);
    engine::Transform* LayerTransform(UILayer layer) const;

    std::map<std::string, Record> m_uiCache;
    std::map<int, std::vector<Record>> m_stackLayer;
    std::vector<Record> m_stackUI;
    engine::Ref<engine::SceneObject> nameContainer;
    engine::Ref<engine::Canvas> m_canvas;
    engine::Ref<engine::Sprite> m_maskSprite;
    int m_fullScreenCnt = 0;
    std::map<int, std::vector<engine::Ref<CRendererOrder>>> fxsDic;
    // The scene camera this manager switched off: once disabled it is no longer the main camera, so it is
    // remembered to be switched on again.
    engine::Ref<engine::Camera> m_sceneCamera;
};

}  // namespace Game
