/*
 * Sweeps a rectangular or round cross-section along the samples of a path and keeps the resulting
 * mesh on the object's filter. LateUpdate compares a key of the inputs with the last one and calls
 * UpdateMesh when they differ; ManualUpdate rebuilds regardless. Within a build, Sample fills the
 * points and frames that the Calc methods read, and those methods share one vertex layout, so a
 * change to it must be made in all of them. The new mesh waits in newMesh until Update hands it to
 * the filter and destroys the one shown before.
 */
#include "framework/mechanics/paint/orv_path_wrapper.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include <fmt/format.h>

#include "engine/core/console.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/runtime_assets.h"
#include "framework/mechanics/paint/math_utils.h"

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kPi = 3.1415927f;
// A tube of more sides than this would need hundreds of thousands of vertices per face ring: refused.
constexpr int kMaxSides = 1024;

// Compares the squared length, so vectors shorter than about 0.00001 count as zero.
bool IsZero(const Vector3& v) {
    return v.sqrMagnitude() < 1e-10f;
}

}  // namespace

// Runs before the key is built, so the key and the mesh both see the corrected settings.
// References already found are kept.
void OrvPathWrapper::ParamConstraints() {
    if (!renderComp) renderComp = object().GetComponent<engine::MeshRenderer>();
    if (!meshFilterComp) meshFilterComp = object().GetComponent<engine::MeshFilter>();
    if (!pathMagic) pathMagic = object().GetComponent<OrvPathMagic>();
    if (engine::MeshRenderer* renderer = renderComp.Get(); renderer != nullptr && renderer->sharedMaterial() != mat.Get())
        renderer->SetSharedMaterial(mat);
    // Two keys of value 0 mean no swelling anywhere along the path.
    if (radiusAdCurve.empty()) radiusAdCurve = engine::Curve({{0, 0}, {1, 0}});
    if (isRectangle)
        sides = 4;
    else if (sides <= 2)
        sides = 3;
}

void OrvPathWrapper::ManualUpdate() {
    ParamConstraints();
    UpdateMesh();
    // Stored so that the next LateUpdate does not build the same mesh again.
    lastKey_ = BuildKey();
    built_ = true;
}

void OrvPathWrapper::Sample() {
    // Empty points are the signal for the Calc methods to produce nothing, which leaves an empty
    // mesh.
    points_.clear();
    const OrvPathMagic* path = pathMagic.Get();
    if (path == nullptr || path->waypoints.size() < 2) return;  // nothing to sweep along
    points_ = path->GetWaypointPos();
    MathUtils::CalcVectors(points_, normals_, tangents_, bitangents_);
}

