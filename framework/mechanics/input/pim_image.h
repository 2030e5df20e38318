#pragma once
// PimImage: a sticker on a UI canvas. Its raw image carries four handle images: a drag handle that moves it,
// a zoom handle that turns and scales it about its pivot, a remove handle and a confirm ("sure") handle.
// Every gesture is reported through callbacks with a phase.
//
// Contracts:
// - Start binds eight handlers through EventListener::Get(handle object) and keeps their tokens; OnDestroy
//   removes exactly those. Screen points go through RectUtility::ScreenToLocalPointInRect with UICamera (none
//   for an overlay canvas): into the parent's rectangle for a drag, into the picture's own for a zoom.
// - A point that misses the plane moves nothing that frame, and the phase callback still runs. A zoom whose
//   previous point lies within 1e-5 of the pivot changes neither angle nor scale that frame.
// - UpdateScale(s): s is raised to at least 0.001; growth (s >= 1) stops once the x scale is above 2 (one
//   large factor may pass 2); x and y scale by s and the remove, confirm and zoom handles by 1 / s.
// - Remove and confirm deactivate the sticker's own object, then call OnRemove / OnSure.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/multicast.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_events.h"
#include "framework/core/event_listener.h"

class PimImage : public engine::Component {
  public:
    static constexpr int PHASE_BEGIN = 1;
    static constexpr int PHASE_UPDATE = 2;
    static constexpr int PHASE_END = 3;

    engine::Ref<engine::Camera> _ui_camera;
    engine::Ref<engine::Image> _img_drag;
    engine::Ref<engine::Image> _img_remove;
    engine::Ref<engine::Image> _img_sure;
    engine::Ref<engine::Image> _img_zoom;
    engine::Ref<engine::RawImage> _image;
    std::function<void(int)> OnDrag;
    std::function<void(int)> OnZoom;
    std::function<void()> OnRemove;
    std::function<void()> OnSure;

    bool _isStarted = false;
    engine::Ref<EventListener> _dragListener, _removeListener, _sureListener, _zoomListener;
    engine::Vector3 _imagePosition, _imageAngles, _imageScale;
    engine::Vector3 _removeScale, _sureScale, _zoomScale;

    engine::Camera* UICamera() const { return _ui_camera.Get(); }
    void SetUICamera(engine::Camera* camera) { _ui_camera = engine::Ref<engine::Camera>(camera); }
    engine::RawImage* Image();

    void Start() override;
    void OnDestroy() override;

    void Reset();
    void UpdateScale(float scale);

    void OnDragBegin(engine::SceneObject& go, engine::PointerEventData& data);
    void OnDragUpdate(engine::SceneObject& go, engine::PointerEventData& data);
    void OnDragEnd(engine::SceneObject& go, engine::PointerEventData& data);
    void OnZoomBegin(engine::SceneObject& go, engine::PointerEventData& data);
    void OnZoomUpdate(engine::SceneObject& go, engine::PointerEventData& data);
    void OnZoomEnd(engine::SceneObject& go, engine::PointerEventData& data);
    void OnClickRemove(engine::SceneObject& go, engine::PointerEventData& data);
    void OnClickSure(engine::SceneObject& go, engine::PointerEventData& data);

  private:
    struct Binding {
        engine::Ref<EventListener> listener;
        PointerRelay::VoidDelegate EventListener::*field;
        engine::CallbackToken token;
    };
    std::vector<Binding> bindings_;
};
