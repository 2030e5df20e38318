#pragma once
// A World with the economy's types registered and its scene singletons reset around each test.
#include "game/idle/i_bar_floor.h"
#include "game/idle/idle_mgr.h"
#include "game/idle/product_mgr.h"
#include "game/idle/register_game_idle_types.h"
#include "tests/framework/app/app_fixture.h"

class IdleFixture : public AppFixture {
  protected:
    IdleFixture() {
        ResetIdle();
        RegisterGameIdleTypes(engine::TypeRegistry::Global());
    }
    ~IdleFixture() override { ResetIdle(); }
    static void ResetIdle() {
        Lum::CoreTesting::ResetSingletonComponent<IdleMgr>();
        Lum::CoreTesting::ResetSingletonComponent<ProductMgr>();
        IBarFloor::Install(nullptr);
        IdleMgr::TutorialAnchors().clear();
    }
    engine::SceneObject& Make(const std::string& name, engine::Transform* parent = nullptr,
                              engine::Vector3 position = {}) {
        engine::SceneObject& object = world->CreateObject(name, parent);
        object.transform().SetPosition(position);
        return object;
    }
};
