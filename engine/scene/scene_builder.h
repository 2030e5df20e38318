#pragma once
// engine::BuildDocument: makes the objects of a checked SceneDocument in the current World.
//
//   engine::BuildOptions options{.owner = "base.orv", .entry = "Default/Base/tree.template"};
//   std::vector<engine::Ref<engine::SceneObject>> roots =
//       engine::BuildDocument(*document, &engine::World::Current().prototypeRoot(), options);
//
// Contracts:
// - Roots go under `parent`, or become roots of the active scene when it is null; subtrees are made in
//   pre-order, components in file order, inactive objects and disabled components as written.
// - Everything is made inside one BuildScope: every field and reference of every object is set before the
//   first Awake, and Awake/OnEnable then run by execution order, then build order.
// - Object and component references point into what this call built. Asset references are resolved
//   through the asset lookup: {"bundle","asset"} in that open bundle, {"asset"} in `owner`, {"resource"}
//   in the built-in store. A bundle that is not open, a missing asset or one of a type the field does not
//   take logs one console error and leaves the field null; building goes on. Building never fails on
//   content that passed the check.
// - A placed template node ({"name", "template": asset reference}) is a copy of that template made in its
//   place, inside the same BuildScope (its Awakes run with the scene's, in build order), renamed to the
//   node's name and posed as the node says when it gives a transform. A template that does not load logs
//   one console error and leaves an empty object of that name.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/scene_document.h"

namespace engine {

class Object;
class SceneObject;
class Transform;

struct BuildOptions {
    std::string owner;  // the bundle name, or "resources" for the built-in store
    std::string entry;  // the file's path, for messages
};

// How building finds an asset: (bundle or empty for the owner's, asset, resource?) -> the asset, or null
// with `error` set. `owner` is BuildOptions::owner. Installed by the bundle system.
struct AssetQuery {
    std::string_view owner;
    std::string_view bundle;  // empty: the owner itself
    std::string_view asset;
    bool resource = false;  // {"resource": path}: the built-in store
    std::function<bool(const Object&)> fits;
};
using AssetLookup = std::function<Ref<Object>(const AssetQuery& query, std::string& error)>;
void SetAssetLookup(AssetLookup lookup);

std::vector<Ref<SceneObject>> BuildDocument(const SceneDocument& document, Transform* parent,
                                            const BuildOptions& options);

// Sets a data asset's fields from its document; problems are logged with `options`.
void ApplyDataAssetFields(const SceneDocument& document, Object& asset, const BuildOptions& options);

}  // namespace engine
