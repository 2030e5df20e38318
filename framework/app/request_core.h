/*
 * One process-wide set of values, used without an instance: a write is seen by all later readers.
 * Nothing here locks, so threads sharing the values need their own ordering.
 */
#pragma once
// RequestCore: the class-wide values every request to the game service carries.
#include <cstdint>
#include <string>
#include <vector>

namespace Game {

struct RequestCore {
    static inline std::string REQUEST_GAMEKEY;
    static inline std::string REQUEST_SERVER_FLAG_ID;
    static inline std::int64_t SERVER_ID = 0;
    static inline std::string ACCOUNT_TOKEN;
    static inline std::string ACCOUNT;
    static inline std::string PASSWORD;
    static inline std::int32_t PRODUCT_ID = 0;
    static inline std::vector<std::string> NAME_ID_ARRAY;

    // Covers every member above; a new one left out would carry its value from one test into the
    // next.
    static void ResetForTests() {
        REQUEST_GAMEKEY.clear();
        REQUEST_SERVER_FLAG_ID.clear();
        SERVER_ID = 0;
        ACCOUNT_TOKEN.clear();
        ACCOUNT.clear();
        PASSWORD.clear();
        PRODUCT_ID = 0;
        NAME_ID_ARRAY.clear();
    }
};

}  // namespace Game
