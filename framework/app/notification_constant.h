/*
 * Fixed notification strings, held as static inline constants so that the units including them
 * share one std::string object per name.
 */
#pragma once
// Notification names of the framework's windows and the game's flow.
#include <string>

struct NotificationConstant {
    static inline const std::string TOAST_NOTI = "ToasetNoti";
    static inline const std::string ANNOUCEMNET_NOTI = "AnnoucementNoti";
    static inline const std::string SERVERLIST_SHOW_ALL_DATA_NOTI = "ServerListShowALLDataNoti";
    static inline const std::string SERVERLIST_SHOW_RECOMMAND_DATA_NOTI = "ServerListShowRecommandDataNoti";
    static inline const std::string SERVERLIST_SHOW_SINGLE_DATA_NOTI = "ServerListShowSingleDataNoti";
    // The text is written by hand, not derived from the member's name: a literal used in place of
    // this constant has to read "ReadyStartGame" exactly.
    static inline const std::string READY_START_GAME = "ReadyStartGame";
    static inline const std::string STOP_SOCKET_RECONNECT = "StopSocketReConnect";
    static inline const std::string OFFLINE_RECONNECT = "OfflineReconnect";
    static inline const std::string GAME_WIN = "GameWin";
};
