/*
 * Reads a list of shader and keyword combinations into an ordered set and answers membership
 * queries on it. Parse and Contains both bring keywords into the same sorted, duplicate-free form,
 * and set lookup works only while the two agree.
 */
#include "engine/render/shader_variant_collection.h"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/bundles/asset_kinds.h"
#include "engine/core/type_registry.h"

namespace engine {

using Json = nlohmann::ordered_json;

std::size_t ShaderVariantCollection::shaderCount() const {
    // The views point into the strings held by variants_, which stays unchanged during the call.
    // Variants (A, none), (A, FOG) and (B, none) give 2.
    std::set<std::string_view> shaders;
    for (const Variant& v : variants_) shaders.insert(v.shader);
    return shaders.size();
}

// Takes the keywords by value, so sorting leaves the caller's list alone. Sorting must come first
// because std::unique drops only adjacent equals: SOFT, FOG, SOFT becomes FOG, SOFT, SOFT and then
// FOG, SOFT.
bool ShaderVariantCollection::Contains(std::string_view shader, std::vector<std::string> keywords) const {
    std::sort(keywords.begin(), keywords.end());
    keywords.erase(std::unique(keywords.begin(), keywords.end()), keywords.end());
    return variants_.contains(Variant{std::string(shader), std::move(keywords)});
}

bool ShaderVariantCollection::Parse(std::string_view json, std::string& error) {
    const Json doc = Json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "/: not a JSON object";
        return false;
    }
    const auto list = doc.find("variants");
    if (list == doc.end() || !list->is_array()) {
        error = "/variants: expected an array of variants";
        return false;
    }
    // Variants gather in a local set, so a failure at a later element leaves the earlier contents
    // in place.
    std::set<Variant> variants;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& element = (*list)[i];
        if (!element.is_object()) {
            error = fmt::format("/variants/{}: expected an object", i);
            return false;
        }
        const auto shader = element.find("shader");
        if (shader == element.end() || !shader->is_string() || shader->get<std::string>().empty()) {
            error = fmt::format("/variants/{}/shader: expected the shader's name", i);
            return false;
        }
        Variant v{shader->get<std::string>(), {}};
        // A missing "keywords" and an empty array both give a variant with no keywords, which is
        // distinct from the same shader with some.
        if (const auto keywords = element.find("keywords"); keywords != element.end()) {
            if (!keywords->is_array() || !std::all_of(keywords->begin(), keywords->end(),
                                                      [](const Json& k) { return k.is_string(); })) {
                error = fmt::format("/variants/{}/keywords: expected an array of keywords", i);
                return false;
            }
            for (const Json& k : *keywords) v.keywords.push_back(k.get<std::string>());
        }
        std::sort(v.keywords.begin(), v.keywords.end());
        v.keywords.erase(std::unique(v.keywords.begin(), v.keywords.end()), v.keywords.end());
        variants.insert(std::move(v));
    }
    // Replaces the whole set rather than merging into it; the warm-up count is not reset.
    variants_ = std::move(variants);
    return true;
}

void RegisterShaderVariantCollectionTypes(TypeRegistry& types) {
    types.Class<ShaderVariantCollection>("engine.ShaderVariantCollection");
    AssetKinds::Register(".shadervariants", [](const AssetSource& source) -> LoadedAsset {
        auto collection = std::make_unique<ShaderVariantCollection>(std::string(source.name));
        std::string error;
        if (!collection->Parse({reinterpret_cast<const char*>(source.bytes.data()), source.bytes.size()},
                               error))
            return LoadedAsset::Failure(error);
        return LoadedAsset::Owned(std::move(collection));
    });
}

}  // namespace engine
