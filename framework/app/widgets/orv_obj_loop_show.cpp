/*
 * Shows the objects from the first up to m_index, so with three of them 1, 2, 3 and then 1 again
 * are visible.
 */
#include "framework/app/widgets/orv_obj_loop_show.h"

#include "engine/core/scene_object.h"

#include <algorithm>

void OrvObjLoopShow::StartPlayImg() {
    isStart = true;
    m_index = 0;
    SetObjShow(0);
}

void OrvObjLoopShow::StopPlayImg() {
    isStart = false;
    // An index past the end passes the test for every object, so stopping leaves them all shown.
    SetObjShow(static_cast<int>(objTab.size()));
}

void OrvObjLoopShow::SetObjShow(int index) {
    for (std::size_t i = 0; i < objTab.size(); ++i)
        if (engine::SceneObject* obj = objTab[i].Get()) obj->SetActive(static_cast<int>(i) <= index);
}

void OrvObjLoopShow::Update() {
    if (!isStart) return;
    ++m_times;
    if (m_times % std::max(1, loopTimes) != 0) return;
    if (++m_index >= static_cast<int>(objTab.size())) m_index = 0;
    SetObjShow(m_index);
}
