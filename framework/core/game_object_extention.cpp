#include "framework/core/game_object_extention.h"

#include "engine/math/vector3.h"

void GameObjectExtention::CustomSetActive(engine::SceneObject& go, bool value) {
    if (go.activeSelf() != value) go.SetActive(value);
}

void GameObjectExtention::CustomSetParent(engine::Transform& trans, engine::Transform* parent, bool reset,
                                          bool copy) {
    if (reset) {
        trans.SetParent(parent);
        trans.SetLocalPosition(engine::Vector3());
        trans.SetLocalEulerAngles(engine::Vector3());
        trans.SetLocalScale(engine::Vector3(1, 1, 1));
    } else if (copy) {
        const engine::Vector3 position = trans.localPosition();
        const engine::Vector3 angles = trans.localEulerAngles();
        const engine::Vector3 scale = trans.localScale();
        trans.SetParent(parent);
        trans.SetLocalPosition(position);
        trans.SetLocalEulerAngles(angles);
        trans.SetLocalScale(scale);
    } else {
        trans.SetParent(parent);
    }
}

void GameObjectExtention::SetLayer(engine::SceneObject& go, int layerNumber, bool isRecursively) {
    go.SetLayer(layerNumber);
    if (!isRecursively) return;
    engine::Transform& t = go.transform();
    for (int i = 0; i < t.childCount(); ++i) SetLayer(t.GetChild(i).object(), layerNumber, true);
}
