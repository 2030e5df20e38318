#pragma once
// ProductMachine: a production point's making machine. It runs a drink through the before decorations, the
// cup's shake for the drink's making time, the cup opening, the first layer poured from the cup, every
// further layer poured from the bottle, and the after decorations, reporting an estimated progress each
// frame. Its object is shown only while it makes a drink.
//
//   machine.Product(&drink, nullptr, [&](float t) { bar.fill = t; }, [&] { drink.SetProductState(true); });
//
// Contracts:
// - Run while producing, or with no drink, does nothing and runs none of its actions.
// - Progress: onUpdate(0) right after onStart; each frame clamp(elapsed / max(expected, 0.01), 0, 1); and
//   onUpdate(1) right before onEnd.
// - A step whose state the cup or bottle animator cannot play (no animator, no controller, no such state)
//   writes one console error naming the object and the state and completes at once, so the chain ends.
// - KillTweens (also on destruction) kills the shake and pour timers without completing: the chain stops
//   with no onEnd.
#include <functional>
#include <string>

#include "engine/animation/animation.h"
#include "engine/animation/tween.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/math/color.h"
#include "engine/render/liquid.h"
#include "framework/tween/ani_wrapper.h"

class ProductItem;

class ProductMachine : public engine::Component {
  public:
    using Callback = std::function<void()>;
    using Progress = std::function<void(float)>;
    static constexpr const char* ANI_CUP_SHAKE = "shake";
    static constexpr const char* ANI_CUP_POUR = "open";
    static constexpr const char* ANI_BOTTLE_POUR = "pour";

    engine::Ref<engine::Animator> _cupAnimator;
    engine::Ref<engine::SceneObject> _fxCupPour;
    engine::Ref<engine::Animator> _bottleAnimator;
    engine::Ref<engine::Liquid> _bottleLiquid;
    engine::Ref<engine::SceneObject> _fxBottlePour;
    float _pourSpeed = 1;
    float _cupPourLength = 0.25f;
    float _bottlePourLength = 0.25f;

    bool IsProducting = false;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void Product(ProductItem* item, Callback onStart, Progress onUpdate, Callback onEnd);
    void Run(Callback onStart, Progress onUpdate, Callback onEnd);
    void Simulate() { Run(nullptr, nullptr, nullptr); }
    float GetTotalDuration() const;
    float GetPourDuration(float amount) const;
    void PourBottle(int index, engine::SceneObject* fx, Callback callback);
    void PourLiquid(engine::Liquid* liquid, int index, engine::SceneObject* fx, Callback callback);
    void SetLiquidRatio(engine::Liquid* liquid, float t);
    void SetLiquidColor(engine::Liquid* liquid, const engine::Color& c);
    void KillTweens();

    ProductItem* productItem() const;
    float curProductTime() const { return _curProductTime; }

  private:
    // Plays `state` through `wrapper`, or, when the animator cannot, reports it and calls `then` at once.
    void PlayStep(engine::Animator* animator, AniWrapper* wrapper, const char* state, Callback then);
    int DrinkLayerCount() const;

    engine::Ref<ProductItem> _productItem;
    engine::Ref<AniWrapper> _cupWrapper;
    engine::Ref<AniWrapper> _bottleWrapper;
    float _liquidAmount = 1;
    engine::tween::Tween _shakeTween;
    engine::tween::Tween _pourTween;
    float _curProductTime = 0;
    float _sumProductDuration = 1;
    Progress _onProductUpdate;
};
