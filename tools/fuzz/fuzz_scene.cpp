/*
 * Parses one input as a scene, a template and a data asset in turn, and builds whatever each parse
 * accepts. The three attempts are independent, so a rejected kind does not stop the next. Types
 * are registered once per process, before the first parse that looks them up, while each call gets
 * its own World.
 */
#include "tools/fuzz/fuzz_scene.h"

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/bundles/data_asset.h"
#include "engine/scene/instantiate.h"
#include "engine/all/register_types.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_document.h"
#include "engine/core/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

namespace fuzz_scene {

namespace {

// Used singly and in lists below, so a list and an object reference also occur nested inside a
// record.
struct Part {
    int id = 0;
    std::vector<float> weights;
    engine::Ref<engine::SceneObject> link;
};

enum class Kind { kA, kB };

class Everything : public engine::Component {
  public:
    bool b = false;
    int i = 0;
    std::int64_t l = 0;
    float f = 0;
    double d = 0;
    std::string s;
    Kind e = Kind::kA;
    engine::Vector2 v2;
    engine::Vector3 v3;
    engine::Vector4 v4;
    engine::Quaternion q;
    engine::Color c;
    engine::Rect r;
    engine::Curve curve;
    Part part;
    std::vector<Part> parts;
    std::vector<std::vector<int>> grid;
    engine::Ref<engine::SceneObject> object;
    engine::Ref<engine::Transform> transform;
    // A reference to the class being registered, so the type has to resolve while its own fields
    // are described.
    engine::Ref<Everything> other;
    std::vector<engine::Ref<engine::Component>> components;
    engine::Ref<engine::DataAsset> asset;
};

class Data : public engine::DataAsset {
  public:
    int count = 0;
    std::vector<Part> parts;
    engine::Ref<engine::SceneObject> tree;
};

// Part is registered before the two classes that have it as a field type.
void Register() {
    auto& types = engine::TypeRegistry::Global();
    engine::RegisterTypes(types);
    types.Record<Part>("Fuzz.Part")
        .Field("id", &Part::id)
        .Field("weights", &Part::weights)
        .Field("link", &Part::link);
    types.Component<Everything>("Fuzz.Everything")
        .Field("b", &Everything::b)
        .Field("i", &Everything::i)
        .Field("l", &Everything::l)
        .Field("f", &Everything::f)
        .Field("d", &Everything::d)
        .Field("s", &Everything::s)
        .Field("e", &Everything::e)
        .Field("v2", &Everything::v2)
        .Field("v3", &Everything::v3)
        .Field("v4", &Everything::v4)
        .Field("q", &Everything::q)
        .Field("c", &Everything::c)
        .Field("r", &Everything::r)
        .Field("curve", &Everything::curve)
        .Field("part", &Everything::part)
        .Field("parts", &Everything::parts)
        .Field("grid", &Everything::grid)
        .Field("object", &Everything::object)
        .Field("transform", &Everything::transform)
        .Field("other", &Everything::other)
        .Field("components", &Everything::components)
        .Field("asset", &Everything::asset);
    types.Class<Data>("Fuzz.Data")
        .Base<engine::DataAsset>()
        .Field("count", &Data::count)
        .Field("parts", &Data::parts)
        .Field("tree", &Data::tree);
}

}  // namespace

int FuzzOne(const std::uint8_t* data, std::size_t size) {
    // A function-local static is initialized once, so later inputs skip the registration. The
    // comma expression turns the void call into a value.
    static const bool registered = (Register(), true);
    (void)registered;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const engine::TypeRegistry& types = engine::TypeRegistry::Global();
    engine::World world;
    world.console().SetCapture(false);
    world.console().SetEcho(false);
    engine::ContentProblem problem;

    if (auto scene = engine::SceneDocument::Parse(text, engine::ContentKind::kScene, &types, problem)) {
        engine::Scenes::RegisterDocument("fuzz", "fuzz.orv", "fuzz.scene",
                                         [scene](std::string&) { return scene; });
        engine::Scenes::Load("fuzz");
        world.Step(0.02);
        // Scenes is reached through static calls, not through this World, so it is reset while the
        // World still exists.
        engine::Scenes::Reset();
    }
    if (auto tree = engine::SceneDocument::Parse(text, engine::ContentKind::kTemplate, &types, problem)) {
        auto roots = engine::BuildDocument(*tree, &world.prototypeRoot(), {"fuzz.orv", "fuzz.template"});
        // The first copy is made from the prototype and the second from that live copy, which
        // tests both kinds of source. front() requires that an accepted template yields at least
        // one root.
        engine::Ref<engine::SceneObject> copy = engine::Instantiate(roots.front());
        engine::Instantiate(copy);
        world.Step(0.02);
    }
    if (auto asset = engine::SceneDocument::Parse(text, engine::ContentKind::kDataAsset, &types, problem)) {
        // The input names its own type, which need not be a data asset. The check has to pass
        // before the object is created and its fields are filled.
        if (const engine::TypeInfo* base = types.Of<engine::DataAsset>();
            base && asset->assetType->IsA(*base)) {
            if (auto made = asset->assetType->CreateAs<engine::DataAsset>())
                engine::ApplyDataAssetFields(*asset, *made, {"fuzz.orv", "fuzz.asset"});
        }
    }
    return 0;
}

}  // namespace fuzz_scene