void OrvPathWrapper::CalcVertex(std::vector<Vector3>& vertices) {
    vertices.clear();
    firstSection_.clear();
    lastSection_.clear();
    const int n = static_cast<int>(points_.size());
    if (n < 2) return;
    const std::vector<Vector3>& P = points_;
    const std::vector<Vector3>& N = normals_;
    const std::vector<Vector3>& T = tangents_;
    const std::vector<Vector3>& B = bitangents_;
    const int Z = sides;
    // Vertices in one strip: the end sections appear once and the inner ones twice. With 100
    // samples c is 198, and a four-sided tube needs 2 * 4 * 198 = 1584 side vertices, plus 8 for
    // the caps.
    const std::size_t c = static_cast<std::size_t>(2 * n - 2);
    const float fn = static_cast<float>(n);
    vertices.reserve(2 * static_cast<std::size_t>(Z) * c + 2 * static_cast<std::size_t>(Z));

    // The curve swells the corner away from its sample (or straight up, for top corners only), then the
    // twist turns it about the sample's tangent.
    auto place = [&](const Vector3& corner, int k, float f, const Vector3& centre, const Vector3& axis, float angle) {
        const float s = radiusAdCurve.Evaluate(f) * curveMultiply;
        const Vector3 out = corner - P[k];
        Vector3 direction;
        if (onlyDisplaceTopVertex)
            direction = Vector3::Angle(out, B[k]) < 90 ? B[k] : Vector3::zero;
        else
            direction = out.normalized();
        return MathUtils::RotateAround(corner + direction * s, centre, axis, angle);
    };

    // The signs walk round the rectangle corner by corner, and rectSize holds half extents: (1,
    // 0.5) gives a section 2 wide and 1 high.
    static constexpr int kRectSigns[4][2] = {{1, -1}, {1, 1}, {-1, 1}, {-1, -1}};
    std::vector<Vector3> strip, first;
    strip.reserve(c);
    for (int i = 0; i < Z; ++i) {
        Vector3 q;
        float angle = rotate;
        if (isRectangle) {
            q = P[0] + N[0] * (rectSize.x * static_cast<float>(kRectSigns[i % 4][0])) +
                B[0] * (rectSize.y * static_cast<float>(kRectSigns[i % 4][1]));
        } else {
            // Each tube corner starts at this same point and is separated by its angle: six sides
            // give steps of 60 degrees on top of rotate.
            q = P[0] + N[0] * tubeRadius;
            angle += static_cast<float>(i) * 360.0f / static_cast<float>(Z);
        }
        // carried is the plain corner, without swelling or twist. It alone moves on from sample to
        // sample, so those effects are computed afresh at each one and do not build up along the
        // strip.
        Vector3 carried = MathUtils::RotateAround(q, P[0], T[0], angle);
        strip.clear();
        strip.push_back(place(carried, 0, 1.0f / fn, P[1], T[1], twist / fn));
        for (int k = 1; k < n; ++k) {
            // The corner slides along the segment's direction until it meets the plane through
            // sample k across its tangent, which mitres the joint. When samples coincide, the loop
            // below looks ahead for one that gives a direction.
            Vector3 d = (P[k] - P[k - 1]).normalized();
            for (int j = k + 1; IsZero(d) && j < n; ++j) d = (P[j] - P[k - 1]).normalized();
            // Without a direction, or along the plane, the intersection would divide by zero.
            if (!IsZero(d) && std::abs(Vector3::Dot(d, T[k])) >= 1e-6f)
                carried = MathUtils::RayPlaneIntersect(carried, d, T[k], P[k] + N[k]);
            Vector3 corner = carried;
            // In a bend sharper than a right angle, a corner farther out than both adjoining
            // segments are long is pulled in to their mean length. With segments of 0.2 and 0.4, a
            // corner at distance 1 moves to 0.3. The last sample is left out because it has no
            // successor.
            if (cornerCorrection && k <= n - 2) {
                const Vector3 u = P[k - 1] - P[k];
                const Vector3 w = P[k + 1] - P[k];
                if (Vector3::Angle(u, w) < 90) {
                    const float r = (carried - P[k]).magnitude();
                    const float lu = u.magnitude(), lw = w.magnitude();
                    if (r > lu && r > lw) corner = P[k] + (carried - P[k]).normalized() * ((lu + lw) / 2);
                }
            }
            // The fraction is k / n, so with 100 samples a twist of 90 turns sample 50 by 45
            // degrees, and the last sample gets 0.99 of the full twist.
            const float fk = static_cast<float>(k) / fn;
            const Vector3 v = place(corner, k, fk, P[k], T[k], twist * fk);
            strip.push_back(v);
            // Inner samples are doubled so that each segment owns both its ends. Four samples give
            // the strip 0, 1, 1, 2, 2, 3, with segment k at indices 2k - 2 and 2k - 1.
            if (k < n - 1) strip.push_back(v);
        }
        firstSection_.push_back(strip.front());
        lastSection_.push_back(strip.back());
        vertices.insert(vertices.end(), strip.begin(), strip.end());
        // Each corner's strip is stored twice, once for each adjoining face, so that faces share
        // no vertices and can differ in normals and UVs. Corner 0 keeps its second copy for the
        // very end, where it closes the last face; face f therefore lies between strips 2f and 2f
        // + 1.
        if (i > 0)
            vertices.insert(vertices.end(), strip.begin(), strip.end());
        else
            first = strip;
    }
    vertices.insert(vertices.end(), first.begin(), first.end());
    // The last section comes before the first; CalcTriangle and CalcNormal rely on this order.
    if (cap) {
        vertices.insert(vertices.end(), lastSection_.begin(), lastSection_.end());
        vertices.insert(vertices.end(), firstSection_.begin(), firstSection_.end());
    }
}

