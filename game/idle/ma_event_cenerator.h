#pragma once
// MAEventCenerator: adds frame events to one mesh animation without duplicates, and receives them. It is
// a receiver of its player's frame events; its receivers and its two setters do nothing (they are
// virtual, so that an owner may give them work).
//
//   generator._animation = {player, "walk"};
//   generator.AddMAEvent(15, engine::MeshAnimationEventType::String, MAEventCenerator::MA_STRING_METHOD, "step", 0);
//
// Contracts:
// - AddMAEvent does nothing without an animation or for an event IsExistEvent finds. A Data event takes the
//   data of FindCacheData(frame, method). The clip's event list is then replaced by _events, so events the
//   clip held before the first add are dropped.
// - IsExistEvent: same frame, mode, method and string, and floats within
//   max(1e-6 × max(|a|, |b|), 8 × the smallest positive float).
// - OnAnimationEvent hands each event by method name to OnMAStringEvent, OnMAFloatEvent or OnMADataEvent.
#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

class MAEventCenerator : public engine::Component, public engine::MeshAnimationEventReceiver {
  public:
    static constexpr const char* MA_STRING_METHOD = "OnMAStringEvent";
    static constexpr const char* MA_FLOAT_METHOD = "OnMAFloatEvent";
    static constexpr const char* MA_DATA_METHOD = "OnMADataEvent";

    engine::MeshAnimationClipRef _animation;
    int _frame = 0;
    std::vector<engine::MeshAnimationEvent> _datas;
    std::vector<engine::MeshAnimationEvent> _events;

    virtual void SetMeshAnimation(const engine::MeshAnimationClipRef& animation) { (void)animation; }
    virtual void SetCurrentFrame(int frame) { (void)frame; }
    virtual void OnMAStringEvent(const std::string& value) { (void)value; }
    virtual void OnMAIntEvent(int value) { (void)value; }
    virtual void OnMAFloatEvent(float value) { (void)value; }
    virtual void OnMADataEvent(const std::string& sValue, float fValue) { (void)sValue, (void)fValue; }

    void AddMAEvent(int frame, engine::MeshAnimationEventType mode, const std::string& method,
                    const std::string& sValue, float fValue);
    bool IsExistEvent(int frame, engine::MeshAnimationEventType mode, const std::string& method,
                      const std::string& sValue, float fValue) const;
    engine::Ref<engine::Object> FindCacheData(int frame, const std::string& method) const;

    void OnAnimationFinished(const std::string& name) override { (void)name; }
    void OnAnimationEvent(const engine::MeshAnimationEvent& event) override;
};
