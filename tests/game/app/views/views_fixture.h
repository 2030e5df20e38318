#pragma once
// The game's views on the real content: the UI fixture (packed content, UI root, main camera) with the
// views' types registered and their class-wide state reset around each test.
#include <memory>

#include "engine/core/type_registry.h"
#include "framework/tween/tween_testing.h"
#include "game/app/views/register_game_app_views_types.h"
#include "game/app/views/views_testing.h"
#include "game/idle/idle_hooks.h"
#include "tests/framework/app/ui_fixture.h"

class ViewsFixture : public UIFixture {
  protected:
    ViewsFixture() {
        Lum::TweenTesting::ResetAll();
        Game::ViewsTesting::ResetAll();
        IdleHooks::ResetForTests();
        RegisterGameAppViewsTypes(engine::TypeRegistry::Global());
    }
    ~ViewsFixture() override {
        Game::ViewsTesting::ResetAll();
        IdleHooks::ResetForTests();
        Lum::TweenTesting::ResetAll();
    }
    // Steps whole fixed steps of 0.02 s until `seconds` of game time have passed.
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds / 0.02 + 0.5), 0.02); }
};
