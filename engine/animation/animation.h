#pragma once
// Animation records: animator controllers (a JSON asset of states, clips and triggers), animators that play
// their states on normalized time, and mesh-animation players with authored clips. No pose is computed:
// the records hold what the game reads (current state, time, transitions, pose applications).
//
//   auto& animator = obj.AddComponent<engine::Animator>();
//   animator.SetController(controller);             // a loaded engine::AnimatorController
//   animator.Play("open");
//   if (animator.CurrentState(0).normalizedTime >= 1) { ... }  // completion watch: reaches 1 once
//   animator.SetTrigger("walk");                     // consumed at the next advance
//
// Animator contracts:
// - Play(name[, layer, t]) switches at once to time t (0 when not given), restarting a current state.
//   CrossFade(name, duration[, layer, t]) switches at once as well; the transition is only recorded. An
//   unknown state, or no controller: console warning, nothing changes.
// - Advance (slot PerFrame, scaled dt, enabled animators on active objects): normalizedTime += dt x speed /
//   length, never wrapped (the loop flag only affects the pose); a length of 0 reads 1 after the first
//   advance. Each advance, Update(0) included, counts a pose application.
// - A trigger with a table entry is consumed at the next advance and switches to its state from time 0.
// - Every Play, CrossFade, SetTrigger and ResetTrigger is logged in calls() for tests.
//
// MeshAnimationPlayer contracts:
// - Play(name, t) with t = -1 starts at 0; CrossFade(name, duration) switches at once.
// - Advance (slot PerFrame, scaled dt): time += dt x speed. A non-looping clip ends at its length (held
//   there, not playing) with finished(name); a looping one sends finished(name) at each cycle end.
// - finished(name) goes to every MeshAnimationEventReceiver on the event receiver object (its own object
//   unless set), then to `finished` handlers.
// - playAutomatically plays the first clip when the player is first enabled.
// - Frame events: a clip's event at `frame` has the time frame / frameRate (none when frameRate <= 0). It
//   is delivered once when that time falls within an advance, (previous time, new time], with the start
//   included on the first advance after Play or CrossFade and at the start of each new cycle of a looping
//   clip, so a looping clip delivers again in each cycle. Events go in list order, through
//   OnAnimationEvent, to every MeshAnimationEventReceiver on the event receiver object, before `finished`.
//   A receiver that plays, stops or changes the clip ends the delivery of that advance.
// - MeshAnimationClipRef names a clip of a player, for authored fields; Get() gives it or none.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/multicast.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/status.h"

namespace engine {

class SceneObject;
class TypeRegistry;

struct AnimatorControllerState {
    std::string name;
    std::string clip;
    float length = 0;  // seconds
    bool loop = false;
};

struct AnimationClipInfo {
    std::string name;
    float length = 0;  // seconds
};

class AnimatorController : public Object {
  public:
    AnimatorController() = default;
    explicit AnimatorController(std::string name) : Object(std::move(name)) {}

    // {"name", "defaultState", "states": [{"name", "clip", "length", "loop"}], "clips": [{"name", "length"}],
    // "triggers": {"trigger": "state"}}. Replaces the whole content; a bad document changes nothing.
    Status Parse(std::string_view json);

    std::vector<AnimatorControllerState> states;
    std::string defaultState;  // the first state when empty
    std::vector<AnimationClipInfo> clips;
    std::map<std::string, std::string, std::less<>> triggers;  // trigger -> state

    const AnimatorControllerState* FindState(std::string_view name) const;
    const AnimatorControllerState* DefaultState() const;
    // The clip's length in seconds; none when there is no such clip.
    std::optional<float> ClipLength(std::string_view clip) const;
};

struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0;
    std::int32_t shortNameHash = 0;
    float length = 0;
    bool loop = false;
    bool IsName(std::string_view other) const { return !name.empty() && name == other; }
};

struct AnimatorTransitionInfo {
    std::string target;
    float normalizedDuration = 0;
    bool inTransition = false;
};

struct AnimatorCall {
    enum class Kind { Play, CrossFade, SetTrigger, ResetTrigger };
    Kind kind = Kind::Play;
    std::string name;
    float value = 0;  // Play: the normalized time given (or 0); CrossFade: the duration
    bool operator==(const AnimatorCall&) const = default;
};

class Animator : public Component {
  public:
    // A stable 32-bit hash of a state name (only equality matters).
    static std::int32_t NameHash(std::string_view name);

    Ref<AnimatorController> controller;
    float speed = 1;

    // Sets the controller and enters its default state at time 0.
    void SetController(Ref<AnimatorController> c);