void OrvPathWrapper::CalcTriangle(std::vector<int>& triangles) {
    triangles.clear();
    const int n = static_cast<int>(points_.size());
    if (n < 2) return;
    const int Z = sides;
    const int c = 2 * n - 2;
    triangles.reserve(static_cast<std::size_t>(Z) * c * 3 + 6 * static_cast<std::size_t>(Z));
    for (int f = 0; f < Z; ++f) {
        // Strips a and b border face f. Each even j adds the first triangle of a segment and the
        // following odd j the second: j = 0 gives (a + 1, a, b) and j = 1 gives (a + 1, b, b + 1).
        // As c is even, the last j is odd and a + j + 1 stays inside the strip.
        const int a = 2 * f * c;
        const int b = a + c;
        for (int j = 0; j < c; ++j) {
            const bool even = j % 2 == 0;
            if (!flip) {
                if (even)
                    triangles.insert(triangles.end(), {a + j + 1, a + j, b + j});
                else
                    triangles.insert(triangles.end(), {a + j, b + j - 1, b + j});
            } else {
                if (even)
                    triangles.insert(triangles.end(), {a + j, a + j + 1, b + j});
                else
                    triangles.insert(triangles.end(), {b + j - 1, a + j, b + j});
            }
        }
    }
    // Each cap is a fan around its first corner, Z - 2 triangles in all, so a rectangle takes two.
    // The fans wind in opposite directions because the two ends face opposite ways.
    if (cap && Z >= 3) {
        const int c0 = 2 * Z * c;
        const int c1 = c0 + Z;
        for (int i = 1; i <= Z - 2; ++i) triangles.insert(triangles.end(), {c0, c0 + i, c0 + i + 1});
        for (int i = 1; i <= Z - 2; ++i) triangles.insert(triangles.end(), {c1, c1 + i + 1, c1 + i});
    }
}

void OrvPathWrapper::CalcNormal(const std::vector<Vector3>& vertices, std::vector<Vector3>& normals) {
    normals.clear();
    const int n = static_cast<int>(points_.size());
    if (n < 2) return;
    const int Z = sides;
    const int c = 2 * n - 2;
    normals.reserve(vertices.size());
    for (int g = 0; g < 2 * Z; ++g)
        for (int j = 0; j < c; ++j) {
            // (j + 1) / 2 maps a strip index back to its sample: 0 to 0, 1 and 2 to 1, 3 and 4 to
            // 2. Both copies of a corner get the same outward normal, which hides the edge between
            // faces.
            const Vector3 radial = (vertices[static_cast<std::size_t>(g * c + j)] - points_[(j + 1) / 2]).normalized();
            normals.push_back(flip ? radial * -1.0f : radial);
        }
    if (cap) {
        // The end cap faces along the path and the start cap against it, in the order in which
        // CalcVertex appended them.
        for (int i = 0; i < Z; ++i) normals.push_back(tangents_[n - 1]);
        for (int i = 0; i < Z; ++i) normals.push_back(tangents_[0] * -1.0f);
    }
}

