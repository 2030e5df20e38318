/*
 * Connects the update window's controls to the shared update logic and releases the subscriptions
 * on close or removal.
 */
#include "framework/app/update_mediator.h"

#include "framework/app/ui.h"
#include "framework/app/update_view.h"

UpdateMediator::UpdateMediator(engine::Ref<engine::SceneObject> window)
    : UpdateBaseMediator(NameMediator, std::any(std::move(window))) {}

void UpdateMediator::BindUIData() {
    // UpdateView assigns the view after construction; binding before that leaves the mediator
    // without any subscriptions.
    if (!view) return;
    BaseBindUIEvent(view->m_img_fr_light, view->m_txt_jd, UI::s_loginView, nullptr);
}

void UpdateMediator::WinClose() { BaseUnBindUIEvent(); }

void UpdateMediator::OnRemove() {
    // A mediator removed without its window's close must not stay subscribed.
    BaseUnBindUIEvent();
    UpdateBaseMediator::OnRemove();
}
