/*
 * Turns a ".shader" document into a named record and resolves a name to such a record. Find tries
 * three sources in turn and stops at the first match, so a bundle's shader hides a built-in one of
 * the same name. The lookup and the built-in list are function statics shared by all callers; the
 * list is tied to the current World through a serial number.
 */
#include "engine/render/shader.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/bundles/asset_kinds.h"
#include "engine/bundles/bundle_file.h"
#include "engine/bundles/zip_archive.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kExtension = ".shader";

Shader::Lookup& ResourceLookup() {
    static Shader::Lookup lookup;
    return lookup;
}

// The built-in shaders of the current World; a new World makes its own (as the resource store does).
struct BuiltIns {
    std::uint32_t serial = 0;
    std::vector<std::unique_ptr<Shader>> shaders;

    // Compares serials on each call, so the first call after a World change empties the list. With
    // no current object table the serial counts as 0.
    static BuiltIns& Get() {
        static BuiltIns store;
        const std::uint32_t current = detail::currentObjects != nullptr ? detail::currentObjects->serial : 0;
        if (store.serial != current) {
            store.shaders.clear();
            store.serial = current;
        }
        return store;
    }

    Ref<Shader> Find(std::string_view name) {
        if (name != Shader::kStandard) return {};
        // Only kStandard passes the name test, so the list holds at most one shader and front() is
        // that one. It is registered with the World before a Ref to it is handed out.
        if (shaders.empty()) {
            World* world = World::CurrentOrNull();
            if (world == nullptr) return {};
            auto shader = std::make_unique<Shader>(std::string(Shader::kStandard));
            world->RegisterOwned(*shader);
            shaders.push_back(std::move(shader));
        }
        return Ref<Shader>(*shaders.front());
    }
};

}  // namespace

Status Shader::Parse(std::string_view text) {
    // With exceptions turned off, malformed text comes back as a discarded value instead of
    // throwing.
    const Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return Status::Error("/: not a JSON object");
    const auto it = doc.find("name");
    if (it == doc.end() || !it->is_string() || it->get<std::string>().empty())
        return Status::Error("/name: expected the shader's name");
    SetName(it->get<std::string>());
    return Status::Ok();
}

Ref<Shader> Shader::Find(std::string_view name) {
    if (World::CurrentOrNull() == nullptr) return {};
    for (const Ref<BundleFile>& bundle : BundleFile::Loaded()) {
        if (!bundle) continue;
        for (const std::string& path : bundle->AssetNames()) {
            // The extension test comes before Load, so entries of other kinds are not loaded by a
            // search. The match is on the loaded shader's own name, not on its path.
            if (ExtensionOf(path) != kExtension) continue;
            if (Ref<Shader> shader = bundle->Load<Shader>(path); shader && shader->name() == name) return shader;
        }
    }
    // Calling an empty std::function throws, hence the test before the call.
    if (ResourceLookup())
        if (Ref<Shader> shader = ResourceLookup()(name)) return shader;
    return BuiltIns::Get().Find(name);
}

void Shader::SetResourceLookup(Lookup lookup) {
    ResourceLookup() = std::move(lookup);
}

void RegisterShaderTypes(TypeRegistry& types) {
    types.Class<Shader>("engine.Shader");
    AssetKinds::Register(std::string(kExtension), [](const AssetSource& source) -> LoadedAsset {
        // The entry's name is provisional: a successful Parse replaces it with the document's
        // name.
        auto shader = std::make_unique<Shader>(std::string(source.name));
        const std::string_view text(reinterpret_cast<const char*>(source.bytes.data()), source.bytes.size());
        if (Status s = shader->Parse(text); !s) return LoadedAsset::Failure(s.message());
        return LoadedAsset::Owned(std::move(shader));
    });
}

}  // namespace engine
