#pragma once
// engine::InstallContentLoaders: scenes, templates and data assets as bundle and resource content.
//
//   engine::RegisterTypes(engine::TypeRegistry::Global());
//   engine::InstallContentLoaders();                     // once at start-up; again is harmless
//   engine::ResourceStore::Mount(data + "/resources.orv", 7);   // its scenes become built-in scenes
//   engine::Ref<engine::SceneObject> tree = bundle->Load<engine::SceneObject>("alertView");
//
// Contracts:
// - ".scene" entries are scenes: never loaded as assets. Every scene of an opening bundle, and of the
//   mounted resource store, registers with engine::Scenes under its file name without extension; the
//   bundle's scenes leave the registry when it unloads. A scene's file is read and checked when a load is
//   asked for, and the checked description is kept while its bundle is open.
// - ".template": loading gives the prototype root, a scene object under World::prototypeRoot(), outside
//   every scene: never updated, searched or woken. It is destroyed when its bundle unloads. Changing it
//   changes later copies.
// - ".asset": {"format":1,"type":"Ns.Type","fields":{...}}: a registered class deriving from
//   engine::DataAsset, named after the file, with its fields set.
// - A file that fails its check fails that load only, with the place ("line:column" or a JSON pointer)
//   in the message the bundle logs. Checks use TypeRegistry::Global().
// - Asset references in content resolve against the open bundles and the resource store: by name as
//   BundleFile::Load takes it, the first entry in archive order whose object fits the field.
// - BuiltInSceneList(): the mounted resource store's scenes by name, the built-in scene list whose first
//   entry starts the run. The names in the store's text entry "SceneList.txt" (one a line; blank lines,
//   surrounding blanks and names with no scene in the store skipped) come first, in that order; the other
//   scenes follow in archive order. Nothing mounted: empty.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

void InstallContentLoaders();
std::vector<std::string> BuiltInSceneList();

}  // namespace engine
