/*
 * Runs each element's finder against the window root and counts the failures, carrying on past a
 * missing one.
 */
#include "game/app/views/view_elements.h"

namespace Game {

int FindElements(const Lum::GameView& view, const std::vector<ViewElement>& elements) {
    // Without a window every element counts as missing and the fields stay untouched.
    if (!view.vb) return static_cast<int>(elements.size());
    const engine::Transform& root = view.vb->transform();
    int missing = 0;
    for (const ViewElement& element : elements) {
        if (!element.find(root)) ++missing;
    }
    return missing;
}

}  // namespace Game
