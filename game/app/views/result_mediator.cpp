/*
 * Fills the result window's photo from the view's data, plays the victory sound on focus and turns
 * the "next" click into a "TryNext" event.
 */
#include "game/app/views/result_mediator.h"

#include <any>
#include <utility>

#include "engine/render/render_records.h"
#include "framework/app/sound_mgr.h"
#include "framework/core/game_ctx_evt_manager.h"
#include "game/app/game_data.h"
#include "game/app/views/result_view.h"
#include "game/app/views/view_listeners.h"

BaseResultMediator::BaseResultMediator(engine::Ref<engine::SceneObject> window)
    : Game::GameMediator(NameMediator, std::move(window)) {}

void BaseResultMediator::InitData() {
    if (!view || !view->m_img_photo) return;
    // The pointer form of any_cast yields null on empty data or another type instead of throwing.
    // The match is exact: a raw Texture pointer does not count as a Ref and clears the photo.
    const auto* texture = std::any_cast<engine::Ref<engine::Texture>>(&view->data);
    view->m_img_photo->SetTexture(texture != nullptr ? texture->Get() : nullptr);
}

void BaseResultMediator::BindUIEvent() {
    // The scene flow closes every view while "TryNext" is published: BindClick holds the mediator for the call.
    if (view) Game::BindClick(view->m_btn_next, weak_from_this(), &BaseResultMediator::NextLevel);
}

void BaseResultMediator::WinFocus() {
    SoundMgr::Instance()->PlayAudio("victory1", 1, false);
}

// Publishing comes last because it can close this view, so nothing after it relies on the window.
void BaseResultMediator::NextLevel() {
    GameData::Instance().AudioEffectButton();
    GameCtxEvtManager::PubEvt("TryNext", 0);
}

ResultMediator::ResultMediator(engine::Ref<engine::SceneObject> window)
    : BaseResultMediator(std::move(window)) {}
