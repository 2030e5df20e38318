/*
 * Carries a window record from request to teardown. ShowUI either reactivates the window cached
 * for the view class or builds one: it creates the view, takes a sorting order, adds the mask,
 * parents the window to its layer and hooks its close button. Closing goes through OnWindowClose,
 * which acts by close mode and then re-shows the top of the pop-up stack; RemoveViewFromLayer does
 * the actual teardown. The cache, layer lists, stack, full-screen count and effect lists must stay
 * in step, and callbacks can re-enter the manager, so records are copied and objects tested again
 * after such calls.
 */
#include "framework/app/ui_manager.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/core/console.h"
#include "engine/core/layers.h"
#include "engine/render/particle_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/platform/screen.h"
#include "engine/core/transform.h"
#include "engine/ui/ui.h"
#include "engine/core/world.h"
#include "framework/app/app_facade.h"
#include "framework/app/orv_ui_strench.h"
#include "framework/app/pool_manager.h"
#include "framework/app/ui_root2d.h"
#include "framework/assets/asset_bundle_manager.h"
#include "framework/core/c_renderer_order.h"
#include "framework/core/log.h"
#include "framework/core/orv_timer.h"

namespace Game {

namespace {

// The slot is a function-local static, so HasInstance can look at it without making a manager.
std::unique_ptr<UIManager>& InstanceSlot() {
    static std::unique_ptr<UIManager> instance;
    return instance;
}

// A record without a behaviour reads as the default one.
const UIViewInfo& InfoOf(const UIInfo& record) {
    // The default is shared and constant, so a record with no UIViewInfo takes its layer, add mode
    // and close mode from a default-constructed one.
    static const UIViewInfo kDefault;
    return record.info ? *record.info : kDefault;
}

int LayerOf(const UIInfo& record) {
    return static_cast<int>(InfoOf(record).layer);
}

// A common window stays out of the pop-up stack even when its add mode is Stack.
bool Stacks(const UIInfo& record) {
    return !record.IsCommon && InfoOf(record).addMode == UIAddMode::Stack;
}

Lum::UIRoot2d* Root() {
    return Lum::UIRoot2d::Instance();
}

int SetOrder(int layer, engine::SceneObject& obj, bool isMask) {
    // Order 0 is returned when there is no UI root, so callers need no null test of their own.
    Lum::UIRoot2d* root = Root();
    return root != nullptr ? root->SetOrder(layer, obj, isMask) : 0;
}

void RemoveSortingOrder(int layer, int order) {
    if (Lum::UIRoot2d* root = Root()) root->RemoveSortingOrder(layer, order);
}

}  // namespace

UIManager& UIManager::Instance() {
    std::unique_ptr<UIManager>& slot = InstanceSlot();
    if (!slot) {
        // The slot is filled before InitUIRoot runs, so a nested call to Instance gets this
        // manager instead of building a second one.
        slot.reset(new UIManager());
        slot->InitUIRoot();
    }
    return *slot;
}

bool UIManager::HasInstance() {
    return InstanceSlot() != nullptr;
}

void UIManager::ResetForTests() {
    InstanceSlot().reset();
}

// A missing root is logged but does not stop the setup: m_canvas stays as it was, and the layer
// lists and mask sprite are still prepared.
void UIManager::InitUIRoot() {
    Lum::UIRoot2d* root = Root();
    if (root == nullptr) {
        Log::Error("UIManager: there is no UI root");
    } else {
        root->GenSortingOrderList();
        m_canvas = root->Canvas();
    }
    for (int layer = 0; layer < 4; ++layer) m_stackLayer[layer].clear();
    m_maskSprite = Lum::AssetBundleManager::LoadSprite<engine::Sprite>(m_canvas.Get(), "Common", "alpha");
}

engine::Transform* UIManager::LayerTransform(UILayer layer) const {
    Lum::UIRoot2d* root = Root();
    return root != nullptr ? root->GetLayerByIndex(static_cast<int>(layer)) : nullptr;
}

void UIManager::ShowUI(const Record& uiInfoIn, ShowCallback callback, std::any data, bool needOrder) {
    // The copy keeps the record valid when the argument refers to an element of a list that
    // changes during the call, such as m_stackUI.back() passed from OnWindowClose.
    const Record uiInfo = uiInfoIn;
    if (!uiInfo) {
        Log::Error("ShowUI: no window record");
        return;
    }
    const std::string pageName = uiInfo->viewClass.fullName;
    // Linked windows open before their owner and get the same data, but not the callback.
    for (const Record& link : uiInfo->linkUI) ShowUI(link, {}, data, needOrder);
    // A record enters the stack once. With [A, B] on the stack, showing A again leaves the order
    // [A, B].
    if (Stacks(*uiInfo) && std::find(m_stackUI.begin(), m_stackUI.end(), uiInfo) == m_stackUI.end())
        m_stackUI.push_back(uiInfo);

    // The key is the view class, not the record: two records with the same class share one window,
    // and from here on the cached record is the one used.
    auto cached = m_uiCache.find(pageName);
    if (cached == m_uiCache.end()) {
        LoadUIAsync(uiInfo->assetBundle, uiInfo->assetName, uiInfo, pageName, callback, std::move(data));
        return;
    }
    engine::Console().Warning("Load page from cache: " + pageName);
    const Record record = cached->second;
    if (!record->uiObj) return;
    record->uiObj->SetActive(true);
    // Without needOrder the window and its mask keep the orders they had, which is how
    // OnWindowClose brings back the top of the stack.
    if (needOrder) {
        const int layer = LayerOf(*record);
        const int order = SetOrder(layer, *record->uiObj, false);
        if (record->gameView) record->gameView->SetSortingArg(layer, true, order);
    }
    AddMask(record, needOrder);
    if (record->gameView) record->gameView->OnWinFocus();
    // The object is tested again because OnWinFocus may have closed the window.
    if (callback && record->uiObj) callback(*record->uiObj);
}

// Everything here happens within the call despite the name, so on success the callback has already
// run when ShowUI returns.
void UIManager::LoadUIAsync(const std::string& bundleName, const std::string& assetName, const Record& uiInfo,
                            const std::string& pageName, const ShowCallback& callback, std::any data) {
    (void)bundleName;
    std::shared_ptr<Lum::GameView> view = uiInfo->viewClass.Create();
    if (!view || !view->gameObject) {
        // Nothing to show: the record must not stay on the stack, where closing another window would
        // re-show it.
        Log::Error("ShowUI: " + pageName + " gave no window");
        DropFromStack(uiInfo);
        return;
    }
    engine::SceneObject& obj = *view->gameObject;
    if (!obj.activeSelf()) Log::Warn("asset " + assetName + " obj is not visable");
    if (uiInfo->needAni && view->vb) view->vb->RunDefaultAni();
    const int layer = LayerOf(*uiInfo);
    // In both show paths the window takes its order before its mask does.
    const int order = SetOrder(layer, obj, false);

    uiInfo->uiObj = view->gameObject;
    uiInfo->gameView = view->vb;
    uiInfo->view = view;
    // The data must be stored before Start, so that the view can read it there.
    view->data = std::move(data);
    view->Start();
    if (uiInfo->gameView) uiInfo->gameView->SetSortingArg(layer, true, order);
    m_uiCache[pageName] = uiInfo;
    AnchorUIGameObject(uiInfo);
    HookWindowClose(uiInfo);
    // Counted when a window is built, not when a cached one is re-shown; RemoveViewFromLayer takes
    // the count down again.
    if (uiInfo->fullScreenWindow) ++m_fullScreenCnt;
    HandleMainCamera();
    if (uiInfo->gameView) uiInfo->gameView->OnWinFocus();
    if (callback && uiInfo->uiObj) callback(*uiInfo->uiObj);
}

// Changing the parent can disturb the layout the view was built with, so scale, size and position
// are read first and written back afterwards. The mask is put under the layer before the window
// is.
void UIManager::AnchorUIGameObject(const Record& uiInfo) {
    AddMask(uiInfo, true);
    if (!uiInfo->uiObj) return;
    engine::Transform& t = uiInfo->uiObj->transform();
    auto* rect = uiInfo->uiObj->GetComponent<engine::RectTransform>();
    const engine::Vector3 scale = t.localScale();
    const engine::Vector3 position = t.localPosition();
    const engine::Vector2 anchored = rect != nullptr ? rect->anchoredPosition() : engine::Vector2{};
    const engine::Vector2 size = rect != nullptr ? rect->sizeDelta() : engine::Vector2{};
    AddToLayer(uiInfo);
    // In Replace mode AddToLayer closes another window, whose callbacks may close this one too; t
    // and rect would then refer to destroyed objects.
    if (!uiInfo->uiObj) return;
    if (rect != nullptr) {
        rect->SetAnchoredPosition(anchored);
        rect->SetSizeDelta(size);
    } else {
        t.SetLocalPosition(position);
    }
    t.SetLocalScale(scale);
}

// Replace removes just the last window of the layer, not all of them: with [A, B] listed, adding C
// gives [A, C].
void UIManager::AddToLayer(const Record& uiInfo) {
    const int layer = LayerOf(*uiInfo);
    std::vector<Record>& list = m_stackLayer[layer];
    // A record already last in the list (left there by CloseAll) must not evict its own new window.
    if (InfoOf(*uiInfo).addMode == UIAddMode::Replace && !list.empty() && list.back() != uiInfo)
        RemoveViewFromLayer(list.back());
    if (engine::Transform* parent = LayerTransform(InfoOf(*uiInfo).layer))
        uiInfo->uiObj->transform().SetParent(parent, false);
    m_stackLayer[layer].push_back(uiInfo);
}

void UIManager::AddMask(const Record& uiInfo, bool needOrder) {
    if (uiInfo->maskStatus == EnumMaskStatus::kNone) return;
    const int layer = LayerOf(*uiInfo);
    // An existing mask is reused, and needOrder matters only here: a newly made mask takes an
    // order at the end in any case.
    if (uiInfo->maskObj) {
        uiInfo->maskObj->SetActive(true);
        if (needOrder) SetOrder(layer, *uiInfo->maskObj, true);
        return;
    }
    engine::SceneObject& mask = engine::World::Current().CreateObject(
        std::string(uiInfo->viewClass.shortName()) + "Mask", LayerTransform(InfoOf(*uiInfo).layer));
    mask.SetLayer(engine::Layers::Number("UI"));
    uiInfo->maskObj = mask;
    auto* rect = mask.GetComponent<engine::RectTransform>();
    if (rect == nullptr) rect = &mask.AddComponent<engine::RectTransform>();
    if (mask.GetComponent<OrvUIStrench>() == nullptr) mask.AddComponent<OrvUIStrench>();
    // The alpha variant takes touches without drawing the dark sheet; the other kinds show the
    // sprite as half-transparent black.
    if (uiInfo->maskStatus == EnumMaskStatus::kTouchCloseAlpha) {
        mask.AddComponent<engine::RaycastOnlyGraphic>();
    } else {
        auto& image = mask.AddComponent<engine::Image>();
        image.SetSprite(m_maskSprite.Get());
        image.SetColor({0.0f, 0.0f, 0.0f, 0.5f});
    }
    // With both anchors at the centre, sizeDelta is the full size: a 1920 by 1080 screen gives a
    // 1920 by 1080 mask centred on the layer.
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(
        {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())});
    mask.transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    if (uiInfo->maskStatus == EnumMaskStatus::kTouchClose ||
        uiInfo->maskStatus == EnumMaskStatus::kTouchCloseAlpha) {
        const Record record = uiInfo;
        // The handler owns its copy of the record, and the HasInstance test keeps a late click
        // from creating a new manager.
        mask.AddComponent<engine::Button>().onClick.Add([record] {
            if (HasInstance()) Instance().OnWindowClose(record);
        });
    }
    SetOrder(layer, mask, true);
}