void OrvPathWrapper::CalcUV(const std::vector<Vector3>& vertices, std::vector<Vector2>& uvs) {
    uvs.clear();
    const int n = static_cast<int>(points_.size());
    if (n < 2) return;
    const int Z = sides;
    const int c = 2 * n - 2;
    uvs.resize(static_cast<std::size_t>(2 * Z * c));
    const auto at = [&](int g, int j) { return static_cast<std::size_t>(g * c + j); };
    for (int g = 0; g < 2 * Z; ++g) {
        // Both copies of a corner share one u: with four sides, strip 0 gets 0, strips 1 and 2 get
        // 0.25, and strip 7 gets 1. The closing copy of corner 0 thus ends at 1 instead of jumping
        // back to 0.
        const float u0 = static_cast<float>((g + 1) / 2) / static_cast<float>(Z);
        if (UVmethod == 2) {
            // This method adds the offset before tiling, while the others tile first and then add
            // it.
            const float u = (u0 + UVOffset.x) * UVTile.x;
            if (g > 0 && g % 2 == 0) {  // the second copy of a strip takes the first's coordinates
                for (int j = 0; j < c; ++j) uvs[at(g, j)] = uvs[at(g - 1, j)];
                continue;
            }
            for (int k = 1; k < n; ++k) {
                const int s = 2 * k - 2, e = 2 * k - 1;
                const Vector3& vs = vertices[at(g, s)];
                const Vector3& ve = vertices[at(g, e)];
                const float length = (ve - vs).magnitude();
                float v = UVOffset.y;
                if (g > 0) {
                    // Continue from the neighbouring strip: W's offset from V along this strip's segment.
                    const Vector3& w = vertices[at(g - 1, s)];
                    const Vector3& wNext = vertices[at(g - 1, e)];
                    // Line h is the slanted distance between the strips' segment starts and dist
                    // the perpendicular one, so Pythagoras gives the shift along the segment: 5
                    // and 3 give 4. Rounding can push the radicand below zero, hence the clamp,
                    // which keeps NaN out of the UVs.
                    const float h = (w - vs).magnitude();
                    const float dist = MathUtils::PointLineDistance(w, vs, ve);
                    const float radicand = h * h - dist * dist;
                    const float along = radicand > 0 ? std::sqrt(radicand) : 0.0f;
                    // The shift is added when this strip's segment starts ahead of the neighbour's
                    // in the direction of travel, and subtracted when it starts behind.
                    const float sign = Vector3::Angle(wNext - w, vs - w) <= 90 ? 1.0f : -1.0f;
                    v = uvs[at(g - 1, s)].y + sign * along * UVTile.y;
                }
                uvs[at(g, s)] = Vector2(u, v);
                uvs[at(g, e)] = Vector2(u, v + length * UVTile.y);
            }
            continue;
        }
        const float u = u0 * UVTile.x + UVOffset.x;
        // Spreads v evenly by vertex index from 0 to 1 before tiling, whatever the real distances
        // are.
        if (UVmethod == 0) {
            for (int j = 0; j < c; ++j)
                uvs[at(g, j)] = Vector2(u, static_cast<float>(j) / static_cast<float>(2 * n - 3) * UVTile.y + UVOffset.y);
            continue;
        }
        // Method 1 (and any other number): arc length along the strip.
        float total = 0;
        for (int k = 1; k < n; ++k) {
            const int s = 2 * k - 2, e = 2 * k - 1;
            uvs[at(g, s)] = Vector2(u, total * UVTile.y + UVOffset.y);
            // The length is added between the two ends of a segment, so the doubled vertex that
            // starts the next segment gets the same v as the one that ended this one.
            total += (vertices[at(g, e)] - vertices[at(g, s)]).magnitude();
            uvs[at(g, e)] = Vector2(u, total * UVTile.y + UVOffset.y);
        }
    }
    if (cap) {
        // The caps map to a circle around the UV origin. CapUVTile.y scales its radius, and
        // CapUVTile.x turns it by an angle in radians.
        const float radius = 2 * tubeRadius * CapUVTile.y;
        for (int copy = 0; copy < 2; ++copy)
            for (int k = 0; k < Z; ++k) {
                const float theta = static_cast<float>(k) * 2 * kPi / static_cast<float>(Z) + CapUVTile.x;
                uvs.emplace_back(radius * std::cos(theta), radius * std::sin(theta));
            }
    }
}

void OrvPathWrapper::PivotAdjust(std::vector<Vector3>& vertices) {
    if (bitangents_.empty()) return;
    // One vector moves the whole mesh rigidly by half the section's height, along the first
    // sample's bitangent.
    const Vector3 lift = bitangents_[0] * (isRectangle ? rectSize.y : tubeRadius);
    for (Vector3& v : vertices) v += lift;
}

void OrvPathWrapper::UpdateMesh() {
    // A mesh built but never handed over is superseded here.
    if (engine::Mesh* pending = newMesh.Get(); pending != nullptr && pending != shown_.Get())
        engine::DestroyImmediate(*pending);
    engine::Mesh& mesh = engine::RuntimeAssets::CreateMesh(object().name() + "_SplineMesh");
    newMesh = mesh;
    // Raised even when the build is refused below, so the empty mesh still replaces the old one.
    updateFlag = true;
    ++rebuilds_;
    if (sides > kMaxSides) {
        engine::Console().Error(fmt::format("OrvPathWrapper.UpdateMesh on {}: {} sides are more than {}; the mesh stays empty",
                                            object().name(), sides, kMaxSides));
        return;
    }
    Sample();
    CalcVertex(vertices_);
    CalcUV(vertices_, uvs_);
    CalcTriangle(triangles_);
    // Set before the indices, which must fit the format. A tube of 1024 sides over 100 samples has
    // 405504 side vertices, far beyond what 16 bits can address.
    mesh.SetIndexFormat(vertices_.size() > static_cast<std::size_t>(engine::Mesh::kMaxUInt16Vertices)
                            ? engine::IndexFormat::UInt32
                            : engine::IndexFormat::UInt16);
    if (!mesh.SetVertices(vertices_)) return;  // the setter named the fault
    mesh.SetUV(uvs_);
    mesh.SetTriangles(triangles_, 0);
    if (smooth) {
        // Must come before PivotAdjust: the normals are measured from points_, which do not move
        // with the lifted vertices.
        CalcNormal(vertices_, meshNormals_);
        mesh.SetNormals(meshNormals_);
    } else {
        mesh.RecalculateNormals();
    }
    if (!centerPivot) {
        PivotAdjust(vertices_);
        mesh.SetVertices(vertices_);
    }
    // Comes last so that the bounds enclose the lifted positions.
    mesh.RecalculateBounds();
}

