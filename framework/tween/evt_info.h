/*
 * Plain value records that carry an effect event from sender to listener. EvtInfo holds the event
 * itself; the other structs own a copy of one or more events and may add the transforms concerned.
 * Nothing here checks that the fields suit the event type.
 */
#pragma once
// The records of the effect hubs: one effect event (EvtInfo) and its wrappers. Transforms are weak handles.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"

enum class EnumEvtType : std::int32_t { kTrans = 0, kFX, kStopFrame, kShakeScreen, kAtkEvt };
enum class EnumFXPosType : std::int32_t { kUnFollow = 0, kFollow, kTarget, kSelectPos };
enum class EnumShakeLevel : std::int32_t { kLevelNone = 0, kLevel1, kLevel2, kLevel3, kLevel4, kLevel5 };

// A default-built record is a kTrans event with kUnFollow and no shake, so set evtType explicitly
// for other kinds.
struct EvtInfo {
    EnumEvtType evtType = EnumEvtType::kTrans;
    EnumFXPosType posType = EnumFXPosType::kUnFollow;
    engine::Vector3 pos;
    engine::Vector3 rotate;
    engine::Vector3 scale;
    std::string fxIndex;
    float time = 0.0f;
    float transTime = 0.0f;
    std::int32_t skillId = 0;
    EnumShakeLevel shakeLv = EnumShakeLevel::kLevelNone;

    EvtInfo() = default;
    // The argument order differs from the field order: skillId comes first here. Neighbouring
    // arguments of the same type, such as time_ and transTime_, can be swapped without a compile
    // error.
    EvtInfo(std::int32_t skillId_, EnumEvtType type, const engine::Vector3& pos_,
            const engine::Vector3& rotate_, const engine::Vector3& scale_, std::string fxIndex_, float time_,
            float transTime_, EnumFXPosType posType_, EnumShakeLevel shakeLv_)
        : evtType(type),
          posType(posType_),
          pos(pos_),
          rotate(rotate_),
          scale(scale_),
          fxIndex(std::move(fxIndex_)),
          time(time_),
          transTime(transTime_),
          skillId(skillId_),
          shakeLv(shakeLv_) {}
};

struct EvtInfosStruct {
    std::vector<EvtInfo> evtInfos;
    explicit EvtInfosStruct(std::vector<EvtInfo> infos) : evtInfos(std::move(infos)) {}
};

// The handle does not keep the transform alive, so test the result of Get() before use.
struct EvtCrossserArg2 {
    EvtInfo evtInfo;
    engine::Ref<engine::Transform> trans;
    EvtCrossserArg2(EvtInfo info, engine::Ref<engine::Transform> trans_)
        : evtInfo(std::move(info)), trans(std::move(trans_)) {}
};

// Both handles can die independently; test each one.
struct EvtCrossserArg3 {
    EvtInfo evtInfo;
    engine::Ref<engine::Transform> parent;
    engine::Ref<engine::Transform> self;
    EvtCrossserArg3(EvtInfo info, engine::Ref<engine::Transform> parent_,
                    engine::Ref<engine::Transform> self_)
        : evtInfo(std::move(info)), parent(std::move(parent_)), self(std::move(self_)) {}
};
