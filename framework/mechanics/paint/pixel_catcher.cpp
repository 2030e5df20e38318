/*
 * Finds the texel under a world point by multiplying the point's offset from the left-bottom
 * marker by a texels-per-unit density, which each lookup that passes the early checks stores in
 * ppdWidth and ppdHeight.
 */
#include "framework/mechanics/paint/pixel_catcher.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/console.h"
#include "engine/math/scalar_math.h"

namespace Lum {

engine::Color32 PixelCatcher::GetPixelFromTexture2D(const engine::Texture2D& target, const engine::Vector3& pos) {
    if (!std::isfinite(pos.x) || !std::isfinite(pos.y) || !std::isfinite(pos.z)) {
        engine::Console().Error(fmt::format(
            "PixelCatcher.GetPixelFromTexture2D on '{}': the point ({}, {}, {}) is not finite", name(), pos.x, pos.y,
            pos.z));
        return engine::Color32(0, 0, 0, 0);
    }
    // Tested before the markers, so an unsupported axis gives opaque black even when a marker is
    // missing.
    if (viewAxis != ViewAxis::kXY && viewAxis != ViewAxis::kXZ) return engine::Color32(0, 0, 0, 255);
    engine::Transform* lb = leftBottomTrans.Get();
    engine::Transform* rt = rightTopTrans.Get();
    if (lb == nullptr || rt == nullptr) {
        engine::Console().Error(
            fmt::format("PixelCatcher.GetPixelFromTexture2D on '{}': a corner marker is missing", name()));
        return engine::Color32(0, 0, 0, 0);
    }
    const bool xy = viewAxis == ViewAxis::kXY;
    const engine::Vector3 a = lb->position(), b = rt->position();
    ppdWidth = static_cast<float>(target.width()) / (b.x - a.x);
    ppdHeight = static_cast<float>(target.height()) / (xy ? b.y - a.y : b.z - a.z);
    const engine::Vector3 p = lb->InverseTransformPoint(pos);
    // The scale turns the marker's local offset back into world units, which the density expects.
    // With markers 2 units apart in x and a picture 256 wide, the density is 128, so a world
    // offset of 0.5 gives column 64.
    const float s = lb->lossyScale().x;
    const int column = engine::math::TruncToInt(ppdWidth * (p.x * s));
    const int row = engine::math::TruncToInt((xy ? p.y : p.z) * s * ppdHeight);
    return engine::Color32(target.GetPixel(column, row));
}

}  // namespace Lum
