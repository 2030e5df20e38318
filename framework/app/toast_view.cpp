/*
 * Creates the toast window in the constructor, then looks up its controls and attaches a mediator
 * in Start.
 */
#include "framework/app/toast_view.h"

#include "framework/app/toast_mediator.h"
#include "framework/app/window_binding.h"

ToastView::ToastView() {
    if (Lum::ViewBinder* binder = Lum::ViewBinder::Create(AB_NAME, VIEW_NAME)) {
        vb = binder;
        gameObject = &binder->object();
    }
}

void ToastView::Start() {
    UIFinder();
}

void ToastView::UIFinder() {
    if (!vb) return;
    const engine::Transform& root = vb->transform();
    m_bgImg = FindUI<engine::Image>(root, "bgImg");
    m_tipText = FindUI<engine::Text>(root, "bgImg/tipText");
    auto mediator = std::make_shared<ToastMediator>(gameObject);
    // Needs a shared_ptr that already owns this view, which a constructor cannot have. It is set
    // before binding so the bound mediator can reach the text.
    mediator->view = std::static_pointer_cast<ToastView>(weak_from_this().lock());
    Lum::BindWindowMediator(*this, mediator);
}
