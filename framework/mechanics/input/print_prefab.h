#pragma once
// PrintPrefab: writes the tree of every object below its own transform to the engine console, as one info
// entry with box-drawing branches:
//
//   P
//   ┣━ A
//   ┃  ┗━ A1
//   ┗━ B
//
// CreateZone is triggered by hand (an editor command, a UI event); nothing in the game calls it.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

class PrintPrefab : public engine::Component {
  public:
    std::string prefix;
    std::string content;
    int childCount = 0;
    std::vector<bool> states;
    engine::Ref<engine::Transform> father;
    engine::Ref<engine::Transform> grandfather;

    void CreateZone();
    void PrintTree(engine::Transform& node);
    // Levels between node and the printer's own transform: 0 for a direct child.
    int FindParent(engine::Transform& node, int layer);
    // Walking up from node: for each ancestor below the printer's transform, whether it is its parent's
    // last child (nearest ancestor first).
    std::vector<bool> IsLast(engine::Transform& node, std::vector<bool> states);
};
