/*
 * Run builds the making of a drink as a chain of callbacks, each step starting the next when its
 * clip, timer or pour ends. The steps hold references and look up the machine and its drink again
 * when they run, because either may be gone by then. Update does not drive the chain; it only
 * turns elapsed time into a progress estimate. The two tween handles, _shakeTween and _pourTween,
 * are what KillTweens needs to stop a timer or pour in progress.
 */
#include "game/idle/product_machine.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/particle_system.h"
#include "framework/core/game_object_extention.h"
#include "game/idle/product_animations.h"
#include "game/idle/product_item.h"

namespace {

// Accepts null, so optional effects and animators can be left unset.
void SetShown(engine::SceneObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

engine::SceneObject* ObjectOf(const engine::Ref<engine::Animator>& animator) {
    return animator ? &animator->object() : nullptr;
}

// Returns an empty reference for an unset animator, which sends PlayStep down its immediate path.
engine::Ref<AniWrapper> WrapperOn(const engine::Ref<engine::Animator>& animator) {
    if (!animator) return nullptr;
    AniWrapper& wrapper = GameObjectExtention::AddMissingComponent<AniWrapper>(animator->object());
    // Added on a hidden object the wrapper is not awake yet.
    if (!wrapper.m_animator) wrapper.m_animator = animator;
    return engine::Ref<AniWrapper>(&wrapper);
}

}  // namespace

// Remembers the bottle's authored fill as the full level for SetLiquidRatio; without a bottle
// layer the default of 1 stays.
void ProductMachine::Awake() {
    if (_bottleLiquid && !_bottleLiquid->layers.empty()) _liquidAmount = _bottleLiquid->layers.front().amount;
}

void ProductMachine::OnDestroy() { KillTweens(); }

ProductItem* ProductMachine::productItem() const { return _productItem.Get(); }

int ProductMachine::DrinkLayerCount() const {
    ProductItem* item = _productItem.Get();
    return item ? item->LayerCount() : 0;
}

void ProductMachine::Product(ProductItem* item, Callback onStart, Progress onUpdate, Callback onEnd) {
    _productItem = engine::Ref<ProductItem>(item);
    Run(std::move(onStart), std::move(onUpdate), std::move(onEnd));
}

// Seconds for an amount at _pourSpeed: 0.5 at speed 2 takes 0.25. The floor of 0.01 keeps the
// division valid for a zero or negative speed.
float ProductMachine::GetPourDuration(float amount) const { return amount / std::max(_pourSpeed, 0.01f); }

// An estimate for the progress value only. With 1 s of decoration clips, 1 s of making time,
// layers of 0.5 and 0.3, speed 1 and pour lengths of 0.25, it gives 1 + 1 + 0.75 + 0.55 = 3.3.
// Layer 0 counts the cup's length, the others the bottle's.
float ProductMachine::GetTotalDuration() const {
    ProductItem* item = _productItem.Get();
    if (!item) return 0;
    float total = (item->ProductAnims ? item->ProductAnims->SumAnimLength() : 0.0f) + item->Info.ProductDuration();
    for (int i = 0; i < DrinkLayerCount(); ++i)
        total += (i == 0 ? _cupPourLength : _bottlePourLength) + GetPourDuration(item->GetLayerAmount(i));
    return total;
}

// `then` may run before this returns, so a caller must have its state ready before the call.
void ProductMachine::PlayStep(engine::Animator* animator, AniWrapper* wrapper, const char* state, Callback then) {
    const std::string who = animator ? animator->object().name() : object().name();
    if (!wrapper || !ProductAnimations::CanPlayState(animator, state, who)) {
        if (then) then();
        return;
    }
    wrapper->Play(state, 0.0f, std::move(then), false);
}

void ProductMachine::Run(Callback onStart, Progress onUpdate, Callback onEnd) {
    if (!_productItem || IsProducting) return;
    // Clears any timer left from an earlier chain, which could otherwise act on the new drink.
    KillTweens();
    IsProducting = true;
    object().SetActive(true);
    // Everything starts hidden; each step shows the part it uses.
    SetShown(ObjectOf(_cupAnimator), false);
    SetShown(ObjectOf(_bottleAnimator), false);
    SetShown(_fxCupPour.Get(), false);
    SetShown(_fxBottlePour.Get(), false);
    // Made on the first run and kept. The animators' objects have just been hidden, which is why
    // WrapperOn sets m_animator itself.
    if (!_cupWrapper) _cupWrapper = WrapperOn(_cupAnimator);
    if (!_bottleWrapper) _bottleWrapper = WrapperOn(_bottleAnimator);

    _curProductTime = 0;
    _sumProductDuration = GetTotalDuration();
    _onProductUpdate = std::move(onUpdate);
    if (onStart) onStart();
    if (_onProductUpdate) _onProductUpdate(0);

    // The steps are written last to first because each lambda captures the one that follows it.
    engine::Ref<ProductMachine> self(this);
    auto finish = [self, onEnd = std::move(onEnd)] {
        ProductMachine* m = self.Get();
        if (!m) return;
        if (m->_onProductUpdate) m->_onProductUpdate(1);
        m->object().SetActive(false);
        // Cleared before onEnd, so that onEnd can start the next drink at once; Run would refuse
        // it while the flag is set.
        m->IsProducting = false;
        if (onEnd) onEnd();
    };
    auto afterPours = [self, finish] {
        ProductMachine* m = self.Get();
        if (!m) return;
        SetShown(ObjectOf(m->_cupAnimator), false);
        // Starts at layer 1, as layer 0 came from the cup. A drink with a single layer goes
        // straight on to the after decorations.
        m->PourBottle(1, m->_fxBottlePour.Get(), [self, finish] {
            ProductMachine* m2 = self.Get();
            ProductItem* item = m2 ? m2->_productItem.Get() : nullptr;
            if (!item) return;
            if (item->ProductAnims)
                item->ProductAnims->PlayAfterAnims(finish);
            else
                finish();
        });
    };
    auto opened = [self, afterPours] {
        // No source liquid is passed for the cup: only the drink's layer rises, with nothing to
        // drain.
        if (ProductMachine* m = self.Get()) m->PourLiquid(nullptr, 0, m->_fxCupPour.Get(), afterPours);
    };
    auto shake = [self, opened] {
        ProductMachine* m = self.Get();
        ProductItem* item = m ? m->_productItem.Get() : nullptr;
        if (!item) return;
        SetShown(ObjectOf(m->_cupAnimator), true);
        const std::string who = m->_cupAnimator ? m->_cupAnimator->object().name() : m->object().name();
        if (ProductAnimations::CanPlayState(m->_cupAnimator.Get(), ANI_CUP_SHAKE, who))
            m->_cupAnimator->Play(ANI_CUP_SHAKE, 0, 0.0f);
        // This timer, not the shake clip, decides how long the shaking lasts, so the making time
        // is kept even if the clip cannot play.
        m->_shakeTween = engine::tween::DelayedCall(item->Info.ProductDuration(), [self, opened] {
            ProductMachine* m2 = self.Get();
            if (!m2) return;
            m2->_shakeTween = {};
            m2->PlayStep(m2->_cupAnimator.Get(), m2->_cupWrapper.Get(), ANI_CUP_POUR, opened);
        }, true);
    };
    ProductItem* item = _productItem.Get();
    if (item->ProductAnims)
        item->ProductAnims->PlayBeforeAnims(shake);
    else
        shake();
}

// Calls itself for one layer after another: with three layers it pours 1 and 2, and at index 3
// runs the callback. The bottle is refilled before each layer and hidden after it.
void ProductMachine::PourBottle(int index, engine::SceneObject* fx, Callback callback) {
    if (index >= DrinkLayerCount()) {
        if (callback) callback();
        return;
    }
    SetShown(ObjectOf(_bottleAnimator), true);
    SetLiquidRatio(_bottleLiquid.Get(), 1);
    engine::Ref<ProductMachine> self(this);
    engine::Ref<engine::SceneObject> fxRef(fx);
    PlayStep(_bottleAnimator.Get(), _bottleWrapper.Get(), ANI_BOTTLE_POUR, [self, index, fxRef, callback] {
        ProductMachine* m = self.Get();
        if (!m) return;
        m->PourLiquid(m->_bottleLiquid.Get(), index, fxRef.Get(), [self, index, fxRef, callback] {
            ProductMachine* m2 = self.Get();
            if (!m2) return;
            SetShown(ObjectOf(m2->_bottleAnimator), false);
            m2->PourBottle(index + 1, fxRef.Get(), callback);
        });
    });
}

void ProductMachine::PourLiquid(engine::Liquid* liquid, int index, engine::SceneObject* fx, Callback callback) {
    ProductItem* item = _productItem.Get();
    if (!item || index >= DrinkLayerCount() || index < 0) {
        if (callback) callback();
        return;
    }
    // An index below DrinkLayerCount implies that the drink has a liquid, so LiquidVolume needs no
    // test of its own here.
    const engine::Color c = item->LiquidVolume->layers[static_cast<std::size_t>(index)].color;
    // The recorded amount is the target; the layer's current amount is zero in an unfinished
    // drink.
    const float a = item->GetLayerAmount(index);
    if (fx) {
        fx->SetActive(true);
        if (auto* particles = fx->GetComponent<engine::ParticleSystem>()) {
            particles->main.startColor.SetConstant(c);
            particles->Play();
        }
    }
    SetLiquidColor(liquid, c);
    engine::Ref<ProductMachine> self(this);
    engine::Ref<engine::Liquid> liquidRef(liquid);
    engine::Ref<engine::SceneObject> fxRef(fx);
    const bool hasLiquid = liquid != nullptr;
    // With a = 0.6, halfway through the drink's layer is at 0.3 and the bottle at ratio 0.7; at
    // the end they are at 0.6 and 0.4.
    _pourTween = engine::tween::Value(0, 1, a / std::max(_pourSpeed, 0.01f), [self, liquidRef, hasLiquid, index, a](float t) {
        ProductMachine* m = self.Get();
        if (!m) return;
        if (hasLiquid) m->SetLiquidRatio(liquidRef.Get(), 1 - a * t);
        if (ProductItem* drink = m->_productItem.Get()) drink->SetLayerAmount(index, a * t);
    });
    _pourTween.SetEase(engine::tween::Ease::Linear).OnComplete([self, fxRef, callback] {
        ProductMachine* m = self.Get();
        if (!m) return;
        // Must come before the callback, which may start the next pour and store its tween here;
        // clearing afterwards would lose that handle.
        m->_pourTween = {};
        if (fxRef) fxRef->SetActive(false);
        if (callback) callback();
    });
}

// `t` is a share of the authored fill, not an absolute amount: a bottle authored at 0.8 with t =
// 0.5 is set to 0.4.
void ProductMachine::SetLiquidRatio(engine::Liquid* liquid, float t) {
    if (!liquid || liquid->layers.empty()) return;
    liquid->layers.front().amount = _liquidAmount * t;
    liquid->Redraw();
}

void ProductMachine::SetLiquidColor(engine::Liquid* liquid, const engine::Color& c) {
    if (!liquid || liquid->layers.empty()) return;
    liquid->layers.front().color = c;
    liquid->Redraw();
}

void ProductMachine::KillTweens() {
    _shakeTween.Kill(false);
    _shakeTween = {};
    _pourTween.Kill(false);
    _pourTween = {};
}

// Reports before adding the frame's time, so the first frame still shows 0. At 1.1 s of an
// expected 3.3 s it reports about 0.33; if the steps take longer than estimated, it waits at 1
// until the chain ends.
void ProductMachine::Update() {
    if (!IsProducting) return;
    if (_onProductUpdate)
        _onProductUpdate(std::clamp(_curProductTime / std::max(_sumProductDuration, 0.01f), 0.0f, 1.0f));
    _curProductTime += engine::Time().deltaTime();
}
