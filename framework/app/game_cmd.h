#pragma once
// Game::GameCmd: the base of game commands.
#include "framework/app/command.h"

namespace Game {

class GameCmd : public Command {};

}  // namespace Game
