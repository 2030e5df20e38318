/*
 * Advances two kinds of animation once per frame and loads the controllers that one of them uses.
 * An Animator tracks the current state of an AnimatorController, which Parse fills from JSON; it
 * moves the state's time and transition and computes no pose here. A MeshAnimationPlayer moves a
 * time through its clips and calls receivers for events and finishes on the way. Both join a
 * per-frame list when enabled and leave it when disabled, and that list calls Advance with the
 * frame's delta time. A receiver may start another clip from inside a callback, which the play
 * serial reveals to the running advance.
 */
#include "engine/animation/animation.h"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/bundles/asset_kinds.h"
#include "engine/core/component_cast.h"
#include "engine/core/component_system.h"
#include "engine/core/console.h"
#include "engine/core/guard.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// Animators and players advance after the tweens of the same slot.
constexpr int kAnimationOrder = -100;

ComponentSystem<Animator>& Animators() {
    static ComponentSystem<Animator> list(FrameSlot::PerFrame, kAnimationOrder, "animators",
                                          [](Animator& a) { a.Advance(Time().deltaTime()); });
    return list;
}

ComponentSystem<MeshAnimationPlayer>& MeshPlayers() {
    static ComponentSystem<MeshAnimationPlayer> list(
        FrameSlot::PerFrame, kAnimationOrder, "mesh animations",
        [](MeshAnimationPlayer& p) { p.Advance(Time().deltaTime()); });
    return list;
}

// Reads an optional member of an object; a wrong type is an error naming its place.
template <typename T>
bool Member(const Json& object, const char* key, T& out, const std::string& where, std::string& error) {
    // A missing key succeeds and leaves `out` at its default. A number given for the bool `loop`
    // makes get throw, which ends here as "/states/0/loop: expected a value".
    auto it = object.find(key);
    if (it == object.end()) return true;
    try {
        out = it->get<T>();
        return true;
    } catch (const std::exception&) {
        error = fmt::format("{}/{}: expected {}", where, key,
                            std::is_same_v<T, std::string> ? "text" : "a value");
        return false;
    }
}

}  // namespace

// --- AnimatorController ---

Status AnimatorController::Parse(std::string_view text) {
    const Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return Status::Error("/: not a JSON object");
    std::string error;
    // Everything is read into a scratch controller and moved over only at the end, so failing text
    // leaves this controller as it was.
    AnimatorController parsed;
    std::string name = this->name();
    if (!Member(doc, "name", name, "", error) || !Member(doc, "defaultState", parsed.defaultState, "", error))
        return Status::Error(error);
    // Null means the key is absent, which leaves the list empty. A value that is no list is still
    // returned, with `error` set, so the callers have to test both before they walk it.
    auto listOf = [&](const char* key) -> const Json* {
        auto it = doc.find(key);
        if (it == doc.end()) return nullptr;
        if (!it->is_array()) error = fmt::format("/{}: expected a list", key);
        return &*it;
    };
    if (const Json* states = listOf("states"); states != nullptr && error.empty()) {
        for (std::size_t i = 0; i < states->size() && error.empty(); ++i) {
            const Json& s = (*states)[i];
            const std::string where = fmt::format("/states/{}", i);
            if (!s.is_object()) {
                error = where + ": expected an object";
                break;
            }
            AnimatorControllerState state;
            if (Member(s, "name", state.name, where, error) && Member(s, "clip", state.clip, where, error) &&
                Member(s, "length", state.length, where, error) &&
                Member(s, "loop", state.loop, where, error)) {
                if (state.name.empty()) error = where + "/name: a state needs a name";
                // Written as a negation so that NaN, for which the comparison is false, is refused
                // too.
                if (!(state.length >= 0) || !std::isfinite(state.length))
                    error = where + "/length: must be a finite length of 0 or more";
                parsed.states.push_back(std::move(state));
            }
        }
    }
    if (const Json* clips = listOf("clips"); clips != nullptr && error.empty()) {
        for (std::size_t i = 0; i < clips->size() && error.empty(); ++i) {
            const Json& c = (*clips)[i];
            const std::string where = fmt::format("/clips/{}", i);
            if (!c.is_object()) {
                error = where + ": expected an object";
                break;
            }
            AnimationClipInfo clip;
            if (Member(c, "name", clip.name, where, error) && Member(c, "length", clip.length, where, error))
                parsed.clips.push_back(std::move(clip));
        }
    }
    if (error.empty()) {
        if (auto it = doc.find("triggers"); it != doc.end()) {
            if (!it->is_object()) {
                error = "/triggers: expected an object of trigger -> state";
            } else {
                for (const auto& [trigger, state] : it->items()) {
                    if (!state.is_string()) {
                        error = fmt::format("/triggers/{}: expected a state name", trigger);
                        break;
                    }
                    parsed.triggers[trigger] = state.get<std::string>();
                }
            }
        }
    }
    // Possible only now that the states are read. A trigger's target gets no such check here: an
    // unknown one shows as a warning from Enter when the trigger fires.
    if (error.empty() && !parsed.defaultState.empty() && parsed.FindState(parsed.defaultState) == nullptr)
        error = fmt::format("/defaultState: no state named \"{}\"", parsed.defaultState);
    if (!error.empty()) return Status::Error(error);
    SetName(std::move(name));
    states = std::move(parsed.states);
    defaultState = std::move(parsed.defaultState);
    clips = std::move(parsed.clips);
    triggers = std::move(parsed.triggers);
    return Status::Ok();
}