// Looks for the button directly under the window first, then under pl_mes; a window with neither
// is simply left without a hook. It runs once per built window, so re-showing a cached one does
// not add a second handler.
void UIManager::HookWindowClose(const Record& uiInfo) {
    if (!uiInfo->uiObj) return;
    const engine::Transform& t = uiInfo->uiObj->transform();
    engine::Transform* close = t.Find("btn_close");
    if (close == nullptr) close = t.Find("pl_mes/btn_close");
    if (close == nullptr) return;
    auto* button = close->object().GetComponent<engine::Button>();
    if (button == nullptr) return;
    Log::Info("find close button");
    const Record record = uiInfo;
    button->onClick.Add([record] {
        if (HasInstance()) Instance().OnWindowClose(record);
    });
}

// A record with no live window is ignored, so closing twice does not step the stack twice.
void UIManager::OnWindowClose(const Record& uiInfoIn) {
    const Record uiInfo = uiInfoIn;
    if (!uiInfo || !uiInfo->uiObj) return;
    for (const Record& link : uiInfo->linkUI) RemoveViewFromLayer(link);
    // Removing the linked windows can run their close callbacks, which may already have destroyed
    // this window, hence the repeated tests below.
    if (uiInfo->uiObj)
        if (auto* binder = uiInfo->uiObj->GetComponent<Lum::ViewBinder>()) binder->OnWinClose();
    switch (InfoOf(*uiInfo).closeMode) {
        case UICloseMode::PopAll:
        case UICloseMode::PopWin:
            RemoveViewFromLayer(uiInfo);
            break;
        // The window stays in the cache and in its layer list, so the next ShowUI reactivates it
        // instead of building a new one.
        case UICloseMode::Hide:
            if (uiInfo->uiObj) uiInfo->uiObj->SetActive(false);
            if (uiInfo->maskObj) uiInfo->maskObj->SetActive(false);
            break;
        case UICloseMode::Move:
        case UICloseMode::Recycle:
            break;
    }
    if (!Stacks(*uiInfo)) return;
    // The record leaves the stack before the re-show. With [A, B], closing B leaves [A] and shows
    // A again with its old order.
    DropFromStack(uiInfo);
    if (!m_stackUI.empty()) ShowUI(m_stackUI.back(), {}, {}, false);
}

