// The schema checks of the content kinds the packer knows. Each kind's check sits here so that the packer
// stays ignorant of what a scene, a template or a data asset holds.
#include "engine/scene_document.h"
#include "tools/orvpack/packer.h"

namespace orvpack {

namespace {

// Scenes, templates and data assets: the engine's own reader, without the type registry (component and
// field names are the content test's business, which links every library's types).
SchemaCheck ContentCheck(engine::ContentKind kind) {
    return [kind](const std::string&, const nlohmann::ordered_json& document,
                  std::vector<SchemaProblem>& problems) {
        engine::ContentProblem problem;
        if (!engine::SceneDocument::Check(document, kind, nullptr, problem))
            problems.push_back({problem.pointer, problem.message});
    };
}

}  // namespace

void RegisterContentChecks() {
    SetSchemaCheck(".scene", ContentCheck(engine::ContentKind::kScene));
    SetSchemaCheck(".template", ContentCheck(engine::ContentKind::kTemplate));
    SetSchemaCheck(".asset", ContentCheck(engine::ContentKind::kDataAsset));
}

}  // namespace orvpack
