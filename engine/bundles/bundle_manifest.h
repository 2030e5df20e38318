#pragma once
// engine::BundleManifest: the list of bundles with their variants, content hashes and dependencies. It is
// the ".manifest" entry "BundleManifest" of the bare-zip bundle named after the platform.
//
//   engine::Ref<engine::BundleFile> platform = engine::BundleFile::Open(folder + "/StandaloneWindows");
//   auto manifest = platform->Load<engine::BundleManifest>("BundleManifest");
//   for (const std::string& name : manifest->AllDependencies("level.orv")) ...   // manifest order
//
// Format: {"format":1,"bundles":[{"name":"level.orv","variant":"","hash":"<32 lower-case hex>",
// "dependencies":["base.orv"]}]}. "name" and "hash" are required, "variant" defaults to "" and
// "dependencies" to []. Unknown keys, duplicate keys, a duplicate bundle name, another "format" or a hash
// that is not 32 lower-case hex digits fail the parse.
//
// Contracts:
// - Bundles() gives the names in manifest order; BundlesWithVariant() those with a non-empty variant (the
//   ".orv" of a name is never taken for one).
// - Hash(name) is zero for an unknown name.
// - Dependencies(name) gives the direct dependencies as listed; AllDependencies(name) the transitive
//   closure in manifest order (names not listed as bundles last, in the order met), without the bundle
//   itself, and ends on cycles. Unknown names give empty lists.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/hash128.h"
#include "engine/core/object.h"

namespace engine {

class BundleManifest : public Object {
  public:
    struct Entry {
        std::string name;
        std::string variant;
        Hash128 hash;
        std::vector<std::string> dependencies;
    };

    explicit BundleManifest(std::string name, std::vector<Entry> entries = {});

    // Parses the JSON form; null plus the place and cause ("1:7: ..." or "/bundles/0/hash: ...").
    static std::unique_ptr<BundleManifest> Parse(std::string name, std::span<const std::uint8_t> bytes,
                                                 std::string& error);

    std::vector<std::string> Bundles() const;
    std::vector<std::string> BundlesWithVariant() const;
    Hash128 Hash(std::string_view name) const;
    std::vector<std::string> Dependencies(std::string_view name) const;
    std::vector<std::string> AllDependencies(std::string_view name) const;

    const std::vector<Entry>& entries() const { return entries_; }

  private:
    const Entry* Find(std::string_view name) const;
    std::vector<Entry> entries_;
};

}  // namespace engine