// The pointer goes into `states`, so a later Parse or change of the list invalidates it. With
// duplicate names the first state wins.
const AnimatorControllerState* AnimatorController::FindState(std::string_view stateName) const {
    for (const auto& s : states)
        if (s.name == stateName) return &s;
    return nullptr;
}

const AnimatorControllerState* AnimatorController::DefaultState() const {
    // A default that names no state gives null; the first state stands in only when no default is
    // named.
    if (!defaultState.empty()) return FindState(defaultState);
    return states.empty() ? nullptr : &states.front();
}

std::optional<float> AnimatorController::ClipLength(std::string_view clip) const {
    for (const auto& c : clips)
        if (c.name == clip) return c.length;
    return std::nullopt;
}

// --- Animator ---

std::int32_t Animator::NameHash(std::string_view name) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    // unsigned char keeps bytes from 0x80 up from being sign-extended into the upper bits of the
    // hash.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<std::int32_t>(h);
}

// Clears state and transition first, so a null controller or one with no default state leaves the
// animator without a state. Triggers already set are kept and are tried against the new controller
// at the next advance.
void Animator::SetController(Ref<AnimatorController> c) {
    controller = c;
    state_ = {};
    transition_ = {};
    if (AnimatorController* ctrl = controller.Get())
        if (const AnimatorControllerState* s = ctrl->DefaultState()) Enter(s->name, 0, "SetController");
}

// Both failures warn and return before state_ is touched, so a bad name leaves the current state
// running. The state's values are copied, so state_ holds no pointer into the controller. The
// transition is left to the callers.
bool Animator::Enter(std::string_view stateName, float normalizedTime, const char* what) {
    AnimatorController* ctrl = controller.Get();
    if (ctrl == nullptr) {
        Console().Warning(fmt::format("Animator.{} \"{}\" on {}: no controller", what, stateName, name()));
        return false;
    }
    const AnimatorControllerState* s = ctrl->FindState(stateName);
    if (s == nullptr) {
        Console().Warning(
            fmt::format("Animator.{} on {}: state \"{}\" could not be found", what, name(), stateName));
        return false;
    }
    state_.name = s->name;
    state_.shortNameHash = NameHash(s->name);
    state_.length = s->length;
    state_.loop = s->loop;
    state_.normalizedTime = normalizedTime;
    return true;
}

void Animator::Play(std::string_view stateName, int layer, std::optional<float> normalizedTime) {
    calls_.push_back({AnimatorCall::Kind::Play, std::string(stateName), normalizedTime.value_or(0)});
    if (layer != 0) {
        Console().Warning(fmt::format("Animator.Play on {}: only layer 0 exists", name()));
        return;
    }
    if (Enter(stateName, normalizedTime.value_or(0), "Play")) transition_ = {};
}

