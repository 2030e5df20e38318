/*
 * Gives the scene tests component and record types whose life-cycle calls can be read back in
 * order. RegisterTypes ties the C++ members to the names used in the JSON texts, such as
 * "Test.Node", and has to run before a document is parsed against the global registry. While a
 * scene lives, Node's callbacks append the object's name and the callback's name to the list
 * behind Events(). That list is shared by the whole test program, so a test clears it before it
 * compares.
 */
#pragma once
// Component and record types shared by the scene document, build, Instantiate and loader tests.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/all/register_types.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

namespace scene_test {

// Being inline, the function has one static list for all files that include this header. It is
// returned by reference, so callers can add to it and clear it.
inline std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

// Registered as a record, so it can be a field's value but not a component. `buddy` puts an object
// reference inside a nested value.
struct Stats {
    int hp = 1;
    float speed = 0;
    engine::Ref<engine::SceneObject> buddy;
};

enum class Mood { kCalm = 0, kAngry = 1 };

class Node : public engine::Component {
  public:
    bool flag = false;
    int count = 0;
    std::int64_t big = 0;
    // Not 0 by default, so a field left at its default can be told from one set to 0.
    float speed = 1.5f;
    double precise = 0;
    std::string label;
    Mood mood = Mood::kCalm;
    engine::Vector2 v2;
    engine::Vector3 v3;
    engine::Vector4 v4;
    engine::Quaternion q = engine::Quaternion::identity;
    engine::Color color;
    engine::Rect rect;
    engine::Curve curve;
    Stats stats;
    std::vector<Stats> statsList;
    std::vector<int> ints;
    engine::Ref<engine::SceneObject> target;
    engine::Ref<engine::Transform> targetTransform;
    engine::Ref<Node> other;
    std::vector<engine::Ref<engine::SceneObject>> targets;
    // Left out of RegisterTypes on purpose of its name: documents cannot set it, so it keeps 7
    // unless code changes it.
    int notAuthored = 7;

    // Adds the target's name only when the reference is set, so the log also shows whether
    // references were linked before Awake ran.
    void Awake() override {
        Events().push_back(name() + ".Awake" + (target ? " target=" + target->name() : std::string()));
    }
    void OnEnable() override { Events().push_back(name() + ".OnEnable"); }
    void Start() override { Events().push_back(name() + ".Start"); }
    void OnDisable() override { Events().push_back(name() + ".OnDisable"); }
    void OnDestroy() override { Events().push_back(name() + ".OnDestroy"); }
};

// A second component type, derived, for component references that must fit.
class Leaf : public Node {};
// Unrelated to Node apart from the common base, so it cannot satisfy a reference to a Node.
class Other : public engine::Component {
  public:
    int value = 0;
};
// Never registered: left out by Instantiate.
class Unregistered : public engine::Component {};

inline void RegisterTypes() {
    auto& types = engine::TypeRegistry::Global();
    engine::RegisterTypes(types);
    types.Record<Stats>("Test.Stats")
        .Field("hp", &Stats::hp)
        .Field("speed", &Stats::speed)
        .Field("buddy", &Stats::buddy);
    // These strings are the field names in the JSON texts and in expected problems; changing one
    // means changing the tests that spell it out.
    types.Component<Node>("Test.Node")
        .Field("flag", &Node::flag)
        .Field("count", &Node::count)
        .Field("big", &Node::big)
        .Field("speed", &Node::speed)
        .Field("precise", &Node::precise)
        .Field("label", &Node::label)
        .Field("mood", &Node::mood)
        .Field("v2", &Node::v2)
        .Field("v3", &Node::v3)
        .Field("v4", &Node::v4)
        .Field("q", &Node::q)
        .Field("color", &Node::color)
        .Field("rect", &Node::rect)
        .Field("curve", &Node::curve)
        .Field("stats", &Node::stats)
        .Field("statsList", &Node::statsList)
        .Field("ints", &Node::ints)
        .Field("target", &Node::target)
        .Field("targetTransform", &Node::targetTransform)
        .Field("other", &Node::other)
        .Field("targets", &Node::targets);
    types.Component<Leaf>("Test.Leaf").Base<Node>();
    types.Component<Other>("Test.Other").Field("value", &Other::value);
}

}  // namespace scene_test
