#pragma once
// OrvObjLoopShow: a "working" indicator revealing one more object of objTab every loopTimes frames,
// cyclically (a loopTimes below 1 counts as 1). The frame count carries over StartPlayImg.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

class OrvObjLoopShow : public engine::Component {
  public:
    std::vector<engine::Ref<engine::SceneObject>> objTab;
    int m_index = 0;
    int loopTimes = 15;
    int m_times = 0;
    bool isStart = false;

    void StartPlayImg();
    void StopPlayImg();
    void SetObjShow(int index);
    void Update() override;
};