void UIManager::DropFromStack(const Record& uiInfo) {
    auto it = std::find(m_stackUI.begin(), m_stackUI.end(), uiInfo);
    if (it != m_stackUI.end()) m_stackUI.erase(it);
}

// The record keeps its place in the cache and on the stack, so ShowUI can bring the window back;
// the linked windows are destroyed and have to be built again.
void UIManager::HideUI(const Record& uiInfoIn) {
    const Record uiInfo = uiInfoIn;
    if (!uiInfo || !uiInfo->uiObj) return;
    for (const Record& link : uiInfo->linkUI) RemoveViewFromLayer(link);
    if (uiInfo->uiObj) uiInfo->uiObj->SetActive(false);
    if (uiInfo->maskObj) uiInfo->maskObj->SetActive(false);
}

void UIManager::CloseAll() {
    // Must come first: with the stack empty, no OnWindowClose in the loop below can re-show a
    // window.
    m_stackUI.clear();
    // Closing edits the layer lists, so the loop walks a copy. A record already removed as another
    // window's link has no uiObj left and is skipped by OnWindowClose.
    std::vector<Record> all;
    for (int layer = 0; layer < 4; ++layer) {
        auto it = m_stackLayer.find(layer);
        if (it != m_stackLayer.end()) all.insert(all.end(), it->second.begin(), it->second.end());
    }
    for (const Record& record : all) OnWindowClose(record);
    m_uiCache.clear();
}