// The new state is current at once, with the transition kept as a mark beside it. Started from 0
// with a normalizedDuration of 0.25 on a 2 s state at speed 1, the transition ends after 0.5 s; a
// duration of 0 starts none.
void Animator::CrossFade(std::string_view stateName, float normalizedDuration, int layer,
                         std::optional<float> normalizedTime) {
    calls_.push_back({AnimatorCall::Kind::CrossFade, std::string(stateName), normalizedDuration});
    if (layer != 0) {
        Console().Warning(fmt::format("Animator.CrossFade on {}: only layer 0 exists", name()));
        return;
    }
    if (Enter(stateName, normalizedTime.value_or(0), "CrossFade"))
        transition_ = {std::string(stateName), normalizedDuration, normalizedDuration > 0};
}

void Animator::SetTrigger(std::string_view trigger) {
    calls_.push_back({AnimatorCall::Kind::SetTrigger, std::string(trigger), 0});
    triggers_[std::string(trigger)] = true;
}

void Animator::ResetTrigger(std::string_view trigger) {
    calls_.push_back({AnimatorCall::Kind::ResetTrigger, std::string(trigger), 0});
    if (auto it = triggers_.find(trigger); it != triggers_.end()) triggers_.erase(it);
}

bool Animator::GetBool(std::string_view n) const {
    auto it = bools_.find(n);
    return it != bools_.end() && it->second;
}

float Animator::GetFloat(std::string_view n) const {
    auto it = floats_.find(n);
    return it != floats_.end() ? it->second : 0.0f;
}

// At most one trigger is used up per advance. One with no entry in the controller is skipped and
// stays set.
void Animator::Advance(float dt) {
    if (AnimatorController* ctrl = controller.Get(); ctrl != nullptr && !triggers_.empty()) {
        for (auto it = triggers_.begin(); it != triggers_.end(); ++it) {
            auto entry = ctrl->triggers.find(it->first);
            if (entry == ctrl->triggers.end()) continue;
            const std::string target = entry->second;
            // The erase invalidates `it`, so the loop has to be left from here by return or break.
            // A trigger whose target state is missing is used up as well, and so warns once and
            // not each frame.
            triggers_.erase(it);
            if (Enter(target, 0, "SetTrigger")) {
                transition_ = {};
                ++poseApplications_;
                return;  // the new state starts from 0 at this advance
            }
            break;
        }
    }
    ++poseApplications_;
    if (!hasState()) return;
    // normalizedTime counts whole cycles and is neither wrapped nor clamped: on a 2 s state at
    // speed 1, 0.5 s adds 0.25, and a value of 2.25 lies a quarter into the third cycle.
    if (state_.length > 0) {
        state_.normalizedTime += dt * speed / state_.length;
    } else {
        state_.normalizedTime = 1;
    }
    if (transition_.inTransition && state_.normalizedTime >= transition_.normalizedDuration)
        transition_.inTransition = false;
}

AnimatorStateInfo Animator::CurrentState(int layer) const {
    if (layer != 0) return {};
    return state_;
}

void Animator::Awake() {
    // A controller set through its registered field has not gone through SetController, so its
    // default state is entered here. A state chosen before Awake is kept.
    if (!hasState() && controller) SetController(controller);
}

void Animator::OnEnable() {
    Animators().Join(*this);
}

void Animator::OnDisable() {
    Animators().Leave(*this);
}

// --- MeshAnimationPlayer ---

const MeshAnimationClip* MeshAnimationPlayer::FindClip(std::string_view clipName) const {
    for (const auto& c : clips)
        if (c.name == clipName) return &c;
    return nullptr;
}

MeshAnimationClip* MeshAnimationPlayer::FindClip(std::string_view clipName) {
    for (auto& c : clips)
        if (c.name == clipName) return &c;
    return nullptr;
}

// Looks the clip up by name on each call, and gives null when the player is gone or has no such
// clip. The pointer goes into the player's clip list, so it must not be held across changes to
// that list.
MeshAnimationClip* MeshAnimationClipRef::Get() const {
    MeshAnimationPlayer* owner = player.Get();
    return owner == nullptr ? nullptr : owner->FindClip(clip);
}

