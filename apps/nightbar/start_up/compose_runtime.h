#pragma once
// Nightbar::ComposeRuntime: the runner's composition, shared by the runner and by tests that play the game.
// Registers every library's types, installs the content loaders, mounts the built-in resources pack, then
// sets up the framework's tween engine (its lists and component) and its named easing curves from the
// built-in data asset "Tween/EasingSettings". Runs with the World current, before the first frame.
//
//   engine::World world;
//   if (!Nightbar::ComposeRuntime(content + "/Data/resources.orv")) return 2;
#include <string>

namespace Nightbar {

// Capacities of the tween engine's update, fixed and after-frame lists.
inline constexpr int kUpdateTweens = 200;
inline constexpr int kFixedTweens = 50;
inline constexpr int kLateTweens = 50;
inline constexpr const char* kEasingSettingsPath = "Tween/EasingSettings";

// False (with a console error) when the pack cannot be mounted or the easing settings are missing.
bool ComposeRuntime(const std::string& resourcesPack);

}  // namespace Nightbar
