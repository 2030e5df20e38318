#pragma once
// Game::UIUtility: the game's shortcuts onto the UI manager. ShowToast drops an empty text and any toast
// asked for less than 1.5 s of real time after the last one shown (the run starts at 0).
//
//   Game::UIUtility::ShowToast("not enough money!", 1.5f);
#include <string>

namespace Game {

class UIUtility {
  public:
    UIUtility() = delete;

    static constexpr float kToastGap = 1.5f;

    static void ShowToast(const std::string& text, float closeTime);
    // Back to no toast shown. Test fixtures only.
    static void ResetForTests() { m_Time = 0.0f; }

  private:
    // Real time of the last toast shown.
    static inline float m_Time = 0.0f;
};

}  // namespace Game
