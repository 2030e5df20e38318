/*
 * Writes one colour to all listed images, replacing their current colour, alpha included.
 */
#include "framework/app/widgets/orv_color_button.h"

#include "engine/core/scene_object.h"

void OrvColorButton::Tint(const engine::Color& color) {
    for (const engine::Ref<engine::Image>& img : imgs)
        if (engine::Image* image = img.Get()) image->SetColor(color);
}
