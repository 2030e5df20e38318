// The game's layer table is set with the registration, at its fixed numbers.
#include <gtest/gtest.h>

#include "engine/core/layers.h"
#include "engine/core/type_registry.h"
#include "game/app/game_layers.h"
#include "game/app/register_game_app_types.h"

TEST(GameLayersTest, RegistrationNamesTheTable) {
    engine::Layers::Reset();
    EXPECT_EQ(engine::Layers::Number("Plane"), -1);
    RegisterGameAppTypes(engine::TypeRegistry::Global());
    EXPECT_EQ(engine::Layers::Number("Plane"), GameLayers::kPlane);
    EXPECT_EQ(GameLayers::kPlane, 12);
    engine::Layers::Reset();
}
