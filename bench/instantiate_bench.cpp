// Instantiating a 200-object template (two components per object, internal references) against building
// the same tree in code with AddComponent and direct field sets. Both destroy their tree after each
// iteration. Target: engine / baseline <= 5.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/scene/instantiate.h"
#include "engine/all/register_types.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_document.h"
#include "engine/core/world.h"

namespace {

// Two cases produce the same tree of 200 objects, 400 components and 400 references, one by
// copying a prototype and one by hand. The engine case turns generated JSON into a document,
// builds the prototype from it once, and times the copying alone. The baseline creates the objects
// and then wires them in a second pass. Both loops end with Destroy and a zero-length step, so
// teardown is part of both times.
constexpr int kObjects = 200;

class Mover : public engine::Component {
  public:
    float speed = 1;
    int lane = 0;
    engine::Ref<engine::SceneObject> root;
};

class Linker : public engine::Component {
  public:
    std::string label;
    engine::Ref<Mover> next;
};

// The field names given here must match the keys that TemplateText writes. The benchmark library
// may call a case several times while it settles the iteration count, so this can run more than
// once in a process.
void Register() {
    auto& types = engine::TypeRegistry::Global();
    engine::RegisterTypes(types);
    types.Component<Mover>("Bench.Mover")
        .Field("speed", &Mover::speed)
        .Field("lane", &Mover::lane)
        .Field("root", &Mover::root);
    types.Component<Linker>("Bench.Linker").Field("label", &Linker::label).Field("next", &Linker::next);
}

// A root with 199 children; each object points at the root and at the next object's Mover.
std::string TemplateText() {
    // The returned text lacks its closing brace, so the caller can append children to the root or
    // close a leaf at once.
    auto node = [](int i) {
        // The links form a ring: object 198 refers to Root/N199, and object 199 refers back to
        // Root.
        const std::string next = i + 1 < kObjects ? "Root/N" + std::to_string(i + 1) : "Root";
        return "{\"name\":\"" + (i == 0 ? std::string("Root") : "N" + std::to_string(i)) +
               "\",\"components\":[{\"type\":\"Bench.Mover\",\"fields\":{\"speed\":2.5,\"lane\":" +
               std::to_string(i) +
               ",\"root\":{\"ref\":\"Root\"}}},{\"type\":\"Bench.Linker\",\"fields\":{\"label\":\"n" +
               std::to_string(i) + "\",\"next\":{\"ref\":\"" + next + "\"}}}]";
    };
    // The root stays open while its children are appended. The final brackets close the child
    // list, the root and the document, in that order.
    std::string text = "{\"format\":1,\"root\":" + node(0) + ",\"children\":[";
    for (int i = 1; i < kObjects; ++i) text += (i > 1 ? "," : "") + node(i) + "}";
    return text + "]}}";
}

void BM_Instantiate_Engine(benchmark::State& state) {
    Register();
    engine::World world;
    engine::ContentProblem problem;
    // Parsing is handed the registry, so Register has to come first.
    auto doc = engine::SceneDocument::Parse(TemplateText(), engine::ContentKind::kTemplate,
                                            &engine::TypeRegistry::Global(), problem);
    if (!doc) {
        state.SkipWithError(problem.Text().c_str());
        return;
    }
    // The template has a single root, so front() is the whole tree. It is built outside the loop
    // and reused as the source of the copies.
    engine::Ref<engine::SceneObject> prototype =
        engine::BuildDocument(*doc, &world.prototypeRoot(), {}).front();
    for (auto _ : state) {
        engine::Ref<engine::SceneObject> copy = engine::Instantiate(prototype);
        engine::Destroy(copy);
        // The step advances no time but keeps the world's work after Destroy inside the
        // measurement, as in the baseline.
        world.Step(0);
    }
}
BENCHMARK(BM_Instantiate_Engine)->Unit(benchmark::kMicrosecond);

void BM_Instantiate_Baseline(benchmark::State& state) {
    engine::World world;
    // Sized once outside the loop so that their allocation is not timed. The pointers are valid
    // until the tree of that iteration is destroyed, and the next iteration overwrites them.
    std::vector<engine::SceneObject*> objects(kObjects);
    std::vector<Mover*> movers(kObjects);
    std::vector<Linker*> linkers(kObjects);
    for (auto _ : state) {
        engine::SceneObject& root = world.CreateObject("Root");
        for (int i = 0; i < kObjects; ++i) {
            engine::SceneObject& o = i == 0 ? root : world.CreateObject("N" + std::to_string(i), root);
            objects[i] = &o;
            movers[i] = &o.AddComponent<Mover>();
            linkers[i] = &o.AddComponent<Linker>();
        }
        // A second pass is needed because object i points at the Mover of object i + 1, which does
        // not exist yet while object i is being created.
        for (int i = 0; i < kObjects; ++i) {
            movers[i]->speed = 2.5f;
            movers[i]->lane = i;
            movers[i]->root = engine::Ref<engine::SceneObject>(root);
            linkers[i]->label = "n" + std::to_string(i);
            // Index 199 wraps to 0, the root's Mover, matching the last reference in the template.
            linkers[i]->next = engine::Ref<Mover>(movers[i + 1 < kObjects ? i + 1 : 0]);
        }
        engine::Destroy(root);
        world.Step(0);
    }
}
BENCHMARK(BM_Instantiate_Baseline)->Unit(benchmark::kMicrosecond);

}  // namespace