void UIManager::RemoveViewFromLayer(const Record& uiInfoIn) {
    // AddToLayer passes a reference to the last element of the layer list, which is erased below;
    // without this copy uiInfo would dangle halfway through.
    const Record uiInfo = uiInfoIn;
    if (!uiInfo) return;
    const std::string pageName = uiInfo->viewClass.fullName;
    const int layer = LayerOf(*uiInfo);
    if (uiInfo->uiObj) {
        auto fx = fxsDic.find(uiInfo->uiObj->instanceId());
        if (fx != fxsDic.end()) {
            // The list is moved out and its entry erased before anything is destroyed, so the loop
            // does not depend on fxsDic staying unchanged.
            std::vector<engine::Ref<CRendererOrder>> effects = std::move(fx->second);
            fxsDic.erase(fx);
            for (const engine::Ref<CRendererOrder>& effect : effects) {
                if (!effect) continue;
                RemoveSortingOrder(layer, effect->order);
                engine::Destroy(effect->object());
            }
        }
        // The binder hears of the close while the window and its mask still exist.
        if (uiInfo->gameView) uiInfo->gameView->OnWinClose();
    }
    m_uiCache.erase(pageName);
    auto list = m_stackLayer.find(layer);
    if (list != m_stackLayer.end() && !list->second.empty()) {
        std::vector<Record>& records = list->second;
        for (int i = static_cast<int>(records.size()) - 1; i >= 0; --i) {
            if (i >= static_cast<int>(records.size())) continue;
            if (records[static_cast<std::size_t>(i)]->assetName != uiInfo->assetName) continue;
            auto self = std::find(records.begin(), records.end(), uiInfo);
            if (self != records.end()) records.erase(self);
        }
    } else {
        const std::size_t count = list != m_stackLayer.end() ? list->second.size() : 0;
        Log::Info(pageName + "移除界面错误" + std::string(UILayerName(InfoOf(*uiInfo).layer)) + "  " +
                  std::to_string(count));
    }
    // The view has to be taken off the facade while the binder is still alive, so this precedes
    // the destruction of the window object.
    if (uiInfo->gameView) AppFacade::Instance().RemoveView(*uiInfo->gameView);
    uiInfo->gameView = nullptr;
    if (uiInfo->maskObj) engine::DestroyImmediate(*uiInfo->maskObj);
    uiInfo->maskObj = nullptr;
    if (uiInfo->uiObj) engine::DestroyImmediate(*uiInfo->uiObj);
    uiInfo->uiObj = nullptr;
    uiInfo->view.reset();
    if (uiInfo->fullScreenWindow) --m_fullScreenCnt;
    HandleMainCamera();
}

