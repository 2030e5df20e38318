/*
 * Groups battle constants in three forms: plain int or string members inside structs, scoped
 * enums, and bit flags tested against a 64-bit mask. The int constants convert freely, so the
 * compiler does not notice a value taken from the wrong struct: ESCAPE is 9 as a command, 1 as an
 * AI event and 3 as a fight result.
 */
#pragma once
// The constant classes of a turn-based battle. No part of the bar game uses them; they stay declared for
// code written against the framework.
#include <cstdint>
#include <string>

struct EnumBattleCmd {
    static constexpr int ATTACK = 1, DEFEND = 2, MAGIC = 3, ITEM = 4, TRICK = 5, TRUMP = 6, PROTECT = 7,
                         CALL = 8, ESCAPE = 9, CAPTURE = 10, SKILLCOST = 100, DOT_HOT = 101;
};

struct EnumFightActionCmd {
    static inline const std::string CastMove = "CastMove";
    static inline const std::string CastInsitu = "CastInsitu";
    static inline const std::string CastMirrorImage = "CastMirrorImage";
    static inline const std::string CastMissile = "CastMissile";
};

struct EnumBattleRoleType {
    static constexpr int NONE = 0, ROLE = 1, PET = 2, PARTNER = 3, MONSTER = 4;
};
struct EnumBattleMode {
    static constexpr int INIT = 1, PLAY = 2, CMD = 3, END = 4;
};
struct EnumBattleTarget {
    static constexpr int ENEMY = 101, FRIEND = 201, ME = 202, OTHER = 203, ANYONE = 301;
};
// Each percent form is its plain form plus one, as MP 201 and MP_PERCENT 202. These are not the
// EnumRoleAttr numbers, where MP is 2.
struct EnumBattleSkillCost {
    static constexpr int NONE = 0, HP = 101, HP_PERCENT = 102, MP = 201, MP_PERCENT = 202, SP = 301,
                         SP_PERCENT = 302;
};
struct EnumBattleCmdRoleType {
    static constexpr int ROLE = 1, PET = 2;
};
struct EnumBattleOperationModel {
    static constexpr int NO_AUTO = 1, AUTO = 2;
};
struct EnumBattleDamage {
    static constexpr int NONE = 0, PHYSICAL = 1, MAGIC = 2, HEAL = 3, MPDAMAGE = 4, SPDAMAGE = 5;
};
struct EnumRoleAttr {
    static constexpr int HP = 1, MP = 2, SP = 3;
};
struct EnumAiEventType {
    static constexpr int NONE = 0, ESCAPE = 1, CALL_SELF = 2, CALL_ENEMY = 3, TRANSFIGURATION = 4;
};
struct EnumFightResult {
    static constexpr int WIN = 1, FAIL = 2, ESCAPE = 3;
};

// The values run in three groups of three, so dividing by ten gives the group: 22 / 10 is 2.
enum class EnumJob {
    kJOB_DTGF = 11,
    kJOB_FCS = 12,
    kJOB_HSS = 13,
    kJOB_STL = 21,
    kJOB_DF = 22,
    kJOB_MWZ = 23,
    kJOB_LG = 31,
    kJOB_PTS = 32,
    kJOB_YG = 33,
};

// The equipment slots 41 to 46 lie strictly between the two markers 40 and 60, which leaves 47 to
// 59 free for more slots.
enum class EnumItemStorge {
    kBAG = 0,
    kTMP_BAG = 1,
    kTASK_BAG = 2,
    kITEM_DEPOT = 3,
    kROLE_EQUIP_BEGIN = 40,
    kWEAPON = 41,
    kHEAD = 42,
    kARMOR = 43,
    kNECKLACE = 44,
    kBELT = 45,
    kSHOES = 46,
    kROLE_EQUIP_END = 60,
};

// A bit flag of a battle role's state; NONE is 1, not 0.
struct EnumBattleFlag {
    std::int64_t value = 0;

    // Only declared here, because the struct is still incomplete inside its own body; the
    // definitions follow it.
    static const EnumBattleFlag NONE, DIE, FLY, DODGE, CRIT, AFK, RELIVE, REST, SEAL_PM, SEAL_MAGIC, SEAL_ALL,
        CHAOS, AMNESIA, STEALTH, PERCEIVE, PROTECT, DEFENSE;
};

// Each flag is one bit, doubling from 1 to 65536, so a new one would take 131072. SEAL_ALL is a
// bit of its own, not 256 + 512: a mask of 1024 does not match SEAL_PM.
inline constexpr EnumBattleFlag EnumBattleFlag::NONE{1}, EnumBattleFlag::DIE{2}, EnumBattleFlag::FLY{4},
    EnumBattleFlag::DODGE{8}, EnumBattleFlag::CRIT{16}, EnumBattleFlag::AFK{32}, EnumBattleFlag::RELIVE{64},
    EnumBattleFlag::REST{128}, EnumBattleFlag::SEAL_PM{256}, EnumBattleFlag::SEAL_MAGIC{512},
    EnumBattleFlag::SEAL_ALL{1024}, EnumBattleFlag::CHAOS{2048}, EnumBattleFlag::AMNESIA{4096},
    EnumBattleFlag::STEALTH{8192}, EnumBattleFlag::PERCEIVE{16384}, EnumBattleFlag::PROTECT{32768},
    EnumBattleFlag::DEFENSE{65536};

// True when the mask and the flag share a bit.
constexpr bool operator&(std::int64_t mask, const EnumBattleFlag& flag) {
    // With mask 18 (DIE 2 + CRIT 16), CRIT gives 16 and so true, while FLY gives 0 and false. A
    // default flag of value 0 matches no mask.
    return (mask & flag.value) != 0;
}
