/*
 * Keeps three tween lists in one class-wide TweenState and steps each from the matching component
 * event. The factory functions build and configure a case and then start it; AddTween gives a case
 * its slot. Step walks the slots, then drains killingTweens through RemoveActiveTween, which
 * leaves gaps that Reorganize closes before the next pass or the next add. While a list has no
 * gaps, its live tweens fill slots 0 to tweensCount-1, and each tween's activeId is its slot
 * index.
 */
#include "framework/tween/custom_tween.h"

#include <array>
#include <string>

#include <fmt/core.h>

#include "engine/core/console.h"
#include "engine/core/guard.h"
#include "engine/core/time.h"
#include "framework/tween/tween_testing.h"

namespace Lum {

namespace {

constexpr std::int32_t kGrowthStep = 50;
// Both tables are indexed by the numeric value of TweenType, as TweenState::lists is, so their
// entries must keep the same order.
constexpr const char* kListWords[] = {"update", "fixed", "late"};
constexpr const char* kStepWhere[] = {"CustomTween update step", "CustomTween fixed step",
                                      "CustomTween late step"};

struct TweenState {
    std::array<TweenList, 3> lists;
    bool initialised = false;
    std::shared_ptr<TweenCaseCollection> activeTweenCaseCollection;
    bool isActiveTweenCaseCollectionEnabled = false;
    engine::Ref<CustomTween> component;  // the live component, without creating one
    int stepping = 0;                    // steps running (a callback may forget the lists mid-pass)
    // Owns tweens dropped by Forget while a pass still holds a raw pointer to one of them; emptied
    // when no step is running.
    std::vector<std::shared_ptr<TweenCase>> forgottenDuringStep;
};

// Built on first use, so even a call made during static initialisation finds it ready.
TweenState& State() {
    static TweenState state;
    return state;
}

// The type's number is the array index; a value cast from outside 0 to 2 gives null, which callers
// taking a type from outside must test.
TweenList* FindList(TweenType type) {
    const auto index = static_cast<std::int32_t>(type);
    if (index < 0 || index > 2) return nullptr;
    return &State().lists[static_cast<std::size_t>(index)];
}

// Closes the gaps left by removals in one forward sweep that keeps the tweens' order. With slots 0
// to 4 and 1 and 3 emptied, it starts at 1: slot 2 moves to 1, slot 3 raises shift to 2, slot 4
// moves to 2, and maxActiveLookupID ends at 2.
void Reorganize(TweenList& list) {
    if (list.tweensCount <= 0) {
        list.reorganizeFromID = -1;
        list.maxActiveLookupID = -1;
    } else if (list.maxActiveLookupID == list.reorganizeFromID) {
        // The lowest gap is also the top slot, so nothing stands above it and no tween has to
        // move.
        --list.maxActiveLookupID;
        list.reorganizeFromID = -1;
    } else {
        const std::int32_t top = list.maxActiveLookupID;
        // Preset for the case that every slot above the gap is empty too: with 3 and 4 removed
        // from 0 to 4 the loop moves nothing and 2 is the right top.
        list.maxActiveLookupID = list.reorganizeFromID - 1;
        std::int32_t shift = 1;
        for (std::int32_t i = list.reorganizeFromID + 1; i <= top; ++i) {
            auto& slot = list.tweens[static_cast<std::size_t>(i)];
            if (!slot) {
                ++shift;
                continue;
            }
            const std::int32_t to = i - shift;
            // The index must follow the move, because RemoveActiveTween finds the slot through
            // activeId.
            slot->activeId = to;
            list.maxActiveLookupID = to;
            list.tweens[static_cast<std::size_t>(to)] = std::move(slot);
            slot.reset();
        }
        list.reorganizeFromID = -1;
    }
    list.requiresActiveReorganization = false;
}

// Forgets every tween of a list; each is left inactive, out of the list and marked killed.
void Forget(TweenList& list) {
    TweenState& state = State();
    for (auto& slot : list.tweens) {
        if (!slot) continue;
        slot->isActive = false;
        slot->activeId = -1;
        slot->isKilling = true;
        // Step still uses its raw pointer after a callback returns, so the case has to outlive the
        // slot until the pass is over.
        if (state.stepping > 0) state.forgottenDuringStep.push_back(std::move(slot));
        slot.reset();
    }
    list.killingTweens.clear();
    list.tweensCount = 0;
    list.hasActiveTweens = false;
    list.requiresActiveReorganization = false;
    list.reorganizeFromID = -1;
    list.maxActiveLookupID = -1;
}

// The highest index that may hold a tween: live tweens can stand above count-1 until compaction.
std::int32_t LookupEnd(const TweenList& list) {
    // With slot 0 of five emptied, tweensCount is 4 but a tween still stands in slot 4;
    // maxActiveLookupID + 1 gives 5, so it is visited too.
    std::int32_t end = std::max(list.tweensCount, list.maxActiveLookupID + 1);
    return std::min(end, static_cast<std::int32_t>(list.tweens.size()));
}

// The end is computed again for each index because fn may change the list; empty slots are skipped
// and an unknown type visits nothing.
template <typename Fn>
void ForEachTween(TweenType type, Fn&& fn) {
    TweenList* list = FindList(type);
    if (!list) return;
    for (std::int32_t i = 0; i < LookupEnd(*list); ++i)
        if (TweenCase* tween = list->tweens[static_cast<std::size_t>(i)].get()) fn(*tween);
}

// Runs one pass over a list. The type must be one of the three real lists, since the result of
// FindList is not tested here.
void Step(TweenType type, float time, float unscaledTime) {
    TweenState& state = State();
    TweenList& list = *FindList(type);
    // Counted even when the list is empty; LoopTween compares this number to tell whether a run
    // ended in the pass it started in.
    ++list.framesCount;
    if (list.hasActiveTweens) {
        // The loop below stops at tweensCount, so a tween standing above a gap would miss this
        // pass without compaction.
        if (list.requiresActiveReorganization) Reorganize(list);
        const TweenStepClock clock{type, time, unscaledTime, engine::Time().timeScale() == 0.0f};
        ++state.stepping;
        for (std::int32_t i = 0; i < list.tweensCount; ++i) {
            // Fetched by index each time: a callback that starts a tween may grow the vector and
            // move its storage, while the case itself stays put.
            TweenCase* tween = list.tweens[static_cast<std::size_t>(i)].get();
            if (!tween) continue;
            const bool ok = engine::Guard(
                [&] {
                    // The cast is unchecked, so a case may report Float only if it really is a
                    // TweenCaseFloat.
                    if (tween->stepKind() == TweenCase::StepKind::Float)
                        TweenCase::StepCase(static_cast<TweenCaseFloat&>(*tween), clock);  // inlined here
                    else
                        tween->Step(clock);
                },
                kStepWhere[static_cast<std::size_t>(type)]);
            if (!ok) tween->Kill();
        }
        --state.stepping;
    }
    // Last first; a kill of a tween that never stood in this list is dropped here.
    for (std::size_t i = list.killingTweens.size(); i-- > 0;)
        CustomTween::RemoveActiveTween(*list.killingTweens[i]);
    list.killingTweens.clear();
    if (state.stepping == 0) state.forgottenDuringStep.clear();
}

// Only configures the case, despite its name; the caller still has to call StartTween.
void StartProperty(TweenCase& tween, float time, float delay, bool unscaled, TweenType type) {
    tween.SetTime(time).SetDelay(delay).SetUnscaledMode(unscaled).SetType(type);
}

}  // namespace

// An unknown type gets a shared empty list, so the frame counters read 0 and the returned
// reference stays valid.
const TweenList& CustomTween::List(TweenType tweenType) {
    static const TweenList none;
    const TweenList* list = FindList(tweenType);
    return list ? *list : none;
}

void CustomTween::Init(int tweensUpdateCount, int tweensFixedUpdateCount, int tweensLateUpdateCount,
                       bool systemLogs) {
    TweenState& state = State();
    if (state.initialised) DestroyObject();
    const int capacities[] = {tweensUpdateCount, tweensFixedUpdateCount, tweensLateUpdateCount};
    for (std::size_t i = 0; i < 3; ++i) {
        // A negative count becomes 0; such a list gets its first 50 slots when the first tween is
        // added.
        const auto capacity = static_cast<std::size_t>(std::max(0, capacities[i]));
        TweenList& list = state.lists[i];
        list.tweens.assign(capacity, nullptr);
        list.killingTweens.reserve(capacity);
    }
    state.initialised = true;
    if (CustomTween* component = Instance()) component->systemLogs = systemLogs;
}

bool CustomTween::IsInitialised() {
    return State().initialised;
}

// StopCustomCoroutine and DestroyObject reach the component through this reference, so that
// stopping something never creates a component.
void CustomTween::Init() {
    State().component = engine::Ref<CustomTween>(this);
}

void CustomTween::AddTween(const std::shared_ptr<TweenCase>& tween, TweenType tweenType) {
    if (!tween) return;
    TweenState& state = State();
    TweenList* found = FindList(tweenType);
    if (!state.initialised) {
        engine::Console().Error(
            "[CustomTween]: Init must run before a tween is started; the tween was not started.");
        return;
    }
    if (!found) {
        engine::Console().Error(
            fmt::format("[CustomTween]: unknown tween list {}; the tween was not started.",
                        static_cast<std::int32_t>(tweenType)));
        return;
    }
    // A case has a single activeId, so standing in two slots would leave one of them impossible to
    // find and empty.
    if (tween->activeId >= 0 || tween->isKilling) {
        engine::Console().Warning(
            "[CustomTween]: a tween case is started once; this one was started or killed already.");
        return;
    }
    TweenList& list = *found;
    if (list.tweensCount >= static_cast<std::int32_t>(list.tweens.size())) {
        // Tests live tweens, not gaps: a list of 50 grows to 100 only when all 50 slots are taken.
        list.tweens.resize(list.tweens.size() + kGrowthStep);
        engine::Console().Warning(
            fmt::format("[CustomTween]: The amount of the tweens ({}) was adjusted. Current size - {}. "
                        "Change the default "
                        "amount to prevent performance leak!",
                        kListWords[static_cast<std::size_t>(tweenType)], list.tweens.size()));
    }
    // Must precede the write below. With capacity 3 and slot 0 emptied, tweensCount is 2 while
    // slot 2 is still occupied; compaction moves the survivors to 0 and 1 and frees slot 2.
    if (list.requiresActiveReorganization) Reorganize(list);
    // MarkForKilling and RemoveActiveTween pick the list by this field, so it has to name the list
    // the tween stands in.
    tween->tweenType = tweenType;
    tween->isActive = true;
    tween->activeId = list.tweensCount;
    list.maxActiveLookupID = list.tweensCount;
    list.tweens[static_cast<std::size_t>(list.tweensCount)] = tween;
    list.hasActiveTweens = true;
    ++list.tweensCount;
    if (state.isActiveTweenCaseCollectionEnabled && state.activeTweenCaseCollection)
        state.activeTweenCaseCollection->AddTween(tween);
}

void CustomTween::Pause(TweenType tweenType) {
    ForEachTween(tweenType, [](TweenCase& tween) { tween.Pause(); });
}

void CustomTween::Resume(TweenType tweenType) {
    ForEachTween(tweenType, [](TweenCase& tween) { tween.Resume(); });
}

void CustomTween::Remove(TweenType tweenType) {
    ForEachTween(tweenType, [](TweenCase& tween) { tween.Kill(); });
}

void CustomTween::PauseAll() {
    Pause(TweenType::Update);
    Pause(TweenType::FixedUpdate);
    Pause(TweenType::LateUpdate);
}

void CustomTween::ResumeAll() {
    Resume(TweenType::Update);
    Resume(TweenType::FixedUpdate);
    Resume(TweenType::LateUpdate);
}

void CustomTween::RemoveAll() {
    Remove(TweenType::Update);
    Remove(TweenType::FixedUpdate);
    Remove(TweenType::LateUpdate);
}

void CustomTween::MarkForKilling(const std::shared_ptr<TweenCase>& tween) {
    if (!tween) return;
    if (TweenList* list = FindList(tween->tweenType)) list->killingTweens.push_back(tween);
}

// Acts only if the slot at activeId holds this very case, then empties it without moving other
// tweens, so their indices stay valid while Step drains its queue.
void CustomTween::RemoveActiveTween(TweenCase& tween) {
    TweenList* found = FindList(tween.tweenType);
    if (!found) return;
    TweenList& list = *found;
    const std::int32_t id = tween.activeId;
    if (id < 0 || id >= static_cast<std::int32_t>(list.tweens.size()) ||
        list.tweens[static_cast<std::size_t>(id)].get() != &tween)
        return;
    tween.activeId = -1;
    list.requiresActiveReorganization = true;
    // Keeps the lowest gap, where compaction must start: removing 4, then 2, then 3 leaves 2.
    if (list.reorganizeFromID == -1 || list.reorganizeFromID > id) list.reorganizeFromID = id;
    // The caller holds the case, so emptying the slot does not end it here.
    list.tweens[static_cast<std::size_t>(id)].reset();
    --list.tweensCount;
    // At zero Step skips its compaction; the request stays set and AddTween carries it out before
    // placing the next tween.
    list.hasActiveTweens = list.tweensCount > 0;
}

// Collections do not nest: a second call replaces the current one, and later tweens go only to the
// new one. The caller shares ownership.
std::shared_ptr<TweenCaseCollection> CustomTween::BeginTweenCaseCollection() {
    TweenState& state = State();
    state.activeTweenCaseCollection = std::make_shared<TweenCaseCollection>();
    state.isActiveTweenCaseCollectionEnabled = true;
    return state.activeTweenCaseCollection;
}

// Drops only the class's own reference; a collection the caller kept lives on with its tweens.
void CustomTween::EndTweenCaseCollection() {
    TweenState& state = State();
    state.isActiveTweenCaseCollectionEnabled = false;
    state.activeTweenCaseCollection.reset();
}

std::shared_ptr<TweenCase> CustomTween::DelayedCall(float delay, TweenCallback callback, bool unscaledTime,
                                                    TweenType tweenType) {
    if (delay <= 0.0f) {
        if (callback) callback();
        return nullptr;
    }
    auto tween = std::make_shared<TweenCaseDefault>();
    // The wait is the tween's duration, not its delay, because delays are honoured on the update
    // list alone.
    tween->SetTime(delay).SetUnscaledMode(unscaledTime).OnComplete(std::move(callback)).SetType(tweenType);
    return tween->StartTween();
}

std::shared_ptr<TweenCase> CustomTween::DoFloat(float startValue, float resultValue, float time,
                                                TweenFloatCallback callback, float delay, bool unscaledTime,
                                                TweenType tweenType) {
    auto tween = std::make_shared<TweenCaseFloat>(startValue, resultValue, std::move(callback));
    StartProperty(*tween, time, delay, unscaledTime, tweenType);
    return tween->StartTween();
}

std::shared_ptr<TweenCase> CustomTween::DoColor(const engine::Color& startValue,
                                                const engine::Color& resultValue, float time,
                                                TweenColorCallback callback, bool unscaledTime,
                                                TweenType tweenType) {
    auto tween = std::make_shared<TweenCaseColor>(startValue, resultValue, std::move(callback));
    tween->SetTime(time).SetUnscaledMode(unscaledTime).SetType(tweenType);
    return tween->StartTween();
}

std::shared_ptr<TweenCase> CustomTween::DoWaitForCondition(TweenConditionCallback callback, bool unscaledTime,
                                                           TweenType tweenType) {
    auto tween = std::make_shared<TweenCaseCondition>(std::move(callback));
    // A condition has no length of its own, hence the endless duration.
    tween->SetTime(kEndlessTweenDuration).SetUnscaledMode(unscaledTime).SetType(tweenType);
    return tween->StartTween();
}

std::shared_ptr<TweenCase> CustomTween::NextFrame(TweenCallback callback, int framesOffset, bool unscaledTime,
                                                  TweenType updateMethod) {
    std::shared_ptr<TweenCaseNextFrame> tween;
    switch (updateMethod) {
        case TweenType::Update:
            tween = std::make_shared<TweenCaseUpdateNextFrame>(std::move(callback), framesOffset);
            break;
        case TweenType::FixedUpdate:
            tween = std::make_shared<TweenCaseFixedUpdateNextFrame>(std::move(callback), framesOffset);
            break;
        case TweenType::LateUpdate:
            tween = std::make_shared<TweenCaseLateUpdateNextFrame>(std::move(callback), framesOffset);
            break;
        default:
            // For an unknown list the callback is discarded without being called.
            return nullptr;
    }
    tween->SetTime(kEndlessTweenDuration).SetUnscaledMode(unscaledTime).SetType(updateMethod);
    return tween->StartTween();
}

// Without a component the routine is not started and an empty handle comes back.
engine::RoutineHandle CustomTween::InvokeCoroutine(engine::Routine routine) {
    CustomTween* component = Instance();
    if (!component) return {};
    return component->StartRoutine(std::move(routine));
}

void CustomTween::StopCustomCoroutine(const engine::RoutineHandle& handle) {
    if (CustomTween* component = State().component.Get()) component->StopRoutine(handle);
}

// Leaves the component, the slot capacity and the initialised flag in place, so new tweens can be
// started afterwards without another Init.
void CustomTween::DestroyObject() {
    TweenState& state = State();
    if (CustomTween* component = state.component.Get()) component->StopAllRoutines();
    for (TweenList& list : state.lists) Forget(list);
}

void CustomTween::FixedUpdate() {
    Step(TweenType::FixedUpdate, engine::Time().fixedDeltaTime(), engine::Time().fixedUnscaledDeltaTime());
}

void CustomTween::Update() {
    Step(TweenType::Update, engine::Time().deltaTime(), engine::Time().unscaledDeltaTime());
}

void CustomTween::LateUpdate() {
    Step(TweenType::LateUpdate, engine::Time().deltaTime(), engine::Time().unscaledDeltaTime());
}

}  // namespace Lum

namespace Lum {

// Call it outside a step: replacing the state also zeroes stepping and releases the tweens a
// running pass may still point to.
void TweenTesting::ResetAll() {
    TweenState& state = State();
    // Marks the tweens first, since replacing the state would only drop pointers and leave cases
    // held elsewhere looking active.
    for (TweenList& list : state.lists) Forget(list);
    state = TweenState{};
    CustomEase::ResetCustomEasing();
    CoreTesting::ResetSingletonComponent<CustomTween>();
}

}  // namespace Lum
