/*
 * Event-name texts, each held as one inline static for the whole program; a receiver that compares
 * texts must match the value, not the identifier, letter for letter.
 */
#pragma once
// Game::CommonConst: event names of the level flow.
#include <string>

namespace Game {

struct CommonConst {
    static inline const std::string START_GAME = "startGame";
    static inline const std::string RESULT_VIEW_CALLBACK = "resultViewCallback";
    static inline const std::string RESET_LEVEL_VIEW = "resetLevelView";
    static inline const std::string RESET_CUR_PROGRESS = "resetCurProgress";
    static inline const std::string RESET_SPINE_ANI = "resetSpineAni";
    static inline const std::string LEVEL_FIALED_EVENT = "levelFialedEvent";
    static inline const std::string CLEAR_SOUND_EFFECT = "clearSoundEffect";
    static inline const std::string SELECT_RIGHT_EVENT = "selectRightEvent";
};

}  // namespace Game
