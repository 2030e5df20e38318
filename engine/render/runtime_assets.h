#pragma once
// engine::RuntimeAssets: meshes and material copies made in code that belong to the current World rather
// than to the component that made them, so that clones referring to them keep working after their maker
// is gone.
//
//   engine::Mesh& mesh = engine::RuntimeAssets::CreateMesh("gridmesh");
//   filter.sharedMesh = mesh;                               // clones of this object share it
//   engine::Material& glow = engine::RuntimeAssets::CopyMaterial(*shared);
//   engine::DestroyImmediate(mesh);                        // every Ref to it reads null from here
//
// Contracts:
// - A run-time asset lives until it is destroyed (Destroy, at the frame's sweep; DestroyImmediate, at once)
//   or its World ends; every Ref to it then reads null. Its memory goes at the end of the frame it died in
//   (so a pointer held through that frame stays valid), or when the next World starts.
// - CreateMesh(name) gives an empty mesh; CreateMesh(source) a copy of every field under a new id and the
//   same name; CopyMaterial a copy of every field under a new id and the same name.
// - LiveMeshCount and LiveMaterialCount count the run-time assets of the current World not yet destroyed,
//   so a test can see that none leaks.
// - They need a current World (std::logic_error without one). Main thread only.
#include <cstddef>
#include <string>

#include "engine/render/mesh.h"
#include "engine/render/render_records.h"

namespace engine {

class RuntimeAssets {
  public:
    static Mesh& CreateMesh(std::string name = {});
    static Mesh& CreateMesh(const Mesh& source);
    static Material& CopyMaterial(const Material& source);

    static std::size_t LiveMeshCount();
    static std::size_t LiveMaterialCount();
};

}  // namespace engine
