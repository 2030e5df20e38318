/*
 * Turns pointer events on the handle images into moves, turns and scaling of the picture. Start
 * records the starting pose and connects the handle listeners to the member handlers; each handler
 * changes the picture where needed and then runs the matching callback. Reset returns to the
 * recorded pose, and OnDestroy disconnects what Start connected.
 */
#include "framework/mechanics/input/pim_image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_raycast.h"
#include "framework/core/game_object_extention.h"

namespace {

engine::Vector3 LocalScaleOf(const engine::Ref<engine::Image>& handle) {
    const engine::Image* image = handle.Get();
    return image != nullptr ? image->transform().localScale() : engine::Vector3(1, 1, 1);
}

// Multiplies the current scale, so repeated calls compound; z is left alone, and an unset handle
// is skipped.
void ScaleHandle(const engine::Ref<engine::Image>& handle, float factor) {
    engine::Image* image = handle.Get();
    if (image == nullptr) return;
    engine::Vector3 s = image->transform().localScale();
    image->transform().SetLocalScale({s.x * factor, s.y * factor, s.z});
}

void SetHandleScale(const engine::Ref<engine::Image>& handle, const engine::Vector3& scale) {
    if (engine::Image* image = handle.Get()) image->transform().SetLocalScale(scale);
}

}  // namespace

// An unset _image is filled from the sticker's own object and kept; while none is found the lookup
// runs again on each call, and callers must handle null.
engine::RawImage* PimImage::Image() {
    if (_image == nullptr)
        if (engine::RawImage* own = GetComponent<engine::RawImage>()) _image = engine::Ref<engine::RawImage>(*own);
    return _image.Get();
}

void PimImage::Start() {
    _isStarted = true;
    auto listen = [](const engine::Ref<engine::Image>& handle) {
        engine::Image* image = handle.Get();
        return image != nullptr ? engine::Ref<EventListener>(EventListener::Get(image->object()))
                                : engine::Ref<EventListener>();
    };
    // An unset handle gives an empty listener, which bind skips, so a sticker may lack some of its
    // handles.
    _dragListener = listen(_img_drag);
    _removeListener = listen(_img_remove);
    _sureListener = listen(_img_sure);
    _zoomListener = listen(_img_zoom);
    // This pose is what Reset restores, so it has to be read before any gesture can change it.
    if (engine::RawImage* picture = Image()) {
        _imagePosition = picture->transform().localPosition();
        _imageAngles = picture->transform().localEulerAngles();
        _imageScale = picture->transform().localScale();
    }
    _removeScale = LocalScaleOf(_img_remove);
    _sureScale = LocalScaleOf(_img_sure);
    _zoomScale = LocalScaleOf(_img_zoom);

    using Handler = void (PimImage::*)(engine::SceneObject&, engine::PointerEventData&);
    // The handlers capture this reference instead of a raw pointer, so an event that arrives after
    // the sticker is gone finds null and does nothing.
    const engine::Ref<PimImage> self(*this);
    auto bind = [&](const engine::Ref<EventListener>& listener, PointerRelay::VoidDelegate EventListener::*field,
                    Handler handler) {
        EventListener* relay = listener.Get();
        if (relay == nullptr) return;
        const engine::CallbackToken token =
            (relay->*field).Add([self, handler](engine::SceneObject& go, engine::PointerEventData& data) {
                if (PimImage* sticker = self.Get()) (sticker->*handler)(go, data);
            });
        // The field is kept with the token because the token must be removed from the same
        // callback list that issued it.
        bindings_.push_back({listener, field, token});
    };
    bind(_dragListener, &EventListener::onDragBegin, &PimImage::OnDragBegin);
    bind(_dragListener, &EventListener::onDrag, &PimImage::OnDragUpdate);
    bind(_dragListener, &EventListener::onDragEnd, &PimImage::OnDragEnd);
    bind(_removeListener, &EventListener::onClick, &PimImage::OnClickRemove);
    bind(_sureListener, &EventListener::onClick, &PimImage::OnClickSure);
    bind(_zoomListener, &EventListener::onDragBegin, &PimImage::OnZoomBegin);
    bind(_zoomListener, &EventListener::onDrag, &PimImage::OnZoomUpdate);
    bind(_zoomListener, &EventListener::onDragEnd, &PimImage::OnZoomEnd);
}

void PimImage::OnDestroy() {
    for (const Binding& b : bindings_)
        if (EventListener* relay = b.listener.Get()) (relay->*b.field).Remove(b.token);
    bindings_.clear();
}

void PimImage::Reset() {
    // Before Start nothing is recorded, and writing the default vectors would overwrite the
    // authored pose.
    if (!_isStarted) return;
    if (engine::RawImage* picture = Image()) {
        picture->transform().SetLocalPosition(_imagePosition);
        picture->transform().SetLocalEulerAngles(_imageAngles);
        picture->transform().SetLocalScale(_imageScale);
    }
    SetHandleScale(_img_remove, _removeScale);
    SetHandleScale(_img_sure, _sureScale);
    SetHandleScale(_img_zoom, _zoomScale);
}