// Lists the inputs that trigger a rebuild, so a new setting that shapes the mesh has to be added
// here or changing it will go unnoticed. Waypoint rotations and durations are left out because the
// sampled positions do not use them.
std::vector<std::uint32_t> OrvPathWrapper::BuildKey() const {
    std::vector<std::uint32_t> key;
    // Comparing bits makes a NaN equal to itself; compared as a float, it would force a rebuild in
    // each frame.
    auto put = [&key](float f) { key.push_back(std::bit_cast<std::uint32_t>(f)); };
    // Split into two halves so that a 64-bit pointer keeps its upper bits.
    auto putInt = [&key](std::int64_t i) {
        key.push_back(static_cast<std::uint32_t>(i));
        key.push_back(static_cast<std::uint32_t>(static_cast<std::uint64_t>(i) >> 32));
    };
    auto putVector = [&put](const Vector3& v) { put(v.x), put(v.y), put(v.z); };
    const OrvPathMagic* path = pathMagic.Get();
    putInt(reinterpret_cast<std::intptr_t>(path));
    if (path != nullptr) {
        putInt(path->loop);
        putInt(static_cast<std::int64_t>(path->waypoints.size()));
        for (const Waypoint& w : path->waypoints) putVector(w.position), putVector(w.inTangent), putVector(w.outTangent);
    }
    for (bool b : {isRectangle, cap, flip, centerPivot, smooth, cornerCorrection, onlyDisplaceTopVertex}) putInt(b);
    putInt(sides);
    putInt(UVmethod);
    for (float f : {rectSize.x, rectSize.y, tubeRadius, rotate, twist, curveMultiply, UVTile.x, UVTile.y, UVOffset.x,
                    UVOffset.y, CapUVTile.x, CapUVTile.y})
        put(f);
    for (const engine::Keyframe& k : radiusAdCurve.keys()) put(k.time), put(k.value), put(k.inTangent), put(k.outTangent);
    putInt(reinterpret_cast<std::intptr_t>(mat.Get()));
    return key;
}

void OrvPathWrapper::Update() {
    if (!updateFlag) return;
    updateFlag = false;
    if (!meshFilterComp) meshFilterComp = object().GetComponent<engine::MeshFilter>();
    engine::Mesh* next = newMesh.Get();
    // After a repeated handover of the same mesh, old equals next and must survive.
    if (engine::Mesh* old = shown_.Get(); old != nullptr && old != next) engine::DestroyImmediate(*old);
    shown_ = newMesh;
    if (engine::MeshFilter* filter = meshFilterComp.Get()) filter->sharedMesh = newMesh;
}

void OrvPathWrapper::LateUpdate() {
    ParamConstraints();
    // Taken before the build and stored after it, so that lastKey_ describes the inputs the mesh
    // was made from.
    std::vector<std::uint32_t> key = BuildKey();
    if (built_ && key == lastKey_) return;
    UpdateMesh();
    lastKey_ = std::move(key);
    built_ = true;
}

void OrvPathWrapper::OnDestroy() {
    // A mesh already handed over is in both references; the comparison leaves it to the line
    // below, so it is destroyed once.
    if (engine::Mesh* pending = newMesh.Get(); pending != nullptr && pending != shown_.Get())
        engine::DestroyImmediate(*pending);
    if (engine::Mesh* shown = shown_.Get()) engine::DestroyImmediate(*shown);
}
