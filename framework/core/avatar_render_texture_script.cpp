/*
 * Draws an off-screen model into a texture shown on a UI image, and turns the model by dragging.
 * Start finds the image and the camera, makes the texture, mounts the model and adds the input
 * callbacks, returning at the first part it cannot find. The press and release callbacks only set
 * m_Click and m_LastX, which FixedUpdate reads to turn the model. ownTexture_ owns the texture
 * that camera, image and world refer to, and it is freed only through ReleaseTexture.
 */
#include "framework/core/avatar_render_texture_script.h"

#include <algorithm>
#include <cmath>

#include "engine/core/console.h"
#include "engine/ui/input.h"
#include "engine/math/quaternion.h"
#include "engine/ui/rect_transform.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "framework/core/event_trigger_listener.h"
#include "framework/core/game_input_manager.h"

AvatarRenderTextureScript::~AvatarRenderTextureScript() {
    ReleaseTexture();
}

// Start, OnDestroy and the destructor all come here; after the first release ownTexture_ is null
// and further calls do nothing.
void AvatarRenderTextureScript::ReleaseTexture() {
    if (ownTexture_ == nullptr) return;
    // The world can be gone by now, hence the null check. It must give up the texture before reset
    // destroys it.
    if (engine::World* world = engine::World::CurrentOrNull()) world->ReleaseOwned(*ownTexture_);
    ownTexture_.reset();
}

void AvatarRenderTextureScript::Start() {
    m_texture = engine::Ref<engine::RawImage>(GetComponent<engine::RawImage>());
    if (m_texture == nullptr) {
        engine::Console().Error("脚本需要挂在RawImage组件下面！！！");
        return;
    }
    engine::SceneObject* set = AvatarRenderGO.Get();
    if (set == nullptr) {
        engine::Console().Error("需要投影的场景为空！！！");
        return;
    }
    engine::Transform* cameraNode = set->transform().Find("RenderTextureCamera");
    engine::Camera* camera = cameraNode != nullptr ? cameraNode->object().GetComponent<engine::Camera>() : nullptr;
    if (camera == nullptr) {
        engine::Console().Error("投影的场景里找不到相机,相机对象必须命名位[RenderTextureCamera]");
        return;
    }
    m_camera = engine::Ref<engine::Camera>(camera);

    // The margin of both sides is a quarter of the width.
    const engine::RectTransform* rect = m_texture->rectTransform();
    const float w = rect != nullptr ? rect->rect().width : 0.0f;
    const float h = rect != nullptr ? rect->rect().height : 0.0f;
    // An image of 210 by 300 gets a margin of 52 and so a texture of 262 by 352.
    const int margin = static_cast<int>(std::floor(0.25f * w));
    ReleaseTexture();
    ownTexture_ = std::make_unique<engine::RenderTexture>("AvatarRenderTexture",
                                                          static_cast<int>(std::floor(w)) + margin,
                                                          static_cast<int>(std::floor(h)) + margin, 16);
    ownTexture_->antiAliasing = 1;
    engine::World::Current().RegisterOwned(*ownTexture_);
    m_renderTexture = engine::Ref<engine::RenderTexture>(ownTexture_.get());
    camera->targetTexture = m_renderTexture;
    m_texture->SetTexture(ownTexture_.get());

    // A model that cannot be mounted ends Start here, before any click or drag callback is added.
    // Having no model yet is fine, as ResetModle can mount one later.
    if (engine::SceneObject* model = ModelGO.Get(); model != nullptr && !Mount(*model)) return;

    // The relay outlives this component on its object: the callbacks hold it weakly.
    const engine::Ref<AvatarRenderTextureScript> self(this);
    EventTriggerListener& listener = EventTriggerListener::Get(object());
    // ClickCallBack must be set before Start to be hooked up. The handler reads it again at each
    // click, so a later replacement takes effect.
    if (ClickCallBack) {
        listener.onClick.Add([self](engine::SceneObject& own) {
            AvatarRenderTextureScript* script = self.Get();
            if (script == nullptr || !script->ClickCallBack) return;
            engine::SceneObject* model = script->ModelGO.Get();
            script->ClickCallBack(model != nullptr ? *model : own);
        });
    }
    if (CanRotModel && ModelGO != nullptr) {
        listener.onDown.Add([self](engine::SceneObject&) {
            if (AvatarRenderTextureScript* script = self.Get()) {
                script->m_Click = true;
                // Starting from the press position keeps the first drag step from measuring
                // against an older touch.
                script->m_LastX = Lum::GameInputManager::TouchPostion().x;
            }
        });
        listener.onUp.Add([self](engine::SceneObject&) {
            if (AvatarRenderTextureScript* script = self.Get()) script->m_Click = false;
        });
    }
}

bool AvatarRenderTextureScript::Mount(engine::SceneObject& model) {
    engine::SceneObject* set = AvatarRenderGO.Get();
    engine::Transform* container = set != nullptr ? set->transform().Find("Container") : nullptr;
    if (container == nullptr) {
        engine::Console().Error("找不到模型挂载的节点,相机对象必须命名位[Container]");
        return false;
    }
    engine::Transform& t = model.transform();
    t.SetParent(container);
    t.SetLocalPosition(engine::Vector3());
    t.SetLocalEulerAngles(engine::Vector3());
    t.SetLocalScale(engine::Vector3(1, 1, 1));
    return true;
}

void AvatarRenderTextureScript::FixedUpdate() {
    engine::SceneObject* model = ModelGO.Get();
    if (!CanRotModel || model == nullptr) return;
    float change = 0.0f;
    if (engine::Input::touchCount() == 1 && m_Click) {
        const float x = Lum::GameInputManager::TouchPostion().x;
        change = x - m_LastX;
        // Stores the full position even when the change is clamped below, so movement beyond the
        // limit is dropped, not caught up later.
        m_LastX = x;
    }
    change = std::clamp(change, -kMaxDragPerStep, kMaxDragPerStep);
    // An 80 px drag counts as 50; with a step of 0.02 s that is 50 * -30 * 0.02 = -30 degrees,
    // taking the yaw from 180 to 150.
    mX += change * SpeedX * engine::Time().fixedDeltaTime();
    model->transform().SetRotation(engine::Quaternion::AngleAxis(mX, engine::Vector3(0, 1, 0)));
}

void AvatarRenderTextureScript::ResetModle(engine::SceneObject* go) {
    if (engine::SceneObject* current = ModelGO.Get()) engine::Destroy(*current);
    // A null go leaves no model, and FixedUpdate then returns early.
    ModelGO = engine::Ref<engine::SceneObject>(go);
    if (go != nullptr) Mount(*go);
}

void AvatarRenderTextureScript::Dispose() {
    m_texture = nullptr;
    if (engine::SceneObject* set = AvatarRenderGO.Get()) engine::Destroy(*set);
    engine::Destroy(*this);
}

void AvatarRenderTextureScript::OnDestroy() {
    ReleaseTexture();
}
