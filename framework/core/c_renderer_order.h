#pragma once
// CRendererOrder: puts one sorting order on a UI object or on a group of renderers. The UI manager and the
// UI root add it to the views and effects they load, set `order` and `isUI`, and call Init; before its first
// frame it applies itself again.
//
//   auto& sorting = view.AddComponent<CRendererOrder>();
//   sorting.order = 150;
//   sorting.Init();        // UI: own canvas with overrideSorting, order 150, and a graphic raycaster
//
// UI (isUI true): the object's canvas (added when missing) sorts on its own at `order`; a GraphicRaycaster
// is added when the object has none. Otherwise every renderer of the object and its descendants, inactive
// ones too (they may be switched on later), takes `order`.
#include "engine/core/component.h"

class CRendererOrder : public engine::Component {
  public:
    int order = 0;
    bool isUI = true;

    void Start() override { Init(); }
    void Init();
};
