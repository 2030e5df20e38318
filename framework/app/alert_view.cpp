/*
 * Creating the view asks for a window binder and keeps its scene object; Start then looks up the
 * controls by path and joins the view to a new AlertMediator. When no binder comes back, neither
 * vb nor gameObject is set here, and UIFinder returns before creating a mediator.
 */
#include "framework/app/alert_view.h"

#include "framework/app/alert_mediator.h"
#include "framework/app/window_binding.h"

AlertView::AlertView() {
    if (Lum::ViewBinder* binder = Lum::ViewBinder::Create(AB_NAME, VIEW_NAME)) {
        vb = binder;
        gameObject = &binder->object();
    }
}

void AlertView::Start() {
    UIFinder();
}

void AlertView::UIFinder() {
    if (!vb) return;
    const engine::Transform& root = vb->transform();
    m_alpha = FindUI<engine::Image>(root, "alpha");
    m_imgBg = FindUI<engine::Image>(root, "imgBg");
    m_btnClose = FindUI<engine::Image>(root, "btnClose");
    m_goBg = FindUI<engine::RectTransform>(root, "goBg");
    m_horizontal = FindUI<engine::HorizontalLayoutGroup>(root, "goBg/horizontal");
    m_btnSure = FindUI<engine::Image>(root, "goBg/horizontal/btnSure");
    m_sureText = FindUI<engine::Text>(root, "goBg/horizontal/btnSure/sureText");
    m_btnCancel = FindUI<engine::Image>(root, "goBg/horizontal/btnCancel");
    m_cancelText = FindUI<engine::Text>(root, "goBg/horizontal/btnCancel/cancelText");
    m_txtTitle = FindUI<engine::Text>(root, "goBg/txtTitle");
    m_txtContent = FindUI<engine::Text>(root, "goBg/txtContent");
    auto mediator = std::make_shared<AlertMediator>(gameObject);
    // The lock yields null unless a shared_ptr owns this view, so it must be shared before Start
    // runs.
    mediator->view = std::static_pointer_cast<AlertView>(weak_from_this().lock());
    Lum::BindWindowMediator(*this, mediator);
}