void MeshAnimationPlayer::Play(std::string_view clipName, float normalizedTime) {
    const MeshAnimationClip* clip = FindClip(clipName);
    if (clip == nullptr) {
        Console().Warning(fmt::format("MeshAnimationPlayer.Play on {}: no clip \"{}\"", name(), clipName));
        return;
    }
    current_ = clip->name;
    time_ = normalizedTime < 0 ? 0 : normalizedTime * clip->length;
    playing_ = true;
    // Lets the first advance include an event that lies exactly on the start time.
    startPending_ = true;
    // A new serial tells an Advance that is still sending events that its clip was replaced, even
    // by the same clip.
    ++playSerial_;
}

void MeshAnimationPlayer::CrossFade(std::string_view clipName, float duration) {
    const MeshAnimationClip* clip = FindClip(clipName);
    if (clip == nullptr) {
        Console().Warning(
            fmt::format("MeshAnimationPlayer.CrossFade on {}: no clip \"{}\"", name(), clipName));
        return;
    }
    current_ = clip->name;
    time_ = 0;
    crossFadeDuration_ = duration;
    playing_ = true;
    startPending_ = true;
    ++playSerial_;
}

float MeshAnimationPlayer::normalizedTime() const {
    const MeshAnimationClip* clip = FindClip(current_);
    if (clip == nullptr) return 0;
    // A clip without length reads 0 while playing and 1 once stopped, so a caller waiting for 1
    // still gets there.
    return clip->length > 0 ? time_ / clip->length : (playing_ ? 0.0f : 1.0f);
}

void MeshAnimationPlayer::Advance(float dt) {
    if (!playing_) return;
    const MeshAnimationClip* clip = FindClip(current_);
    if (clip == nullptr) {
        playing_ = false;
        return;
    }
    // Copies: a receiver may change the clips.
    const std::string clipName = clip->name;
    const std::vector<MeshAnimationEvent> events = clip->events;
    const float frameRate = clip->frameRate;
    const float length = clip->length;
    // A looping clip of length 0 is treated as a single play, since the cycle loop below would
    // subtract 0 forever.
    const bool loop = clip->loop && length > 0;
    const std::uint64_t serial = playSerial_;
    float from = time_;
    bool withStart = startPending_;
    startPending_ = false;
    time_ += dt * speed;
    if (!loop) {
        const bool ended = time_ >= length;
        if (ended) time_ = length;
        if (!SendEvents(events, frameRate, from, time_, withStart, serial) || !ended) return;
        // Cleared before SendFinished: a receiver that calls Play from there sets it again, and
        // clearing it afterwards would stop the new clip.
        playing_ = false;
        SendFinished(clipName);
        return;
    }
    // One finish per cycle ended in this advance; each new cycle starts with its start included.
    while (time_ >= length && Unchanged(serial)) {
        // For a 1 s clip at 0.9 s with 0.3 s to add, events in (0.9, 1.0] go out, the finish
        // follows, and the send after the loop covers [0, 0.2].
        if (!SendEvents(events, frameRate, from, length, withStart, serial)) return;
        // Subtracted before the finish is sent, so that a clip started by a receiver keeps its own
        // time_.
        time_ -= length;
        SendFinished(clipName);
        from = 0;
        withStart = true;
    }
    if (Unchanged(serial)) SendEvents(events, frameRate, from, time_, withStart, serial);
}

bool MeshAnimationPlayer::SendEvents(const std::vector<MeshAnimationEvent>& events, float frameRate, float from,
                                     float to, bool withStart, std::uint64_t serial) {
    if (events.empty() || !(frameRate > 0)) return true;
    for (const MeshAnimationEvent& event : events) {
        const float at = static_cast<float>(event.frame) / frameRate;
        // The range is open at `from` and closed at `to`, so an event on the border of two
        // advances is sent once, by the earlier. `withStart` closes it at both ends for a fresh
        // start or cycle. Frame 15 at 30 per second lies at 0.5 s.
        if (!(withStart ? at >= from : at > from) || at > to) continue;
        SceneObject* receiver = eventReceiver ? eventReceiver.Get() : &object();
        if (receiver == nullptr) return Unchanged(serial);
        // A copy, because a receiver may add or remove components while the list is walked.
        const std::vector<Component*> snapshot = receiver->components();
        for (Component* c : snapshot) {
            auto* r = detail::CastComponent<MeshAnimationEventReceiver>(c);
            if (r == nullptr || c->IsDestroyed()) continue;
            Guard([&] { r->OnAnimationEvent(event); }, "OnAnimationEvent");
        }
        // Checked after each event and not after each receiver: the receivers of the event at hand
        // are all served, but the old clip's later events are not sent once the clip is replaced.
        if (!Unchanged(serial)) return false;
    }
    return true;
}

