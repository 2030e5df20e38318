/*
 * Gives the event names one shared spelling, so that publisher and listener use the same text. The
 * constants are string views and can be passed straight to BaseEvtManager, which takes its ids in
 * that form.
 */
#pragma once
// The framework's event and notification names. Names are compared exactly (a case difference is another
// event). The game's own constant holders of the same names live outside Lum.
#include <string_view>

namespace Lum {

// The values are all different, and a new one must be too: within one hub table, two constants
// with equal text would share a single callback list.
struct CommonConst {
    static constexpr std::string_view SPLITTER_LAYER = "Splitter";
    static constexpr std::string_view START_RELEASE = "startRelease";
    static constexpr std::string_view FINISH_RELEASE = "finishRelease";
    // The value is spelled "releasing", unlike the identifier, and it is the value that gets
    // compared.
    static constexpr std::string_view RELEASEING = "releasing";
    static constexpr std::string_view START_CHECK_UPDATE = "startCheckUpdate";
    static constexpr std::string_view CHECK_UPDATE_FINISH = "checkUpdateFinish";
    static constexpr std::string_view START_DOWNLOAD_META = "startDownloadMeta";
    static constexpr std::string_view META_DOWNLOAD_FINISH = "metaDownloadFinish";
    // Not the same event as ON_ENTER_GAME: a callback registered under "enterGame" is not called
    // when "onEnterGame" is triggered.
    static constexpr std::string_view ENTER_GAME = "enterGame";
    static constexpr std::string_view START_DOWNLOAD = "startDownload";
    static constexpr std::string_view KEEP_DOWNLOAD = "keepDownload";
    // Separate from KEEP_DOWNLOAD, so a listener that wants both must register under each name;
    // the unzip names below are paired in the same way.
    static constexpr std::string_view DOWNLOAD_SINGLE_PROGRESS = "downloadSingleProgress";
    static constexpr std::string_view DOWNLOAD_FINISH = "downloadFinish";
    static constexpr std::string_view START_UNZIP = "startUnzip";
    static constexpr std::string_view KEEP_UNZIP = "keepUnzip";
    static constexpr std::string_view UNZIP_SINGLE_PROGRESS = "unzipSingleProgress";
    static constexpr std::string_view UNZIP_FINISH = "unzipFinish";
    static constexpr std::string_view PREPARE_GAME = "prepareGame";
    static constexpr std::string_view ON_MAP_STATE = "onMapState";
    static constexpr std::string_view ON_ENTER_GAME = "onEnterGame";
    static constexpr std::string_view ON_LEVEL_LOADED = "onLevelLoaded";
    static constexpr std::string_view ON_MENU_PLAY = "onMenuPlay";
    static constexpr std::string_view ON_MENU_COMPLETE = "onMenuComplete";
    static constexpr std::string_view ON_START_PLAY = "onStartPlay";
    static constexpr std::string_view ON_WIN = "onWin";
    static constexpr std::string_view ON_LOSE = "onLose";
    static constexpr std::string_view FIRST_INIT = "firstInit";
    static constexpr std::string_view INIT_LEVEL = "initLevel";
    static constexpr std::string_view APPLICATION_QUIT = "applicationQuit";
    static constexpr std::string_view APPLICATION_FOCUS = "applicationFocus";
    static constexpr std::string_view APPLICATION_PAUSE = "applicationPause";
    static constexpr std::string_view CLEAR_SOUND_EFFECT = "clearSoundEffect";
    static constexpr std::string_view PAUSE_SOUND = "pauseSound";
    static constexpr std::string_view RESUME_SOUND = "resumeSound";
};

}  // namespace Lum
