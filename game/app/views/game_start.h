#pragma once
// Game::GameStart: the component of the scene "start" that carries the run into a bar. It registers the
// scene flow (GameManager), applies the default switches, keeps the loading view up until every analytics
// channel is ready, then enters the game once: the advertising switch from the saved flag, the switch
// lines, and with entry permitted the sound lists, the level id and the level scene. With an advertising
// adapter it also asks the game service for the pacing settings.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "framework/core/error.h"
#include "framework/net/http_default_request.h"
#include "game/app/sound_define.h"

namespace Game {

class GameStart : public engine::Component {
  public:
    bool hasInitComplete = false;
    bool startEnterGame = false;

    void Start() override;
    void Update() override;

    // Every func_switch row in table order.
    static void DefaultSwitchConfig();
    void EnterGame();
    // One list per sound row in order, its names split at "#" with empty pieces kept.
    static std::vector<std::vector<std::string>> GetConfigSounds(const std::vector<SoundDefine>& rows);
    // The game service's switch reply: a failed or refused reply applies the defaults again; either way the
    // wait for analytics starts.
    void OnSwitchReply(const std::string& text, const std::optional<Lum::Error>& error);
    // The advertising pacing reply: a good one sets the advertising manager's pacing; anything else keeps
    // its defaults (a reply that passes its code but does not read is one warning).
    static void OnAdReply(const std::string& text, const std::optional<Lum::Error>& error);
    // Loads "bg" from "Audio", then loops it as the background music.
    static void PlayBackgroundMusic();
    // Shows the idle view once the level scene has loaded, then starts the music; removes itself.
    static void SubscribeSceneCallback();

  private:
    // Analytics readiness: no centre or no analytics manager counts as ready, with one warning.
    float AnalyticsProgress();

    bool m_warnedNoAnalytics = false;
    Lum::HttpDefaultRequest m_adRequest;
};

}  // namespace Game
