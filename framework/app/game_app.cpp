/*
 * Passes the scene's start on to the MonoIniter singleton and resolution changes to the engine's
 * screen.
 */
#include "framework/app/game_app.h"

#include "engine/platform/screen.h"
#include "framework/app/mono_initer.h"

namespace Lum {

void GameApp::Start() {
    MonoIniter::Instance()->StartGame();
}

void GameApp::SetResolution(int width, int height) {
    engine::Screen::SetResolution(width, height, false);
}

}  // namespace Lum
