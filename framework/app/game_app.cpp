#include "framework/app/game_app.h"

#include "engine/screen.h"

namespace Lum {

void GameApp::SetResolution(int width, int height) { engine::Screen::SetResolution(width, height, false); }

}  // namespace Lum
