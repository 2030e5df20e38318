#include "game/idle/product_item.h"

#include "engine/animation/tween.h"
#include "engine/core/scene_object.h"

void ProductItem::ResetLocalPose() {
    transform().SetLocalPosition(engine::Vector3::zero);
    transform().SetLocalRotation(engine::Quaternion::identity);
    transform().SetLocalScale(engine::Vector3::one);
}

void ProductItem::PutIntoPoint(engine::Transform* point, bool fly, float delay, float duration,
                               Callback callback) {
    engine::tween::Kill(engine::Ref<engine::Object>(&object()));
    flying_ = false;
    if (!point) {
        transform().SetParent(nullptr, false);
        ResetLocalPose();
        if (callback) callback();
        return;
    }
    if (!fly) {
        transform().SetParent(point, false);
        ResetLocalPose();
        if (callback) callback();
        return;
    }
    transform().SetParent(point, true);
    flying_ = true;
    engine::Ref<ProductItem> self(this);
    engine::tween::Scale(transform(), 1.0f, duration).SetDelay(delay).SetTarget(engine::Ref<engine::Object>(&object()));
    engine::tween::LocalMove(transform(), engine::Vector3::zero, duration)
        .SetDelay(delay)
        .SetTarget(engine::Ref<engine::Object>(&object()))
        .OnComplete([self, callback = std::move(callback)] {
            ProductItem* item = self.Get();
            if (!item) return;
            item->flying_ = false;
            item->ResetLocalPose();
            if (callback) callback();
        });
}