    void Play(std::string_view state, int layer = 0, std::optional<float> normalizedTime = std::nullopt);
    void CrossFade(std::string_view state, float normalizedDuration, int layer = 0,
                   std::optional<float> normalizedTime = std::nullopt);
    void SetTrigger(std::string_view trigger);
    void ResetTrigger(std::string_view trigger);
    bool IsTriggerSet(std::string_view trigger) const { return triggers_.count(std::string(trigger)) > 0; }
    void SetBool(std::string_view name, bool value) { bools_[std::string(name)] = value; }
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value) { floats_[std::string(name)] = value; }
    float GetFloat(std::string_view name) const;

    // Forces an advance by dt; Update(0) re-applies the pose.
    void Update(float dt) { Advance(dt); }
    void Advance(float dt);

    AnimatorStateInfo CurrentState(int layer = 0) const;
    bool IsInTransition(int layer = 0) const { return layer == 0 && transition_.inTransition; }
    const AnimatorTransitionInfo& transition() const { return transition_; }
    bool hasState() const { return !state_.name.empty(); }

    std::int64_t poseApplications() const { return poseApplications_; }
    const std::vector<AnimatorCall>& calls() const { return calls_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    bool Enter(std::string_view state, float normalizedTime, const char* what);

    AnimatorStateInfo state_;
    AnimatorTransitionInfo transition_;
    std::map<std::string, bool, std::less<>> triggers_;
    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, float, std::less<>> floats_;
    std::vector<AnimatorCall> calls_;
    std::int64_t poseApplications_ = 0;
    std::int64_t advances_ = 0;
};

enum class MeshAnimationEventType { Data = 0, String = 1, Float = 2 };

// A frame event: at `frame` the clip calls `methodName` on its receivers with a string, a float or data.
struct MeshAnimationEvent {
    std::string methodName{};
    int frame = 0;
    MeshAnimationEventType eventType = MeshAnimationEventType::Data;
    std::string stringValue{};
    float floatValue = 0;
    Ref<Object> data{};
};

struct MeshAnimationClip {
    std::string name;
    float length = 0;  // seconds
    bool loop = false;
    float frameRate = 30;
    std::vector<MeshAnimationEvent> events{};
};

// Implemented by a component on a player's event receiver object.
class MeshAnimationEventReceiver {
  public:
    virtual ~MeshAnimationEventReceiver() = default;
    virtual void OnAnimationFinished(const std::string& name) = 0;
    virtual void OnAnimationEvent(const MeshAnimationEvent& event) { (void)event; }
};

class MeshAnimationPlayer : public Component {
  public:
    std::vector<MeshAnimationClip> clips;
    float speed = 1;
    bool updateWhenOffscreen = false;
    bool playAutomatically = true;
    // Where finished(name) goes; the player's own object when null.
    Ref<SceneObject> eventReceiver;
    Multicast<const std::string&> finished;

    // t = -1 starts at 0. Unknown clip: console warning, nothing changes.
    void Play(std::string_view name, float normalizedTime = -1);
    void CrossFade(std::string_view name, float duration);
    void Stop() {
        playing_ = false;
        ++playSerial_;
    }
    void Advance(float dt);

    bool isPlaying() const { return playing_; }
    const std::string& currentClip() const { return current_; }
    float time() const { return time_; }  // seconds into the current cycle
    float normalizedTime() const;
    float lastCrossFadeDuration() const { return crossFadeDuration_; }
    const MeshAnimationClip* FindClip(std::string_view name) const;

    void OnEnable() override;
    void OnDisable() override;

    MeshAnimationClip* FindClip(std::string_view name);

  private:
    void SendFinished(const std::string& name);
    // Delivers the events whose time lies in (from, to], or [from, to] when `withStart`; false once a
    // receiver has played, stopped or changed the clip.
    bool SendEvents(const std::vector<MeshAnimationEvent>& events, float frameRate, float from, float to,
                    bool withStart, std::uint64_t serial);
    bool Unchanged(std::uint64_t serial) const { return playing_ && serial == playSerial_; }

    std::string current_;
    float time_ = 0;
    float crossFadeDuration_ = 0;
    bool playing_ = false;
    bool autoPlayed_ = false;
    bool startPending_ = false;    // the next advance includes the start time
    std::uint64_t playSerial_ = 0;  // rises at each Play, CrossFade and Stop
};

// "A mesh animation" in authored fields: the clip named `clip` of `player`.
struct MeshAnimationClipRef {
    Ref<MeshAnimationPlayer> player;
    std::string clip;
    // The clip, or none without a player or such a clip.
    MeshAnimationClip* Get() const;
};

// Registers the animation components and the controller with the type registry and its ".controller"
// asset kind.
void RegisterAnimationTypes(TypeRegistry& types);

}  // namespace engine
