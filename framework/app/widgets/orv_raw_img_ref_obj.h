#pragma once
// OrvRawImgRefObj: horizontal drags on a picture (a rendered preview) turn bindObj about the world up
// axis, -1 degree per unit; clicks and drags are reported with bindObj (which may read none). A click
// during a drag is ignored: at a release after a drag the engine sends the click before the end-drag.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/multicast.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

class OrvRawImgRefObj : public engine::Component {
  public:
    using ClickCallback = std::function<void(engine::SceneObject* bindObj)>;

    ClickCallback clickCallback;
    ClickCallback dragBeginCallback;
    ClickCallback dragEndCallback;
    ClickCallback dragCallback;
    engine::Ref<engine::SceneObject> bindObj;
    bool m_isDrag = false;

    void Start() override;
    void OnDestroy() override;

  private:
    std::vector<engine::CallbackToken> tokens_;  // drag begin, drag, click, drag end
};
