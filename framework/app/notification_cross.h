/*
 * String constants naming cross-context events, one shared object per name.
 */
#pragma once
// Event names published across contexts.
#include <string>

struct NotificationCross {
    static inline const std::string SOUND_MUTE_VALUE = "SoundMuteValue";
    static inline const std::string SET_CHANNEL = "SetChannel";
    static inline const std::string SET_ANALYSIS_HTTP = "SetAnalysisHttp";
    static inline const std::string SET_DIALOG_DATA = "SetDialogData";
    // Starts in lower case, unlike its neighbours; std::string comparison is case-sensitive.
    static inline const std::string IS_SHOW_DIALOG = "isShowDialog";
};
