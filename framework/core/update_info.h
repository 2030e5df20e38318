#pragma once
// UpdateInfo: a scene component whose start and per-frame callbacks do nothing; scenes carry it as a marker.
// (The game's service addresses are Game::UpdateInfo, framework/app/update_info.h.)
#include "engine/core/component.h"

class UpdateInfo : public engine::Component {};
