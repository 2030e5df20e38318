/*
 * Keeps a map from tracked transforms to their labels and repositions the labels once a frame.
 * Init takes layer 0, the canvas and the UI camera from UIRoot2d; AddPlayer clones a label under
 * that layer, hidden until ShowHub turns it on; LateUpdate first drops dead entries and then
 * places the rest.
 */
#include "framework/app/widgets/player_hud.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

#include "engine/core/console.h"
#include "engine/scene/instantiate.h"
#include "engine/ui/ui_raycast.h"
#include "framework/app/ui_root2d.h"
#include "framework/core/coordinate_helper.h"

void PlayerHud::Init() {
    Lum::UIRoot2d* root = Lum::UIRoot2d::Instance();
    if (root == nullptr) {
        engine::Console().Error("PlayerHud.Init: no UI root");
        return;
    }
    m_root = root->GetLayerByIndex(0);
    m_uiCanvas = root->Canvas();
    m_uiCam = root->uiCam;
}

// Null when there is no root or the copy fails; AddPlayer then tracks nothing.
engine::Transform* PlayerHud::MakeHUD(const engine::Ref<engine::SceneObject>& hub) {
    engine::Transform* root = m_root.Get();
    if (root == nullptr) return nullptr;
    engine::Ref<engine::SceneObject> copy = engine::Instantiate(hub, *root, false);
    return copy ? &copy->transform() : nullptr;
}

void PlayerHud::AddPlayer(engine::Transform& player, const engine::Ref<engine::SceneObject>& hub) {
    if (!m_root) {
        engine::Console().Error("PlayerHud.AddPlayer before Init: " + player.object().name() + " is not tracked");
        return;
    }
    const engine::Ref<engine::Transform> key(&player);
    // Checked before MakeHUD, so adding a player twice creates no second label.
    if (m_playerHook.contains(key)) return;
    engine::Transform* label = MakeHUD(hub);
    if (label == nullptr) return;
    label->object().SetActive(false);
    m_playerHook.emplace(key, engine::Ref<engine::RectTransform>(label->object().GetComponent<engine::RectTransform>()));
}

void PlayerHud::ShowHub(engine::Transform& hider, bool isShow) {
    auto it = m_playerHook.find(engine::Ref<engine::Transform>(&hider));
    if (it == m_playerHook.end()) {
        engine::Console().Error("PlayerHud.ShowHub: " + hider.object().name() + " is not tracked");
        return;
    }
    if (engine::RectTransform* label = it->second.Get()) label->object().SetActive(isShow);
}

// The label objects are destroyed before the map is cleared, as it holds the only references this
// class has to them. m_root stays, so AddPlayer works again without another Init.
void PlayerHud::Reset() {
    for (auto& [player, label] : m_playerHook)
        if (engine::RectTransform* l = label.Get()) engine::Destroy(&l->object());
    m_playerHook.clear();
}

void PlayerHud::LateUpdate() {
    for (auto it = m_playerHook.begin(); it != m_playerHook.end();) {
        engine::RectTransform* label = it->second.Get();
        if (!it->first || label == nullptr) {
            if (label != nullptr) engine::Destroy(&label->object());
            // erase returns the next entry, so the iterator is advanced only in the other branch.
            it = m_playerHook.erase(it);
        } else {
            ++it;
        }
    }
    engine::Camera* main = engine::Camera::main();
    engine::Canvas* canvas = m_uiCanvas.Get();
    // Tested after the clean-up, so dead entries go even without a camera or canvas.
    if (main == nullptr || canvas == nullptr) return;
    for (auto& [player, labelRef] : m_playerHook) {
        engine::RectTransform* label = labelRef.Get();
        // player and label are used unchecked because the first loop removed the entries where
        // either is gone. Hidden labels are moved too, so they don't wait for ShowHub to get a
        // position.
        const engine::Vector3 world = player->position();
        if (canvas->renderMode() == engine::CanvasRenderMode::Overlay) {
            const engine::Vector3 screen = main->WorldToScreen(world);
            const auto* canvasRect = canvas->GetComponent<engine::RectTransform>();
            engine::Vector2 local;
            if (canvasRect != nullptr &&
                engine::RectUtility::ScreenToLocalPointInRect(*canvasRect, {screen.x, screen.y}, nullptr, local))
                label->SetAnchoredPosition(local);
        } else {
            label->SetAnchoredPosition(Lum::CoordinateHelper::WorldToUGUIPos(*main, world, *canvas, m_uiCam.Get()));
        }
    }
}
