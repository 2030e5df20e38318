#pragma once
// Event names of the game-context hub's retry prompts.
#include <string>

struct NotificationHotfix {
    static inline const std::string TRY_NEXT = "TryNext";
    static inline const std::string TRY_AGAIN = "TryAgain";
    static inline const std::string TRY_BACK = "TryBack";
};