void MeshAnimationPlayer::SendFinished(const std::string& clipName) {
    SceneObject* receiver = eventReceiver ? eventReceiver.Get() : &object();
    if (receiver != nullptr) {
        const std::vector<Component*> snapshot = receiver->components();
        for (Component* c : snapshot) {
            auto* r = detail::CastComponent<MeshAnimationEventReceiver>(c);
            if (r == nullptr || c->IsDestroyed()) continue;
            Guard([&] { r->OnAnimationFinished(clipName); }, "OnAnimationFinished");
        }
    }
    Guard([&] { finished.Invoke(clipName); }, "MeshAnimationPlayer finished");
}

void MeshAnimationPlayer::OnEnable() {
    MeshPlayers().Join(*this);
    // autoPlayed_ limits this to the first enable that has clips: disabling and enabling again
    // resumes the current clip and does not restart it. A clip started earlier is not replaced.
    if (playAutomatically && !autoPlayed_ && !clips.empty()) {
        autoPlayed_ = true;
        if (!playing_) Play(clips.front().name);
    }
}

void MeshAnimationPlayer::OnDisable() {
    MeshPlayers().Leave(*this);
}

// --- Registration ---

void RegisterAnimationTypes(TypeRegistry& types) {
    types.Record<AnimatorControllerState>("engine.AnimatorControllerState")
        .Field("name", &AnimatorControllerState::name)
        .Field("clip", &AnimatorControllerState::clip)
        .Field("length", &AnimatorControllerState::length)
        .Field("loop", &AnimatorControllerState::loop);
    types.Class<AnimatorController>("engine.AnimatorController");
    types.Component<Animator>("engine.Animator")
        .Field("controller", &Animator::controller)
        .Field("speed", &Animator::speed);
    types.Record<MeshAnimationEvent>("engine.MeshAnimationEvent")
        .Field("methodName", &MeshAnimationEvent::methodName)
        .Field("frame", &MeshAnimationEvent::frame)
        .Field("eventType", &MeshAnimationEvent::eventType)
        .Field("stringValue", &MeshAnimationEvent::stringValue)
        .Field("floatValue", &MeshAnimationEvent::floatValue);  // `data` is any object: set in code
    types.Record<MeshAnimationClip>("engine.MeshAnimationClip")
        .Field("name", &MeshAnimationClip::name)
        .Field("length", &MeshAnimationClip::length)
        .Field("loop", &MeshAnimationClip::loop)
        .Field("frameRate", &MeshAnimationClip::frameRate)
        .Field("events", &MeshAnimationClip::events);
    types.Component<MeshAnimationPlayer>("engine.MeshAnimationPlayer")
        .Field("clips", &MeshAnimationPlayer::clips)
        .Field("speed", &MeshAnimationPlayer::speed)
        .Field("updateWhenOffscreen", &MeshAnimationPlayer::updateWhenOffscreen)
        .Field("playAutomatically", &MeshAnimationPlayer::playAutomatically)
        .Field("eventReceiver", &MeshAnimationPlayer::eventReceiver);
    types.Record<MeshAnimationClipRef>("engine.MeshAnimationClipRef")
        .Field("player", &MeshAnimationClipRef::player)
        .Field("clip", &MeshAnimationClipRef::clip);
    AssetKinds::Register(".controller", [](const AssetSource& source) -> LoadedAsset {
        // The source's name serves until the text brings its own. On a parse error the unique_ptr
        // frees the controller and only the message is passed on.
        auto controller = std::make_unique<AnimatorController>(std::string(source.name));
        const std::string_view text(reinterpret_cast<const char*>(source.bytes.data()), source.bytes.size());
        if (Status s = controller->Parse(text); !s) return LoadedAsset::Failure(s.message());
        return LoadedAsset::Owned(std::move(controller));
    });
}

}  // namespace engine
