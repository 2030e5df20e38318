/*
 * Keeps one list of integer sorting orders per UI layer and derives new orders from the end of
 * that list, while a second table of functions drives the reload after an update. InitUIRoot fills
 * the layer transforms and GenSortingOrderList the lists; until the latter has run, every order
 * request falls back to a temporary list. SetOrder ties the two sides of a window together by
 * taking an order and writing it to the object's renderer component. Reload clears the path cache
 * and then runs the shared step table, ending with the caller's callback.
 */
#include "framework/app/ui_root2d.h"

#include <algorithm>
#include <utility>

#include "engine/core/console.h"
#include "framework/app/sound_mgr.h"
#include "framework/assets/asset_bundle_manager.h"
#include "framework/core/c_renderer_order.h"
#include "framework/core/data_json.h"
#include "framework/core/data_sqlite.h"
#include "framework/core/log.h"
#include "framework/core/path_helper.h"

namespace Lum {

namespace {

// The table is built on first use and shared by all instances, so a replacement installed by
// SetReloadSteps stays in force until it is set again or ResetForTests runs.
UIRoot2d::ReloadSteps& Steps() {
    static UIRoot2d::ReloadSteps steps = UIRoot2d::DefaultReloadSteps();
    return steps;
}

}  // namespace

UIRoot2d::ReloadSteps UIRoot2d::DefaultReloadSteps() {
    ReloadSteps steps;
    steps.resetManifest = [](std::function<void()> finish) {
        AssetBundleManager::ResetManifestAsset(std::move(finish));
    };
    steps.closeDatabase = [] { DataSqlite::Close(); };
    steps.openDatabase = [](const std::string& path) { DataSqlite::Init(path); };
    steps.initJson = [] { DataJson::Init(); };
    steps.resetSound = [] {
        if (SoundMgr* sound = SoundMgr::Instance()) sound->Reset();
    };
    return steps;
}

void UIRoot2d::SetReloadSteps(ReloadSteps steps) {
    Steps() = std::move(steps);
}

void UIRoot2d::ResetForTests() {
    Steps() = DefaultReloadSteps();
}

void UIRoot2d::InitUIRoot() {
    Log::Info("InitUIRoot");
    m_trans = engine::Ref<engine::Transform>(&transform());
    m_canvas = engine::Ref<engine::Canvas>(GetComponent<engine::Canvas>());
    for (int i = 0; i < kUILayerCount; ++i) {
        const std::string name = UILayerName(i);
        // A missing layer gets no entry in m_layers, so GetLayerByIndex later logs an error and
        // returns null for that index.
        if (engine::Transform* layer = FindLayer(name))
            m_layers[i] = engine::Ref<engine::Transform>(layer);
        else
            engine::Console().Error("error layer " + name);
    }
}

engine::Transform* UIRoot2d::FindLayer(std::string_view layerName) const {
    engine::Transform* layer = transform().Find(layerName);
    if (layer == nullptr) Log::Error("Can not find layer transform " + std::string(layerName));
    return layer;
}

engine::Transform* UIRoot2d::GetLayerByIndex(int index) const {
    auto it = m_layers.find(index);
    if (it != m_layers.end() && it->second) return it->second.Get();
    Log::Error("Error layer index " + std::to_string(index));
    return nullptr;
}

void UIRoot2d::GenSortingOrderList() {
    // A second run would replace the lists and forget the orders still held by open windows.
    if (m_hasInit) return;
    m_hasInit = true;
    for (int n = 0; n < kUILayerCount; ++n)
        m_sortingOrderDic[static_cast<UILayer>(n)] = {-M_LAYER_GAP + M_LAYER_GAP * n};
}

std::vector<int>& UIRoot2d::SortingOrderList(int layerPriority, std::vector<int>& scratch) {
    // The result refers either to the stored list or to the caller's scratch, so scratch must
    // outlive every use of the reference.
    if (IsUILayer(layerPriority)) {
        auto it = m_sortingOrderDic.find(static_cast<UILayer>(layerPriority));
        if (it != m_sortingOrderDic.end()) return it->second;
    }
    Log::ErrorFormat("Could not find ui layer {0}", UILayerName(layerPriority));
    scratch = {layerPriority * M_LAYER_GAP - M_LAYER_GAP};
    return scratch;
}

std::vector<int> UIRoot2d::GetSortingOrderList(int layerPriority) {
    std::vector<int> scratch;
    return SortingOrderList(layerPriority, scratch);
}

int UIRoot2d::GenerateSortingOrder(int layerPriority, bool isMask) {
    std::vector<int> scratch;
    std::vector<int>& list = SortingOrderList(layerPriority, scratch);
    const int last = list.back();
    // A mask order is computed from the newest window, so it must be requested after that window's
    // own order: with {0, 50, 100} it is 99.
    if (isMask) return last - 1;
    // Appending to the last entry keeps the list ascending. Gaps are not refilled: after 50 is
    // removed from {0, 50, 100}, the next order is 150.
    list.push_back(last + M_GAP);
    return list.back();
}

void UIRoot2d::RemoveSortingOrder(int layerPriority, int sortingOrder) {
    if (!IsUILayer(layerPriority)) return;
    auto it = m_sortingOrderDic.find(static_cast<UILayer>(layerPriority));
    if (it == m_sortingOrderDic.end()) return;
    std::vector<int>& list = it->second;
    // The base (the first entry) is never handed out, so it never matches a freed order.
    auto found = std::find(list.begin() + 1, list.end(), sortingOrder);
    // Mask orders are not stored, so passing one here normally finds nothing and leaves the list
    // unchanged.
    if (found != list.end()) list.erase(found);
}

int UIRoot2d::SetOrder(int layerPriority, engine::SceneObject& uiObj, bool isMask) {
    UIRoot2d* root = Instance();
    // The order comes from the shared root's lists, but the last value is recorded on the object
    // the call was made on.
    m_curSortingOrder = (root != nullptr ? root : this)->GenerateSortingOrder(layerPriority, isMask);
    CRendererOrder* sorting = uiObj.GetComponent<CRendererOrder>();
    if (sorting == nullptr) sorting = &uiObj.AddComponent<CRendererOrder>();
    sorting->order = m_curSortingOrder;
    sorting->Init();
    return m_curSortingOrder;
}

void UIRoot2d::Reload(std::function<void()> completeCb) {
    // The cache is emptied first because EReload looks up the database path again, and a cached
    // entry could still name the file from before the update.
    PathHelper::PurgeCachedEntries();
    PathHelper::PrintPath();
    EReload(std::move(completeCb));
}

void UIRoot2d::EReload(std::function<void()> completeCb) {
    // The steps are read when the manifest is back, so the table in force then runs the rest.
    auto finish = [completeCb = std::move(completeCb)] {
        ReloadSteps& steps = Steps();
        if (steps.closeDatabase) steps.closeDatabase();
        if (steps.openDatabase)
            steps.openDatabase(PathHelper::FullPathForFileName("Settings/config.db")->FullPath());
        if (steps.initJson) steps.initJson();
        if (steps.resetSound) steps.resetSound();
        if (completeCb) completeCb();
    };
    // Without a manifest step the remaining steps run at once, before EReload returns.
    if (Steps().resetManifest)
        Steps().resetManifest(std::move(finish));
    else
        finish();
}

}  // namespace Lum
