/*
 * Fixed texts for use as the notification name given to the facade, which finds commands and
 * interested mediators by exact, case-sensitive comparison. Sender and receiver should share the
 * constant: a name nobody registered raises no error when sent, so a mistyped literal is simply
 * not delivered. The texts here are all distinct, and a new one must stay so, because the facade
 * would treat two equal texts as one notification.
 */
#pragma once
// CmdConstant: the names of the framework's command notifications.
#include <string>

struct CmdConstant {
    // The text starts with a capital, unlike the identifier; a literal "androidBack" would not
    // match it.
    static inline const std::string androidBack = "AndroidBack";
    static inline const std::string loginGameServerOK = "loginGameServerOK";
    static inline const std::string loginGameServerError = "loginGameServerError";
    static inline const std::string ANNOUCEMENT_REQUEST = "AnnouncementRequest";
    // Text and identifier order their words differently, so search for both when tracing who sends
    // or handles it.
    static inline const std::string START_SERVERS_LISTS_REQUEST = "StartRequestServersLists";
    static inline const std::string STOP_SERVERS_LISTS_REQUEST = "StopRequestServersLists";
    static inline const std::string START_GAME_CONFIG_REQUEST = "GameConfigRequest";
    static inline const std::string START_RELEASE = "startRelease";
    static inline const std::string FINISH_RELEASE = "finishRelease";
    static inline const std::string RELEASEING = "releasing";
    static inline const std::string START_CHECK_UPDATE = "startCheckUpdate";
    static inline const std::string CHECK_UPDATE_FINISH = "checkUpdateFinish";
    static inline const std::string START_DOWNLOAD_META = "startDownloadMeta";
    static inline const std::string META_DOWNLOAD_FINISH = "metaDownloadFinish";
    static inline const std::string ENTER_GAME = "enterGame";
    static inline const std::string START_DOWNLOAD = "startDownload";
    static inline const std::string KEEP_DOWNLOAD = "keepDownload";
    static inline const std::string DOWNLOAD_SINGLE_PROGRESS = "downloadSingleProgress";
    static inline const std::string DOWNLOAD_FINISH = "downloadFinish";
    static inline const std::string START_UNZIP = "startUnzip";
    static inline const std::string KEEP_UNZIP = "keepUnzip";
    static inline const std::string UNZIP_SINGLE_PROGRESS = "unzipSingleProgress";
    static inline const std::string UNZIP_FINISH = "unzipFinish";
    static inline const std::string DESTROY_ITEM = "destroyItem";
    static inline const std::string ADD_SCORE = "addScore";
    static inline const std::string LIMIT_CHANGE = "limitChange";
    static inline const std::string SPAWN_AI_ENEMY = "spawnAiEnemy";
    static inline const std::string SPAWN_HERO = "spawnHero";
};
