/*
 * Creates the update window, looks up its controls by their path below the window's root, and
 * attaches the mediator that animates them. The constructor requests the window, and Start does
 * the lookup and the binding.
 */
#include "framework/app/update_view.h"

#include "framework/app/update_mediator.h"
#include "framework/app/window_binding.h"

UpdateView::UpdateView() {
    CreateWindow(AB_NAME, VIEW_NAME);
}

void UpdateView::Start() {
    UIFinder();
}

void UpdateView::UIFinder() {
    // Without vb no control is looked up and no mediator is created, so this window receives no
    // update events.
    if (!vb) return;
    const engine::Transform& root = vb->transform();
    m_bg = FindUI<engine::Image>(root, "bg");
    m_top = FindUI<engine::RectTransform>(root, "top");
    m_bottom = FindUI<engine::RectTransform>(root, "bottom");
    m_left = FindUI<engine::RectTransform>(root, "left");
    m_right = FindUI<engine::RectTransform>(root, "right");
    m_topLeft = FindUI<engine::RectTransform>(root, "topLeft");
    m_topRight = FindUI<engine::RectTransform>(root, "topRight");
    m_bottomLeft = FindUI<engine::RectTransform>(root, "bottomLeft");
    m_bottomRight = FindUI<engine::RectTransform>(root, "bottomRight");
    m_center = FindUI<engine::RectTransform>(root, "center");
    m_img_fr = FindUI<engine::Image>(root, "center/img_fr");
    m_img_fr_light = FindUI<engine::Image>(root, "center/img_fr/img_fr_light");
    m_img_loading = FindUI<engine::Image>(root, "center/img_fr/img_loading");
    m_txt_jd = FindUI<engine::Text>(root, "center/img_fr/txt_jd");
    // This comes after the lookups because the mediator takes m_img_fr_light and m_txt_jd from the
    // view when its data is bound.
    auto mediator = std::make_shared<UpdateMediator>(gameObject);
    // The view must be set before binding, since BindUIData returns early while it is null. The
    // lock yields a view only if a shared_ptr owns this object.
    mediator->view = std::static_pointer_cast<UpdateView>(weak_from_this().lock());
    Lum::BindWindowMediator(*this, mediator);
}
