/*
 * Tries the cached reference, then a lookup by name, then creation, so a destroyed host is found
 * again or replaced.
 */
#include "framework/core/singleton_game_object.h"

#include "engine/core/world.h"

engine::SceneObject* SingletonGameObject::GetObject() {
    engine::World& world = engine::World::Current();
    if (!s_SingletonObject) s_SingletonObject = world.FindObject("SingletonObject");
    if (!s_SingletonObject) s_SingletonObject = world.CreateObject("SingletonObject");
    return s_SingletonObject.Get();
}
