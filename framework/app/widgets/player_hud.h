#pragma once
// PlayerHud: a UI label for each tracked scene transform, moved over it in LateUpdate (where the
// transforms ended the frame). On an Overlay canvas the label takes the screen point's local point in the
// canvas rect; on other modes CoordinateHelper::WorldToUGUIPos. Entries whose transform or label died are
// dropped (the label destroyed); without a main camera labels stay where they are. Before Init, AddPlayer
// writes a console error and tracks nothing.
#include <unordered_map>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"

class PlayerHud : public engine::Component {
  public:
    std::unordered_map<engine::Ref<engine::Transform>, engine::Ref<engine::RectTransform>> m_playerHook;
    engine::Ref<engine::Transform> m_root;
    engine::Ref<engine::Canvas> m_uiCanvas;
    engine::Ref<engine::Camera> m_uiCam;

    void Init();
    engine::Transform* MakeHUD(const engine::Ref<engine::SceneObject>& hub);
    void AddPlayer(engine::Transform& player, const engine::Ref<engine::SceneObject>& hub);
    void ShowHub(engine::Transform& hider, bool isShow);
    void Reset();
    void LateUpdate() override;
};
