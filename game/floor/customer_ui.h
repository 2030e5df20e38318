#pragma once
// CustomerUI: the world-space display over a customer's head: the VIP label, the arrow over a VIP waiting
// to be tapped, and the place where emojis play after paying.
//
//   view.Reset();          // hidden, label and arrow off (also when created, and at every spawn)
//   view.ShowVipFlag(true);
//   view.ShowEmoji();      // shown, label off, one emoji
//
// - An absent label or arrow leaves the display's own object as it was.
// - An emoji is a pooled copy of a random template under emojiPoint. Every particle system still active
//   below emojiPoint is cleared and played again; the emoji goes back to its pool after the longest of
//   their durations (unscaled), then the next one plays. The delayed call holds the emoji and the display
//   weakly: a display destroyed meanwhile ends the chain, one merely hidden (a pooled customer) does not.
// - Without emojiPoint: one console error when created; no emoji ever plays.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/ui/ui.h"

class CustomerUI : public engine::Component {
  public:
    engine::Ref<engine::Canvas> uiCanvas;  // kept for the scene; not read
    engine::Ref<engine::Text> vipFlag;
    engine::Ref<engine::Image> vipArrow;
    engine::Ref<engine::Transform> emojiPoint;
    std::vector<engine::Ref<engine::SceneObject>> emojiPrefabs;

    void Awake() override;

    void Reset();
    void ShowVipFlag(bool show);
    void ShowVipArrow(bool show);
    void ShowEmoji();
    void ShowEmoji(int count);
};
