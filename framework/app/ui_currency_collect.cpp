/*
 * Bursts coins out of a start point and flies them along a curve to collectTarget.
 * BoombToCollectCurrency prepares a common parent and starts one ExporeOutSingle routine per coin;
 * that routine scatters the coin, waits and passes it to FlySingle, whose tween ends in Land. Land
 * counts coins down and runs the completion callback. Disabling the component stops routines and
 * kept tweens and removes the parent.
 */
#include "framework/app/ui_currency_collect.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/console.h"
#include "engine/core/world.h"
#include "engine/scene/instantiate.h"
#include "engine/ui/input.h"

// Gives the name of the first unset reference, or null when all needed ones are set. Run passes
// false because its caller supplies the start position.
const char* UICurrencyCollect::MissingField(bool needStart) const {
    if (!prefab) return "prefab";
    if (needStart && !startTarget) return "startTarget";
    if (!collectTarget) return "collectTarget";
    return nullptr;
}

void UICurrencyCollect::PlayCurrencyFly(std::function<void()> complete) {
    if (const char* missing = MissingField(true)) {
        engine::Console().Error(
            fmt::format("UICurrencyCollect '{}': no {}; no coin flies", object().name(), missing));
        // Runs the callback even though no coin flies, so a caller waiting for the end is not left
        // hanging.
        if (complete) complete();
        return;
    }
    m_completeAction = std::move(complete);
    // Set before the burst starts, because coins already begin inside StartBurst and Land counts
    // this value down.
    m_curLeftCnt = cnt;
    StartBurst(cnt, startTarget->position());
}

void UICurrencyCollect::Run(int count, const engine::Vector3& start, const engine::Vector3& /*end*/) {
    if (const char* missing = MissingField(false)) {
        engine::Console().Error(
            fmt::format("UICurrencyCollect '{}': no {}; no coin flies", object().name(), missing));
        return;
    }
    StartBurst(count, start);
}

void UICurrencyCollect::StartBurst(int count, const engine::Vector3& from) {
    // A burst that starts every coin in its first segment clears `ani` before StartRoutine returns; it
    // must not be set again afterwards, or isPlaying would stay true for ever.
    burstCleared_ = false;
    engine::RoutineHandle handle = StartRoutine(BoombToCollectCurrency(count, from));
    if (!burstCleared_) ani = handle;
}

void UICurrencyCollect::Start() {
    m_startPos = transform().position();
    // Hides the template itself; each copy is activated separately in ExporeOutSingle.
    if (prefab) prefab->object().SetActive(false);
}

void UICurrencyCollect::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::R)) return;
    if (const char* missing = MissingField(true)) {
        engine::Console().Error(
            fmt::format("UICurrencyCollect '{}': no {}; no coin flies", object().name(), missing));
        return;
    }
    StartBurst(cnt, startTarget->position());
}

void UICurrencyCollect::OnDisable() {
    KillTweens();
    // Disabling the component alone does not stop its routines: a burst would go on making coins.
    StopAllRoutines();
    // A stopped routine never reaches its own reset of ani, so it is cleared here.
    ani = {};
    if (engine::Transform* parent = transform().Find(kParentName)) engine::Destroy(parent->object());
    if (parentOfCurrency) engine::Destroy(parentOfCurrency->object());
    parentOfCurrency = nullptr;
}

void UICurrencyCollect::OnDestroy() {
    KillTweens();
}

void UICurrencyCollect::KillTweens() {
    for (engine::tween::Tween& t : tweener) t.Kill(false);
    tweener.clear();
}

void UICurrencyCollect::Keep(engine::tween::Tween tween) {
    // Drops finished tweens before adding the new one, so the list does not grow with every burst.
    std::erase_if(tweener, [](const engine::tween::Tween& t) { return !t.IsActive(); });
    tweener.push_back(std::move(tween));
}

// Takes its parameters by value because a coroutine outlives the call that started it; a reference
// to the caller's position could dangle after the first wait.
engine::Routine UICurrencyCollect::BoombToCollectCurrency(int count, engine::Vector3 from) {
    engine::Transform* parent = parentOfCurrency.Get();
    // A parent marked for destruction can still be found, for example when the component is
    // disabled and a new burst follows at once. Both checks refuse it, so coins are not attached
    // to an object about to vanish.
    if (parent == nullptr || parent->IsPendingDestroy()) parent = transform().Find(kParentName);
    if (parent == nullptr || parent->IsPendingDestroy()) {
        parent = &engine::World::Current().CreateObject(kParentName, &transform()).transform();
        parent->SetLocalScale(engine::Vector3::one);
    }
    parentOfCurrency = parent;
    parent->SetPosition(from);
    const bool expo = currencyExpType == CurrencyExpType::kExpo;
    for (int i = 0; i < count; ++i) {
        // In kExpo mode all coins start in the same frame; otherwise each start waits a frame
        // first, so 10 coins are spread over 10 frames.
        if (!expo) co_await engine::NextFrame{};
        StartRoutine(ExporeOutSingle(i));
    }
    // Marks the end of starting coins, not of their flight: the last ones may still be waiting or
    // flying.
    ani = {};
    burstCleared_ = true;
    if (expo) co_await engine::NextFrame{};
}

