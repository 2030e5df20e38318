#pragma once
// UpdateVersionClearPrefs: on a first start and on every version change, deletes all preferences and
// stores the version. Runs when created (the scene's creation step), before any component starts.
#include <string>

#include "engine/core/component.h"

class UpdateVersionClearPrefs : public engine::Component {
  public:
    static inline const std::string KEY_VERSION = "PLAYER_PREFS_VERSION";

    void Awake() override;
};
