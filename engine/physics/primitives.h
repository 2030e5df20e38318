#pragma once
// engine::CreatePrimitive: the built-in shapes as scene objects, each a root of the current scene at the
// origin with a MeshFilter over a built-in mesh, a MeshRenderer with a copy of Material::Default() (one per
// World) and a collider.
//
//   engine::SceneObject& marker = engine::CreatePrimitive(engine::PrimitiveType::Sphere);
//   marker.transform().SetParent(shape.transform());
//
// Contracts:
// - "Sphere": a SphereCollider of radius 0.5 over a sphere mesh of radius 0.5, 24 segments by 16 rings,
//   radial normals and uv (u round the equator, v from the bottom pole).
// - "Cube": a BoxCollider of size 1 over a unit cube of 24 vertices, four per face with the face's normal,
//   uv 0..1 per face, 12 triangles wound outward (cross(b - a, c - a) points out).
// - The meshes are run-time meshes made once per World and shared by every primitive of that World. Main
//   thread only; a current World is needed.
#include "engine/core/scene_object.h"
#include "engine/render/mesh.h"

namespace engine {

enum class PrimitiveType { Sphere, Cube };

SceneObject& CreatePrimitive(PrimitiveType type);
// The shared built-in mesh of a primitive type, made on first use in the current World.
Mesh& PrimitiveMesh(PrimitiveType type);

}  // namespace engine