// With two full-screen windows open, closing one leaves the count at 1 and the camera off; closing
// the second brings it to 0 and switches the camera on.
void UIManager::HandleMainCamera() {
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) camera = m_sceneCamera.Get();
    if (camera == nullptr) return;
    if (m_fullScreenCnt <= 0) {
        // A removal that was never counted takes 0 to -1; the reset lets the next full-screen
        // window count as 1 and switch the camera off.
        m_fullScreenCnt = 0;
        camera->SetEnabled(true);
        m_sceneCamera = nullptr;
    } else {
        camera->SetEnabled(false);
        m_sceneCamera = camera;
    }
}

UIManager::Record UIManager::GetUI(const UIInfo& ui) const {
    auto it = m_uiCache.find(ui.viewClass.fullName);
    return it == m_uiCache.end() ? nullptr : it->second;
}

UIManager::Record UIManager::GetLastView(int layer) const {
    auto it = m_stackLayer.find(layer);
    if (it == m_stackLayer.end() || it->second.empty()) return nullptr;
    return it->second.back();
}

// The pointer refers to the manager's own list, so its contents change as windows open and close.
const std::vector<UIManager::Record>* UIManager::LayerList(int layer) const {
    auto it = m_stackLayer.find(layer);
    return it == m_stackLayer.end() ? nullptr : &it->second;
}

std::size_t UIManager::EffectCount(const engine::SceneObject& window) const {
    // A lookup with find, unlike operator[], adds no empty entry for a window that has no effects.
    auto it = fxsDic.find(window.instanceId());
    return it == fxsDic.end() ? 0 : it->second.size();
}

