#pragma once
// Lum::PixelCatcher: which texel of a picture lies under a world point, with the picture laid flat over the
// rectangle that two marker transforms span (left-bottom at texel (0, 0), right-top opposite).
//
//   engine::Color32 c = catcher.GetPixelFromTexture2D(*picture, brush.position());
//
// Contracts:
// - The density (texels per unit) is recomputed from the markers' world positions at every call. The point
//   is taken into the left-bottom marker's local frame and scaled by that marker's lossy x scale on both
//   axes; the texel is truncated toward zero (saturating) and read with Texture2D::GetPixel, whose wrap mode
//   resolves texels outside the picture. Channels convert as Color32(Color): clamp, x 255, half to even.
// - kXZ reads z where kXY reads y; any other axis value gives (0, 0, 0, 255). A marker that is none, or a
//   non-finite point, gives (0, 0, 0, 0) with a console error; an unreadable texture gives (0, 0, 0, 0)
//   with the engine's error.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/render/render_records.h"

enum class ViewAxis { kXZ = 0, kXY = 1 };

namespace Lum {

class PixelCatcher : public engine::Component {
  public:
    ViewAxis viewAxis = ViewAxis::kXY;
    engine::Ref<engine::Transform> leftBottomTrans;
    engine::Ref<engine::Transform> rightTopTrans;
    float ppdWidth = 0;
    float ppdHeight = 0;

    engine::Color32 GetPixelFromTexture2D(const engine::Texture2D& target, const engine::Vector3& pos);
};

}  // namespace Lum