void PimImage::UpdateScale(float scale) {
    engine::RawImage* picture = Image();
    if (picture == nullptr) return;
    const float s = std::max(scale, 0.001f);
    const engine::Vector3 now = picture->transform().localScale();
    // The test reads the scale before the change: at 1.9 a factor of 1.5 is accepted and gives
    // 2.85, after which growth is refused but factors below 1 still pass.
    if (s >= 1.0f && now.x > 2.0f) return;
    picture->transform().SetLocalScale({now.x * s, now.y * s, now.z});
    // The inverse factor cancels the picture's: a picture going from 1 to 1.25 takes a handle from
    // 1 to 0.8, and 1.25 x 0.8 = 1. An early return above must skip this too, or the two would
    // drift apart.
    ScaleHandle(_img_remove, 1.0f / s);
    ScaleHandle(_img_sure, 1.0f / s);
    ScaleHandle(_img_zoom, 1.0f / s);
}

void PimImage::OnDragBegin(engine::SceneObject&, engine::PointerEventData&) {
    if (OnDrag) OnDrag(PHASE_BEGIN);
}

void PimImage::OnDragUpdate(engine::SceneObject&, engine::PointerEventData& data) {
    engine::RawImage* picture = Image();
    engine::Transform* parent = picture != nullptr ? picture->transform().parent() : nullptr;
    // The parent's rectangle is used because the picture's own frame turns and scales with it,
    // which would bend the drag direction.
    const engine::RectTransform* area = parent != nullptr ? parent->object().GetComponent<engine::RectTransform>() : nullptr;
    engine::RectTransform* own = picture != nullptr ? picture->rectTransform() : nullptr;
    engine::Vector2 before, after;
    // Both the previous and the current point must convert; their difference is this frame's step
    // in the parent's units.
    if (area != nullptr && own != nullptr &&
        engine::RectUtility::ScreenToLocalPointInRect(*area, data.position - data.delta, UICamera(), before) &&
        engine::RectUtility::ScreenToLocalPointInRect(*area, data.position, UICamera(), after))
        own->SetAnchoredPosition(own->anchoredPosition() + (after - before));
    if (OnDrag) OnDrag(PHASE_UPDATE);
}

void PimImage::OnDragEnd(engine::SceneObject&, engine::PointerEventData&) {
    if (OnDrag) OnDrag(PHASE_END);
}

void PimImage::OnZoomBegin(engine::SceneObject&, engine::PointerEventData&) {
    if (OnZoom) OnZoom(PHASE_BEGIN);
}

void PimImage::OnZoomUpdate(engine::SceneObject&, engine::PointerEventData& data) {
    engine::RawImage* picture = Image();
    engine::RectTransform* own = picture != nullptr ? picture->rectTransform() : nullptr;
    engine::Vector2 a, b;
    // The length test comes last, when a has been filled, and guards the division by a's length
    // below.
    if (own != nullptr && engine::RectUtility::ScreenToLocalPointInRect(*own, data.position - data.delta, UICamera(), a) &&
        engine::RectUtility::ScreenToLocalPointInRect(*own, data.position, UICamera(), b) && a.magnitude() >= 1e-5f) {
        const engine::Vector3 from(a.x, a.y, 0.0f), to(b.x, b.y, 0.0f);
        float angle = engine::Vector3::Angle(from, to);
        // The sign comes from the z of the cross product: from (1, 0) to (0, 1) it is 1 and the
        // turn is +90, the other way round it is -1 and the turn is -90.
        if (a.x * b.y - a.y * b.x < 0.0f) angle = -angle;
        engine::Vector3 euler = picture->transform().localEulerAngles();
        euler.z += angle;
        picture->transform().SetLocalEulerAngles(euler);
        // The scale follows the ratio of distances from the pivot: 50 to 60 gives 1.2. UpdateScale
        // may refuse the growth, while the turn above stays applied.
        UpdateScale(b.magnitude() / a.magnitude());
    }
    if (OnZoom) OnZoom(PHASE_UPDATE);
}

void PimImage::OnZoomEnd(engine::SceneObject&, engine::PointerEventData&) {
    if (OnZoom) OnZoom(PHASE_END);
}

// Nothing here unbinds the handlers or restores the pose; that is left to OnDestroy and Reset.
void PimImage::OnClickRemove(engine::SceneObject&, engine::PointerEventData&) {
    GameObjectExtention::CustomSetActive(object(), false);
    if (OnRemove) OnRemove();
}

void PimImage::OnClickSure(engine::SceneObject&, engine::PointerEventData&) {
    GameObjectExtention::CustomSetActive(object(), false);
    if (OnSure) OnSure();
}
