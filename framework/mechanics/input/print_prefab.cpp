/*
 * Builds the listing depth first: CreateZone starts the text and PrintTree appends one line per
 * descendant, recursing before it goes on to the next sibling. FindParent tells how many indent
 * columns a line needs, and IsLast tells which of them are blank. The members serve as scratch
 * space that each recursion overwrites.
 */
#include "framework/mechanics/input/print_prefab.h"

#include <algorithm>

#include "engine/core/console.h"

namespace {

bool IsLastChild(const engine::Transform& node) {
    const engine::Transform* parent = node.parent();
    return parent != nullptr && &parent->GetChild(parent->childCount() - 1) == &node;
}

}  // namespace

void PrintPrefab::CreateZone() {
    content = name() + "\n";
    PrintTree(transform());
    engine::Console().Info(content);
}

void PrintPrefab::PrintTree(engine::Transform& node) {
    childCount = node.childCount();
    for (int i = 0; i < node.childCount(); ++i) {
        engine::Transform& child = node.GetChild(i);
        const int depth = FindParent(child, 0);
        states = IsLast(child, {});
        // IsLast lists the nearest ancestor first, but columns print from the outermost. For A1
        // under A, with B after A, the single state is false, giving one bar column.
        std::reverse(states.begin(), states.end());
        prefix.clear();
        for (int k = 0; k < depth && k < static_cast<int>(states.size()); ++k) prefix += states[k] ? "    " : "┃  ";
        prefix += i == node.childCount() - 1 ? "┗━ " : "┣━ ";
        content += prefix + child.name() + "\n";
        if (child.childCount() > 0) PrintTree(child);
    }
}

int PrintPrefab::FindParent(engine::Transform& node, int layer) {
    engine::Transform* parent = node.parent();
    // Outside the printer's tree there is nothing to count up to.
    if (parent == nullptr || parent == &transform()) return layer;
    return FindParent(*parent, layer + 1);
}

std::vector<bool> PrintPrefab::IsLast(engine::Transform& node, std::vector<bool> states) {
    engine::Transform* up = node.parent();
    father = engine::Ref<engine::Transform>(up);
    if (up == nullptr || up == &transform()) return states;
    grandfather = engine::Ref<engine::Transform>(up->parent());
    states.push_back(IsLastChild(*up));
    return IsLast(*up, std::move(states));
}
