/*
 * Computes the camera's view size and enlarges or shrinks the sprite by one common factor until
 * both sides cover it.
 */
#include "framework/app/widgets/full_screen_sprite_renderer.h"

#include "engine/core/scene_object.h"

#include <algorithm>

#include "engine/core/console.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

void FullScreenSpriteRenderer::Start() {
    const engine::Camera* cam = engine::Camera::main();
    const auto* renderer = GetComponent<engine::SpriteRenderer>();
    const engine::Sprite* sprite = renderer != nullptr ? renderer->sprite.Get() : nullptr;
    if (cam == nullptr || sprite == nullptr) {
        engine::Console().Error("FullScreenSpriteRenderer on " + object().name() + ": no main camera or no sprite");
        return;
    }
    const float h = 2 * cam->orthographicSize;
    const float w = h * cam->aspect();
    const engine::Vector3 size = sprite->bounds().size();
    const engine::Vector3 scale = transform().localScale();
    // Both values are divisors below, so a zero would give an infinite or undefined factor.
    if (size.x == 0 || size.y == 0 || scale.x == 0 || scale.y == 0) {
        engine::Console().Error("FullScreenSpriteRenderer on " + object().name() + ": zero size or scale");
        return;
    }
    // The larger ratio wins. A 20 by 10 view and a 5 by 5 sprite at scale 2 give max(2, 1) = 2, so
    // the scale becomes 4 and the sprite 20 by 20.
    const float f = std::max(w / size.x / scale.x, h / size.y / scale.y);
    transform().SetLocalScale({scale.x * f, scale.y * f, 0});
}
