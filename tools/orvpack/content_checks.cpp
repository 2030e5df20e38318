// The schema checks of the content kinds the packer knows. Each kind's check sits here so that the packer
// stays ignorant of what a scene, a template or a data asset holds.
#include <cstdint>
#include <span>

#include "engine/bundles/asset_kinds.h"
#include "engine/all/register_types.h"
#include "engine/scene/scene_document.h"
#include "engine/core/type_registry.h"
#include "engine/bundles/zip_archive.h"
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

// Sprites, atlases, shader variants, meshes, materials and shaders: the engine's loader of the kind reads the document, so a file the
// game could not load fails the build. Its failure text starts with the JSON pointer of the fault.
SchemaCheck LoaderCheck() {
    return [](const std::string& entryPath, const nlohmann::ordered_json& document,
              std::vector<SchemaProblem>& problems) {
        const std::string text = document.dump();
        const std::size_t slash = entryPath.rfind('/');
        const std::string file = slash == std::string::npos ? entryPath : entryPath.substr(slash + 1);
        const std::string name(engine::WithoutExtension(file));
        const engine::LoadedAsset loaded = engine::AssetKinds::Load(
            {"orvpack", entryPath, name,
             std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())});
        if (loaded.ok()) return;
        const std::string& error = loaded.error;
        const std::size_t colon = error.find(": ");
        if (!error.empty() && error.front() == '/' && colon != std::string::npos) {
            const std::string pointer = error.substr(0, colon);
            problems.push_back({pointer == "/" ? "" : pointer, error.substr(colon + 2)});
        } else {
            problems.push_back({"", error});
        }
    };
}

}  // namespace

void RegisterContentChecks() {
    SetSchemaCheck(".scene", ContentCheck(engine::ContentKind::kScene));
    SetSchemaCheck(".template", ContentCheck(engine::ContentKind::kTemplate));
    SetSchemaCheck(".asset", ContentCheck(engine::ContentKind::kDataAsset));
    engine::RegisterTypes(engine::TypeRegistry::Global());  // installs the engine's asset kinds
    for (const char* extension : {".sprite", ".spriteatlas", ".shadervariants", ".mesh", ".mat", ".shader"})
        SetSchemaCheck(extension, LoaderCheck());
}

}  // namespace orvpack
