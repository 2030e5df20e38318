#pragma once
// Game::ViewsTesting: the class-wide state of the game's views back to a new process's (tests, the runner's
// reset): the view records' runtime state, the mediators' statics and the feature switches.
namespace Game {

struct ViewsTesting {
    static void ResetAll();
};

}  // namespace Game
