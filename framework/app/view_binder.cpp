/*
 * Ties a window's object to its sorting order, its views and its opening animation. Create finds
 * or adds the binder, either on a given object or on a fresh copy of a loaded template.
 * SetSortingArg records the order, and OnDestroy hands it back through a replaceable release
 * function shared by all binders. Views are held by shared pointer and looked up by short type
 * name.
 */
#include "framework/app/view_binder.h"

#include <algorithm>

#include "engine/scene/instantiate.h"
#include "engine/animation/tween.h"
#include "framework/app/game_view.h"
#include "framework/app/ui_root2d.h"
#include "framework/assets/asset_bundle_manager.h"
#include "framework/core/log.h"

namespace Lum {

namespace {

// Frees the order in the UI root's lists; nothing when there is no root (it may be gone at shut-down).
void ReleaseInUIRoot(int layer, int order) {
    if (UIRoot2d* root = UIRoot2d::Instance()) root->RemoveSortingOrder(layer, order);
}

// Built on first use, so it is ready even when another static initialiser installs a release
// function.
ViewBinder::OrderRelease& OrderReleaseSlot() {
    static ViewBinder::OrderRelease release = ReleaseInUIRoot;
    return release;
}

}  // namespace

void ViewBinder::SetOrderRelease(OrderRelease release) {
    // An empty function is swapped for the default here, because calling it in OnDestroy would
    // throw.
    OrderReleaseSlot() = release ? std::move(release) : OrderRelease(ReleaseInUIRoot);
}

void ViewBinder::ResetForTests() {
    OrderReleaseSlot() = ReleaseInUIRoot;
}

void ViewBinder::OnDestroy() {
    BehaviourBinder::OnDestroy();
    // A window at order 120 frees 120 and 119. Without a recorded order nothing is freed, so the
    // zero defaults never reach the root.
    if (m_hasSortingOrder) {
        OrderReleaseSlot()(m_layer, m_sortingOrder);
        OrderReleaseSlot()(m_layer, m_sortingOrder - 1);
    }
    // Other owners may keep a view alive after the window, so its pointer to the object is cleared
    // before the list lets go.
    for (const auto& view : m_hotfixViewComps)
        if (view) view->gameObject = nullptr;
    m_hotfixViewComps.clear();
}

void ViewBinder::SetSortingArg(int layer, bool hasSortingOrder, int sortingOrder) {
    m_layer = layer;
    m_hasSortingOrder = hasSortingOrder;
    m_sortingOrder = sortingOrder;
}

ViewBinder& ViewBinder::Create(engine::SceneObject& go) {
    ViewBinder* binder = go.GetComponent<ViewBinder>();
    if (binder == nullptr) binder = &go.AddComponent<ViewBinder>();
    // A binder that was already there may be disabled, so both paths enable it.
    binder->SetEnabled(true);
    return *binder;
}

ViewBinder* ViewBinder::Create(const std::string& abName, const std::string& realName) {
    std::shared_ptr<Asset> handle = AssetBundleManager::LoadResource<engine::SceneObject>(abName, realName);
    engine::Ref<engine::SceneObject> prefab =
        handle ? engine::RefCast<engine::SceneObject>(handle->asset()) : engine::Ref<engine::SceneObject>();
    if (!prefab) {
        Log::Error("ViewBinder.Create: no window " + realName + " in " + abName);
        return nullptr;
    }
    engine::Ref<engine::SceneObject> copy = engine::Instantiate(prefab);
    if (!copy) return nullptr;
    // The copy takes over the handle, which ties the template's release to the copy's destruction.
    AssetBundleManager::AutoReleaseOnDestroy(*copy, handle);
    return &Create(*copy);
}

void ViewBinder::RunDefaultAni() {
    engine::Transform& t = transform();
    t.SetLocalScale({0, 0, 0});
    auto sequence = engine::tween::NewSequence();
    sequence.Append(engine::tween::Scale(t, 1.01f, 0.3f))
        .Append(engine::tween::Scale(t, 0.995f, 0.07f))
        .Append(engine::tween::Scale(t, 1.0f, 0.03f));
    // The sequence may outlast the window; the reference is tested before the callback is invoked.
    engine::Ref<ViewBinder> self(this);
    sequence.AppendCallback([self] {
        if (self) self->openAniEndCallback.Invoke();
    });
}

std::shared_ptr<GameView> ViewBinder::AddHotFixViewComponent(std::shared_ptr<GameView> view) {
    // Null is not stored but is still returned, so the caller gets back what it passed in.
    if (view) m_hotfixViewComps.push_back(view);
    return view;
}

void ViewBinder::RemoveHotFixViewComponent(const std::shared_ptr<GameView>& view) {
    auto it = std::find(m_hotfixViewComps.begin(), m_hotfixViewComps.end(), view);
    if (it != m_hotfixViewComps.end()) m_hotfixViewComps.erase(it);
}

std::shared_ptr<GameView> ViewBinder::GetHotFixViewComponent(std::string_view fullName) const {
    // Both names are shortened before comparing, so views whose short names agree count as equal
    // and the one added first is returned.
    const std::string_view wanted = ShortTypeName(fullName);
    for (const auto& view : m_hotfixViewComps)
        if (view && ShortTypeName(FullTypeNameOf(*view)) == wanted) return view;
    return nullptr;
}

}  // namespace Lum