void UIManager::AddEffect(const Record& uiInfo, const std::string& bundleName, const std::string& assetName,
                          engine::SceneObject& parent, float lifeTime, const engine::Vector3& offset) {
    if (!uiInfo) return;
    const UILayer uiLayer = InfoOf(*uiInfo).layer;
    engine::Ref<engine::SceneObject> effect = LoadUIObj(uiLayer, bundleName, assetName, false);
    if (!effect) return;
    engine::Ref<CRendererOrder> fx = effect->GetComponent<CRendererOrder>();
    if (!uiInfo->uiObj) return;
    const int windowId = uiInfo->uiObj->instanceId();
    fxsDic[windowId].push_back(fx);
    // The effect is inactive while it is moved, so it becomes active only once parent, position
    // and scale are set.
    effect->SetActive(false);
    effect->transform().SetParent(parent.transform(), false);
    effect->transform().SetLocalPosition(offset);
    effect->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    effect->SetActive(true);
    const engine::Transform& t = effect->transform();
    // Only direct children are looked at; particle systems on the effect's root or deeper down are
    // not started here.
    for (int i = 0; i < t.childCount(); ++i)
        if (auto* particles = t.GetChild(i).object().GetComponent<engine::ParticleSystem>())
            particles->Play();
    const int layer = static_cast<int>(uiLayer);
    // The timer holds the window's id, not the window, so it can fire after the window is gone. If
    // the effect was destroyed earlier, fx is empty and the handler returns without freeing the
    // order a second time.
    Lum::OrvTimer::In(lifeTime, [fx, windowId, layer] {
        if (!fx || !HasInstance()) return;
        UIManager& manager = Instance();
        auto list = manager.fxsDic.find(windowId);
        if (list != manager.fxsDic.end()) {
            auto& effects = list->second;
            auto it = std::find(effects.begin(), effects.end(), fx);
            if (it != effects.end()) effects.erase(it);
        }
        engine::Destroy(fx->object());
        RemoveSortingOrder(layer, fx->order);
    });
}

// The window's list is updated only while the window exists, but the effect is destroyed in either
// case. Its timer then finds fx empty and does nothing.
void UIManager::RemoveEffectManual(const Record& uIInfo, CRendererOrder* fx) {
    if (fx == nullptr) {
        Log::KA("====returneffectmanularemove");
        return;
    }
    if (uIInfo && uIInfo->uiObj) {
        auto list = fxsDic.find(uIInfo->uiObj->instanceId());
        if (list != fxsDic.end()) {
            auto& effects = list->second;
            auto it = std::find(effects.begin(), effects.end(), engine::Ref<CRendererOrder>(fx));
            if (it != effects.end()) effects.erase(it);
        }
    }
    // The layer comes from the record, so the order can be freed only when one is given.
    if (uIInfo) RemoveSortingOrder(LayerOf(*uIInfo), fx->order);
    engine::Destroy(fx->object());
}

engine::Ref<engine::SceneObject> UIManager::LoadUIObj(UILayer layer, const std::string& bundleName,
                                                      const std::string& assetName, bool isUI) {
    std::shared_ptr<Lum::Asset> handle =
        Lum::AssetBundleManager::LoadResource<engine::SceneObject>(bundleName, assetName);
    engine::Ref<engine::SceneObject> prefab =
        handle ? engine::RefCast<engine::SceneObject>(handle->asset()) : engine::Ref<engine::SceneObject>();
    if (!prefab) return nullptr;
    engine::Ref<engine::SceneObject> copy = Lum::PoolManager::Instance()->SpawnObject(prefab);
    if (!copy) return nullptr;
    Lum::AssetBundleManager::AutoReleaseOnDestroy(*copy, handle);
    copy->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    auto* order = copy->GetComponent<CRendererOrder>();
    // A pooled copy may already carry the component from an earlier use, so it is added only when
    // absent.
    if (order == nullptr) order = &copy->AddComponent<CRendererOrder>();
    SetOrder(static_cast<int>(layer), *copy, false);
    order->isUI = isUI;
    return copy;
}

// Anchors at opposite corners with zero offsets make the layer fill its parent and follow its
// size. The sort argument has no effect.
engine::SceneObject& UIManager::CreateRootLayer(engine::Transform& parent, int sort) {
    (void)sort;
    engine::SceneObject& layer = engine::World::Current().CreateObject("Layer", &parent);
    layer.SetLayer(engine::Layers::Number("UI"));
    auto* rect = layer.GetComponent<engine::RectTransform>();
    if (rect == nullptr) rect = &layer.AddComponent<engine::RectTransform>();
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->SetOffsetMin({0.0f, 0.0f});
    rect->SetOffsetMax({0.0f, 0.0f});
    return layer;
}

}  // namespace Game
