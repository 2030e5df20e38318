#pragma once
// engine::ShaderVariantCollection: the shader variants a game wants compiled before they are first drawn,
// loaded from a ".shadervariants" entry. Headless: warming up only records that it happened.
//
//   auto all = bundle->Load<engine::ShaderVariantCollection>("AllShaders");
//   if (!all->isWarmedUp()) all->WarmUp();
//
// Format: {"variants": [{"shader": "UI/Default", "keywords": ["FOG", "SOFT"]}, ...]}; "keywords" is
// optional. A variant listed twice (same shader, same keywords in any order) counts once.
//
// Contracts:
// - isWarmedUp is false after loading and true after the first WarmUp; every WarmUp call is counted.
// - A malformed document fails the load with a JSON pointer to the fault ("/variants/1/shader: ...").
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class TypeRegistry;

class ShaderVariantCollection : public Object {
  public:
    struct Variant {
        std::string shader;
        std::vector<std::string> keywords;  // sorted
        auto operator<=>(const Variant&) const = default;
    };

    explicit ShaderVariantCollection(std::string name) : Object(std::move(name)) {}

    std::size_t variantCount() const { return variants_.size(); }
    std::size_t shaderCount() const;
    bool Contains(std::string_view shader, std::vector<std::string> keywords) const;

    bool isWarmedUp() const { return warmUps_ > 0; }
    void WarmUp() { ++warmUps_; }
    std::int64_t warmUpCount() const { return warmUps_; }

    // Parses a document; on failure the collection is unchanged and `error` holds "<pointer>: <cause>".
    bool Parse(std::string_view json, std::string& error);

  private:
    std::set<Variant> variants_;
    std::int64_t warmUps_ = 0;
};

// The "engine.ShaderVariantCollection" type and the ".shadervariants" kind.
void RegisterShaderVariantCollectionTypes(TypeRegistry& types);

}  // namespace engine
