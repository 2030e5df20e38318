#pragma once
// RenderOrderModify: gives each material of the renderer on its object a render queue of its own when it
// first runs: a fixed queue (Custom), or the next free queue of the 500-wide bucket in which the material's
// authored queue lies (Auto). A registry shared by every component changes each material once; the first
// component to meet a material decides its queue.
//
//   GameObjectExtention::AddMissingComponent<RenderOrderModify>(model).Set(RenderOrderModify::EMode::Auto, true);
//   RenderOrderModify::Clear();   // the bar scene ends: queues start again from 50 in every bucket
//
// Materials are keyed by their instance id, which is never reused, so a destroyed material's entry never
// stands for a new one. A bucket counter past 499 hands out queues of the next bucket (no bound is set).
#include <array>
#include <cstdint>
#include <map>

#include "engine/core/component.h"

namespace engine {
class Material;
}

class RenderOrderModify : public engine::Component {
  public:
    enum class EMode : std::int32_t { Auto = 0, Custom = 1 };

    // The queue given to a material.
    struct ModifyItem {
        std::int32_t modify = 2000;
    };

    // Authored.
    EMode _mode = EMode::Auto;
    std::int32_t _renderOrder = 2000;  // the queue for Custom
    bool _instance = false;

    // Ignored once the materials were processed.
    void Set(EMode mode, bool instance);
    void Set(EMode mode, std::int32_t order, bool instance);
    bool IsModified() const { return isModified_; }

    // Nothing for a missing material or one met before. Custom: max(order, 1). Auto: bucket 0 below -499,
    // else min(queue / 500, 9); the bucket's counter grows by one and the queue is bucket * 500 + counter.
    static void Modify(engine::Material* material, EMode mode, std::int32_t order, bool instance);
    static void Clear();
    static const std::map<int, ModifyItem>& Modifies() { return s_modifies; }
    static const std::array<std::int32_t, 10>& Orders() { return s_orders; }

    // The shared materials of the renderer on the same object, in order; without a renderer nothing is
    // changed, and the component still counts as modified.
    void Start() override;

  private:
    static constexpr std::int32_t kFirstOrder = 50;
    static std::map<int, ModifyItem> s_modifies;
    static std::array<std::int32_t, 10> s_orders;

    bool isModified_ = false;
};
