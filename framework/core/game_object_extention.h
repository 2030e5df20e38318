#pragma once
// GameObjectExtention: guarded helpers on scene objects that skip redundant engine calls. (A different
// helper set, GameObjectExtension, comes with the game's application layer; the two are kept apart.)
//
//   GameObjectExtention::CustomSetActive(panel, true);              // no call, no callbacks when already on
//   GameObjectExtention::CustomSetParent(icon.transform(), &slot, true, false);
//   auto& clicker = GameObjectExtention::AddMissingComponent<Clicker>(button);
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

struct GameObjectExtention {
    // Sets the object's own active flag only when it differs.
    static void CustomSetActive(engine::SceneObject& go, bool value);
    // reset: re-parent, then local position 0, local angles 0, local scale 1. Else copy: keep the local
    // position, angles and scale numbers under the new parent. Else: re-parent keeping the world placement.
    // A none parent is the scene root.
    static void CustomSetParent(engine::Transform& trans, engine::Transform* parent, bool reset, bool copy);
    // The object's layer, or with recursion the layer of it and every descendant, inactive ones included.
    static void SetLayer(engine::SceneObject& go, int layerNumber, bool isRecursively);
    // The object's T, added when missing.
    template <class T>
    static T& AddMissingComponent(engine::SceneObject& go) {
        if (T* existing = go.GetComponent<T>()) return *existing;
        return go.AddComponent<T>();
    }
};
