#pragma once
// Lum::UIRoot2d: the persistent root of the user interface, a canvas with one child per UILayer
// ("LowLayer", "MidLayer", "HighLayer", "HighestLayer"). It hands out sorting orders inside each layer: a
// window opened later sorts 50 above the newest window of its layer, and its mask sorts 1 below it. It also
// reloads the manifest, the configuration database, the JSON data and the sounds after a remote update.
//
//   Lum::UIRoot2d* root = Lum::UIRoot2d::Instance();   // placed in a scene (the "UIRoot" template)
//   root->InitUIRoot();                                // once, at start-up
//   root->GenSortingOrderList();                       // bases -1000, 0, 1000, 2000; again is a no-op
//   int win = root->GenerateSortingOrder(1, false);    // 50
//   int mask = root->GenerateSortingOrder(1, true);    // 49, not stored
//   root->RemoveSortingOrder(1, win);                  // the next window gets 50 again
//
// Orders have no upper bound (the 21st window of a layer reaches the next layer's base). A layer with no
// list is answered from a temporary list, so its order is not remembered. Main thread only.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/camera.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/ui/ui.h"
#include "framework/app/ui_layer.h"
#include "framework/core/singleton_mono_behavior_no_destroy.h"

namespace Lum {

class UIRoot2d : public SingletonMonoBehaviorNoDestroy<UIRoot2d> {
  public:
    static constexpr int M_LAYER_GAP = 1000;
    static constexpr int M_GAP = 50;

    // The steps of EReload, in the order they run; a test installs recording fakes. `resetManifest` calls
    // its argument when the manifest has been reloaded.
    struct ReloadSteps {
        std::function<void(std::function<void()> finish)> resetManifest;
        std::function<void()> closeDatabase;
        std::function<void(const std::string& path)> openDatabase;
        std::function<void()> initJson;
        std::function<void()> resetSound;
    };
    // The real steps: AssetBundleManager::ResetManifestAsset, DataSqlite::Close, DataSqlite::Init,
    // DataJson::Init, SoundMgr::Reset.
    static ReloadSteps DefaultReloadSteps();
    static void SetReloadSteps(ReloadSteps steps);
    static void ResetForTests();

    engine::Canvas* Canvas() const { return m_canvas.Get(); }

    void InitUIRoot();
    engine::Transform* FindLayer(std::string_view layerName) const;
    engine::Transform* GetLayerByIndex(int index) const;

    void GenSortingOrderList();
    // The layer's list: its base order, then the orders in use in the order they were handed out. A
    // layer without one gives a new list {layerPriority x 1000 - 1000}, not stored, and an error line.
    std::vector<int> GetSortingOrderList(int layerPriority);
    int GenerateSortingOrder(int layerPriority, bool isMask);
    void RemoveSortingOrder(int layerPriority, int sortingOrder);
    // Takes an order on the root instance and puts it on uiObj through its CRendererOrder (added when
    // missing), applied at once.
    int SetOrder(int layerPriority, engine::SceneObject& uiObj, bool isMask);

    void Reload(std::function<void()> completeCb);
    void EReload(std::function<void()> completeCb);

    engine::Ref<engine::Camera> uiCam;

    int curSortingOrder() const { return m_curSortingOrder; }
    bool hasInit() const { return m_hasInit; }

  private:
    // The stored list of the layer, or `scratch` filled with the temporary base after the error line.
    std::vector<int>& SortingOrderList(int layerPriority, std::vector<int>& scratch);

    engine::Ref<engine::Canvas> m_canvas;
    engine::Ref<engine::Transform> m_trans;
    std::map<int, engine::Ref<engine::Transform>> m_layers;
    int m_curSortingOrder = 0;
    bool m_hasInit = false;
    std::map<UILayer, std::vector<int>> m_sortingOrderDic;
};

}  // namespace Lum
