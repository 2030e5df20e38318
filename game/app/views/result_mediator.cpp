#include "game/app/views/result_mediator.h"

#include <any>
#include <utility>

#include "engine/render/render_records.h"
#include "framework/app/sound_mgr.h"
#include "framework/core/game_ctx_evt_manager.h"
#include "game/app/game_data.h"
#include "game/app/views/result_view.h"

BaseResultMediator::BaseResultMediator(engine::Ref<engine::SceneObject> window)
    : Game::GameMediator(NameMediator, std::move(window)) {}

void BaseResultMediator::InitData() {
    if (!view || !view->m_img_photo) return;
    const auto* texture = std::any_cast<engine::Ref<engine::Texture>>(&view->data);
    view->m_img_photo->SetTexture(texture != nullptr ? texture->Get() : nullptr);
}

void BaseResultMediator::BindUIEvent() {
    if (!view || !view->m_btn_next) return;
    std::weak_ptr<BaseResultMediator> self = weak_from_this();
    // Held for the call: the scene flow closes every view while "TryNext" is published.
    view->m_btn_next->onClick.Add([self] {
        if (auto mediator = self.lock()) mediator->NextLevel();
    });
}

void BaseResultMediator::WinFocus() {
    SoundMgr::Instance()->PlayAudio("victory1", 1, false);
}

void BaseResultMediator::NextLevel() {
    GameData::Instance().AudioEffectButton();
    GameCtxEvtManager::PubEvt("TryNext", 0);
}

ResultMediator::ResultMediator(engine::Ref<engine::SceneObject> window)
    : BaseResultMediator(std::move(window)) {}
