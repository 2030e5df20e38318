/*
 * Implements the life of a tween case outside its per-step template: configuring it, starting it,
 * marking it complete, killing it and running its callbacks. Starting and killing go through
 * CustomTween, which also supplies the frame counters for the frame waits. A collection follows
 * its members through a completion callback it adds to each of them and fires its own callbacks
 * when the count of completions reaches the count of members.
 */
#include "framework/tween/tween_case.h"

#include "framework/tween/custom_tween.h"
#include "framework/tween/tween_case_collection.h"

namespace Lum {

namespace {

// Table entries live for the whole run: held without a control block, so setting an ease allocates nothing.
std::shared_ptr<const CustomEase::IEasingFunction> Shared(const CustomEase::IEasingFunction& ease) {
    // The aliasing constructor with an empty owner: the pointer is non-null, so null tests pass,
    // but it keeps nothing alive and must only point at entries that outlast the case.
    return std::shared_ptr<const CustomEase::IEasingFunction>(std::shared_ptr<void>(), &ease);
}

}  // namespace

// No clamping, so an easing that overshoots carries through: from 0 to 1 at t = 1.1 a channel gets
// 1.1.
engine::Color LerpUnclamped(const engine::Color& a, const engine::Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Starts out linear, so Interpolate has a function to call even if no easing is set.
TweenCase::TweenCase(StepKind kind)
    : easeFunction(Shared(CustomEase::GetFunction(CustomEase::Type::Linear))), stepKind_(kind) {}

std::shared_ptr<TweenCase> TweenCase::StartTween() {
    // Needs a case already owned by a std::shared_ptr; otherwise shared_from_this throws
    // std::bad_weak_ptr.
    std::shared_ptr<TweenCase> self = shared_from_this();
    CustomTween::AddTween(self, tweenType);
    return self;
}

TweenCase& TweenCase::SetTime(float seconds) {
    duration = seconds;
    return *this;
}

TweenCase& TweenCase::SetDelay(float seconds) {
    delay = seconds;
    currentDelay = 0.0f;
    return *this;
}

TweenCase& TweenCase::SetType(TweenType type) {
    tweenType = type;
    return *this;
}

TweenCase& TweenCase::SetUnscaledMode(bool unscaled) {
    isUnscaled = unscaled;
    return *this;
}

TweenCase& TweenCase::SetEasing(CustomEase::Type ease) {
    easeFunction = Shared(CustomEase::GetFunction(ease));
    return *this;
}

TweenCase& TweenCase::SetCurveEasing(engine::Curve curve) {
    easeFunction = std::make_shared<AnimationCurveEasingFunction>(std::move(curve));
    return *this;
}

TweenCase& TweenCase::SetCustomEasing(std::shared_ptr<const CustomEase::IEasingFunction> ease) {
    // A null easing keeps the current one, since Interpolate dereferences the pointer without a
    // test.
    if (ease) easeFunction = std::move(ease);
    return *this;
}

TweenCase& TweenCase::OnComplete(TweenCallback callback) {
    if (callback) onCompleteCallback.push_back(std::move(callback));
    return *this;
}

TweenCase& TweenCase::Pause() {
    isPaused = true;
    return *this;
}

TweenCase& TweenCase::Resume() {
    isPaused = false;
    return *this;
}

TweenCase& TweenCase::Complete() {
    isPaused = false;
    state = 1.0f;
    isCompleted = true;
    return *this;
}

void TweenCase::Kill() {
    // StepCase kills a case after its callbacks, and a callback may have killed it already; the
    // flag keeps the second call from queuing it again.
    if (isKilling) return;
    isActive = false;
    CustomTween::MarkForKilling(shared_from_this());
    isKilling = true;
}

void TweenCase::InvokeCompleteCallbacks() {
    if (onCompleteCallback.empty()) return;
    // A callback may add callbacks to this case: run the ones present, then keep all.
    std::vector<TweenCallback> snapshot = std::move(onCompleteCallback);
    onCompleteCallback.clear();
    for (auto& callback : snapshot) callback();
    // Example: with A and B present, A adds C. This pass runs A and B, and the list ends as A, B,
    // C.
    snapshot.insert(snapshot.end(), std::make_move_iterator(onCompleteCallback.begin()),
                    std::make_move_iterator(onCompleteCallback.end()));
    onCompleteCallback = std::move(snapshot);
}

std::shared_ptr<TweenCase> TweenCaseNextFrame::StartTween() {
    // Fixed before the case enters its list: at frame 100 with an offset of 1, the wait ends at
    // the first step that sees frame 101 or later. The duration must outlast the wait, because
    // NextState completes a case with a zero duration in its first step.
    resultFrame = FramesCount() + framesOffset;
    return TweenCase::StartTween();
}

bool TweenCaseNextFrame::CheckFrameState() {
    return resultFrame <= FramesCount();
}

std::int32_t TweenCaseUpdateNextFrame::FramesCount() const {
    return CustomTween::UpdateFramesCount();
}
std::int32_t TweenCaseFixedUpdateNextFrame::FramesCount() const {
    return CustomTween::FixedUpdateFramesCount();
}
std::int32_t TweenCaseLateUpdateNextFrame::FramesCount() const {
    return CustomTween::LateUpdateFramesCount();
}

void TweenCaseCollection::AddTween(const std::shared_ptr<TweenCase>& tweenCase) {
    if (!tweenCase) return;
    // Weak, because the collection owns the case and the case owns this callback; a strong pointer
    // would form a cycle.
    std::weak_ptr<TweenCaseCollection> self = weak_from_this();
    tweenCase->OnComplete([self] {
        if (auto collection = self.lock()) collection->OnTweenCaseComplete();
    });
    tweenCases.push_back(tweenCase);
    ++tweensCount;
}

void TweenCaseCollection::OnTweenCaseComplete() {
    ++completedTweensCount;
    // With three members, the first two completions return here and the third goes on.
    if (completedTweensCount != tweensCount) return;
    std::vector<TweenCallback> snapshot = onCompleteCallback;
    for (auto& callback : snapshot) callback();
}

// Reads the members' flags, not the counters, so it can be true right after Complete(), before any
// completion callback has run.
bool TweenCaseCollection::IsComplete() const {
    for (const auto& tweenCase : tweenCases)
        if (!tweenCase->isCompleted) return false;
    return true;
}

void TweenCaseCollection::Complete() {
    for (const auto& tweenCase : tweenCases) tweenCase->Complete();
}

void TweenCaseCollection::Kill() {
    for (const auto& tweenCase : tweenCases) tweenCase->Kill();
}

TweenCaseCollection& TweenCaseCollection::OnComplete(TweenCallback callback) {
    if (callback) onCompleteCallback.push_back(std::move(callback));
    return *this;
}

}  // namespace Lum