engine::Routine UICurrencyCollect::ExporeOutSingle(int index) {
    engine::Transform* parent = parentOfCurrency.Get();
    if (!prefab || parent == nullptr) co_return;
    const engine::Ref<engine::SceneObject> coin = engine::Instantiate(engine::Ref<engine::SceneObject>(prefab->object()), *parent);
    if (!coin) co_return;
    coin->SetActive(true);
    engine::Transform& t = coin->transform();
    t.SetLocalScale(engine::Vector3::one);
    t.SetPosition(parent->position());

    engine::Random& random = engine::World::Current().random();
    const engine::Vector2 u = random.InsideUnitCircle();
    // Scatters the coin within a circle of radius range: a random point (0.5, -0.5) with range 100
    // shifts it by (50, -50).
    const engine::Vector3 p = t.position() + engine::Vector3(u.x * range, u.y * range, 0);
    if (currencyExpType == CurrencyExpType::kExpo)
        engine::tween::Move(t, p, expTime).SetEase(expCurve).SetTarget(coin);
    else
        t.SetPosition(p);

    co_await engine::WaitSeconds{timeToStop};
    // The coin may have been destroyed during the wait.
    if (!coin) co_return;

    engine::Vector3 control;
    if (flyType == EnumFlyType::kCommon) {
        const engine::Transform* centre = parentOfCurrency.Get();
        // Bends the path to the side on which the coin was scattered. With the centre at x 5, a
        // coin at x 3 and randomBezierFac 2, x is drawn from -2 to 0 and y from 0 to 2; a coin
        // level with the centre goes right.
        const bool left = centre != nullptr && centre->position().x > coin->transform().position().x;
        const float x = left ? random.Range(-randomBezierFac, 0.0f) : random.Range(0.0f, randomBezierFac);
        const float y = random.Range(0.0f, randomBezierFac);
        control = engine::Vector3(x, y, 0);
    }
    // Checked again because the target can disappear during the wait. Landing the coin anyway
    // keeps the countdown going, so the completion callback is not lost.
    if (!collectTarget) {
        engine::Console().Error(fmt::format("UICurrencyCollect '{}': no collectTarget; coin {} lands where it is",
                                            object().name(), index));
        Land(coin, 0);
        co_return;
    }
    FlySingle(coin, index, CommonUtility::Bezier2(coin->transform().position(), control, collectTarget->position()));
}

void UICurrencyCollect::FlySingle(engine::Ref<engine::SceneObject> obj, int /*index*/, CommonUtility::Bezier2 bezier) {
    const float flightTime = engine::World::Current().random().Range(minTimeToCollect, maxTimeToCollect);
    Keep(engine::tween::Scale(obj->transform(), endScale, flightTime).SetEase(flyCurve).SetTarget(obj));
    const engine::Ref<UICurrencyCollect> self(this);
    // Drives the curve parameter linearly from 0 to 1 while the scale tween runs for the same
    // time. Only this tween calls Land, so a coin is counted once per flight.
    Keep(engine::tween::Value(0, 1, flightTime,
                              [obj, bezier](float v) {
                                  if (obj) obj->transform().SetPosition(bezier.GetPointAtTime(v));
                              })
             .SetEase(engine::tween::Ease::Linear)
             .SetTarget(obj)
             .OnComplete([self, obj, flightTime] {
                 if (self) self->Land(obj, flightTime);
             }));
}

void UICurrencyCollect::Land(const engine::Ref<engine::SceneObject>& coin, float flightTime) {
    if (coin) {
        coin->SetActive(false);
        // The coin is hidden at once but destroyed later: a flight of 0.5 seconds gives a delay of
        // 5, and a flight time of 0 gives none.
        engine::Destroy(coin, 10 * flightTime);
    }
    // Counted even when the coin is already gone, so a lost coin does not hold up completion.
    --m_curLeftCnt;
    if (m_curLeftCnt <= 0 && m_completeAction) m_completeAction();
}
