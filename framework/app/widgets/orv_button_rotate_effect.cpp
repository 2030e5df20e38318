/*
 * Chains rotation tweens through their completion callbacks: ToJust and ToMinus swing out,
 * ToCommon returns to zero and picks the next step from bl and nums.
 */
#include "framework/app/widgets/orv_button_rotate_effect.h"

#include "engine/core/scene_object.h"

#include <algorithm>

namespace tw = engine::tween;

void OrvButtonRotateEffect::Append(tw::Tween tween) {
    if (!destroying_) std::erase_if(m_tweenList, [](const tw::Tween& t) { return !t.IsActive(); });
    m_tweenList.push_back(std::move(tween));
}

void OrvButtonRotateEffect::ToJust() {
    bl = true;
    Append(tw::LocalRotate(transform(), {x, y, z}, time).SetEase(tw::Ease::OutQuad).OnComplete([this] {
        ToCommon();
    }));
}

void OrvButtonRotateEffect::ToMinus() {
    bl = false;
    ++nums;
    Append(tw::LocalRotate(transform(), {-x, -y, -z}, time).SetEase(tw::Ease::OutQuad).OnComplete([this] {
        ToCommon();
    }));
}

void OrvButtonRotateEffect::ToCommon() {
    tw::Tween leg = tw::LocalRotate(transform(), engine::Vector3(0, 0, 0), time).SetEase(tw::Ease::OutQuad);
    // nums counts minus swings, so the fifth one ends the burst: 20 legs of 0.13 s, about 2.6 s in
    // all.
    if (nums < 5) {
        leg.OnComplete([this] {
            if (bl) {
                ToMinus();
            } else {
                ToJust();
            }
        });
    } else {
        nums = 0;
        Lum::OrvTimer::In(delay, [this] { ToJust(); }, &m_handler);
    }
    Append(std::move(leg));
}

void OrvButtonRotateEffect::OnDestroy() {
    // By index: completing a leg appends the next one.
    destroying_ = true;
    for (std::size_t i = 0; i < m_tweenList.size(); ++i) {
        // A copy, because completing it can append to the vector and move its elements.
        tw::Tween t = m_tweenList[i];
        t.Kill(true);
    }
    // Comes last, since the walk itself can reach the end of a burst and arm this timer.
    m_handler.Cancel();
}
