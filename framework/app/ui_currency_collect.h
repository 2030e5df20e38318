#pragma once
// UICurrencyCollect: the coin burst that flies coins into the wallet. `cnt` copies of the `prefab` child
// appear at the start point, spread inside a circle of `range`, rest `timeToStop` seconds, then each flies
// along a quadratic Bezier curve to `collectTarget` over its own time T (uniform in [minTimeToCollect,
// maxTimeToCollect]) while scaling to `endScale`; the last landing runs the completion. Random draws come
// from the World's Random: the spread, then per coin the control point's x, its y, and T.
//
//   collect.cnt = 20;
//   collect.PlayCurrencyFly([&] { wallet.Add(reward); });
//
// A landed coin is deactivated at once and destroyed 10 x T later. Disabling the component (or its object)
// kills the tweens without completing them, stops its routines and destroys "ParentOfCurrency" with every
// coin: that burst's completion never runs. Without a usable prefab, startTarget or collectTarget,
// PlayCurrencyFly writes one console error and runs the completion at once, so the caller's money is not lost.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/animation/tween.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/math/curve.h"
#include "engine/math/vector3.h"
#include "framework/core/bezier2.h"

enum class CurrencyExpType { kStep = 0, kExpo = 1 };
enum class EnumFlyType { kCommon = 1, kLine = 2 };

class UICurrencyCollect : public engine::Component {
  public:
    static constexpr const char* kParentName = "ParentOfCurrency";

    int maxIcon = 100;      // not read
    int minIcon = 10;       // not read
    int maxCurrency = 100;  // not read
    float range = 0;
    float timeToStop = 0;
    float minTimeToCollect = 0;
    float maxTimeToCollect = 0;
    float randomBezierFac = 5;
    engine::Ref<engine::Transform> prefab;
    engine::Curve flyCurve = engine::Curve::EaseInOut(0, 0, 1, 1);
    std::vector<engine::tween::Tween> tweener;
    CurrencyExpType currencyExpType = CurrencyExpType::kStep;
    engine::Curve expCurve = engine::Curve::EaseInOut(0, 0, 1, 1);
    engine::Curve sizeCurve = engine::Curve::EaseInOut(0, 0, 1, 1);  // not read
    float expTime = 0.5f;
    engine::RoutineHandle ani;
    engine::Ref<engine::Transform> parentOfCurrency;
    engine::Vector3 m_startPos;
    std::function<void()> m_completeAction;
    EnumFlyType flyType = EnumFlyType::kCommon;
    float endScale = 1;
    int cnt = 0;
    int m_curLeftCnt = 0;
    engine::Ref<engine::Transform> startTarget;
    engine::Ref<engine::Transform> collectTarget;

    void PlayCurrencyFly(std::function<void()> complete);
    // A burst of `count` coins from `start` that leaves the count and the completion alone; `end` is not
    // used (coins fly to collectTarget).
    void Run(int count, const engine::Vector3& start, const engine::Vector3& end);

    const engine::Vector3& startPos() const { return m_startPos; }
    void SetStartPos(const engine::Vector3& p) { m_startPos = p; }
    bool isPlaying() const { return static_cast<bool>(ani); }

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    // The name of the first missing field of those a burst needs, or null.
    const char* MissingField(bool needStart) const;
    void StartBurst(int count, const engine::Vector3& from);
    engine::Routine BoombToCollectCurrency(int count, engine::Vector3 from);
    engine::Routine ExporeOutSingle(int index);
    void FlySingle(engine::Ref<engine::SceneObject> obj, int index, CommonUtility::Bezier2 bezier);
    void Land(const engine::Ref<engine::SceneObject>& coin, float flightTime);
    void Keep(engine::tween::Tween tween);
    void KillTweens();

    bool burstCleared_ = false;
};
