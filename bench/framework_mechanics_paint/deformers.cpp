// Mesh deformers against plain baselines measured in the same run:
// - one frame-mode dent request on a 129 x 129 landscape (16,641 vertices), normals recalculated;
// - a scroll-mode deformation of a 65 x 65 sheet with a changing progress;
// - SkinnedMeshRenderer::Bake of 10,000 vertices with four weights each over 32 bones.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "bench/ratio_reporter.h"
#include "bench/summary.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/runtime_assets.h"
#include "framework/mechanics/paint/fold_line.h"
#include "framework/mechanics/paint/mesh_modifier.h"
#include "framework/mechanics/paint/paper_scroll_control.h"

namespace {

using engine::Vector3;

// A flat lattice of n x n quads over size x size, centred on the origin.
void Lattice(engine::Mesh& m, int n, float size) {
    // The n + 1 vertices per side are stored row by row along x, so n = 128 gives 129 x 129 =
    // 16,641 of them.
    std::vector<Vector3> v;
    std::vector<int> t;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i)
            v.emplace_back(size * (static_cast<float>(i) / n - 0.5f), 0.0f, size * (static_cast<float>(j) / n - 0.5f));
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            // Index c is one row further in z than a. For n = 128 the first quad uses 0, 1, 129
            // and 130, and its triangles 0, 129, 1 and 1, 129, 130 wind so that both face up.
            const int a = j * (n + 1) + i, b = a + 1, c = a + n + 1, d = c + 1;
            t.insert(t.end(), {a, c, b, b, c, d});
        }
    }
    m.SetVertices(std::move(v));
    m.SetTriangles(std::move(t), 0);
}

Vector3 DentPoint(std::int64_t i) {
    // The x and z positions cycle with periods 17 and 13, which share no factor, so a point
    // returns after 221 requests. Both coordinates stay from -1.5 to below 1.5, within the 4-unit
    // sheet's local extent.
    return {-1.5f + 3.0f * static_cast<float>(i % 17) / 17, 0, -1.5f + 3.0f * static_cast<float>(i % 13) / 13};
}
Vector3 DentDir(std::int64_t i) {
    // Even requests push down and odd ones up by 0.001. As 221 is odd, a point gets the opposite
    // sign on its next visit, which keeps the dents from building up over a long run.
    return {0, (i & 1) ? 0.001f : -0.001f, 0};
}

struct Landscape {
    engine::World world;
    MeshModifier* modifier = nullptr;
    Landscape() {
        engine::Mesh& mesh = engine::RuntimeAssets::CreateMesh("landscape");
        Lattice(mesh, 128, 4);
        auto& obj = world.CreateObject("landscape");
        // The offset and the 30-degree turn make local and world coordinates differ, so distances
        // to a world-space dent need the transform. The turn is about y alone, so local and world
        // heights still change by the same amount.
        obj.transform().SetPosition({0.5f, 0, -0.25f});
        obj.transform().SetEulerAngles({0, 30, 0});
        // The filter is added and given its mesh before the modifier, which works on that mesh,
        // and both are added within one build scope.
        engine::BuildScope scope(world);
        obj.AddComponent<engine::MeshFilter>().sharedMesh = mesh;
        modifier = &obj.AddComponent<MeshModifier>();
    }
};

void BM_Dent(benchmark::State& state) {
    Landscape l;
    std::int64_t i = 0;
    for (auto _ : state) {
        l.modifier->InteractiveLandscape_ModifyMesh(DentPoint(i), 0.8f, DentDir(i));
        ++i;
    }
}

void BM_DentBaseline(benchmark::State& state) {
    Landscape l;
    engine::Mesh& mesh = *l.modifier->GetComponent<engine::MeshFilter>()->mesh();
    std::vector<Vector3> stored = mesh.vertices;
    // The object does not move during the run, so the matrix is taken once.
    const engine::Matrix4x4 toWorld = l.modifier->transform().localToWorldMatrix();
    std::int64_t i = 0;
    for (auto _ : state) {
        const Vector3 at = DentPoint(i);
        const float dy = DentDir(i).y;
        // The array is kept across iterations, so the dents accumulate. The distance is measured
        // in world space, but the change is applied to the local height.
        for (Vector3& v : stored) {
            const float r = Vector3::Distance(toWorld.MultiplyPoint3x4(v), at);
            // The falloff is a quarter cosine that reaches zero at the rim, so the dent has no
            // step at its edge. At the centre the full 0.001 applies, at r = 0.4 the angle is 45
            // degrees and 0.00071 applies, and at r = 0.8 nothing does.
            if (r < 0.8f) v.y += dy * std::cos(r * 90 / 0.8f * 3.1415927f / 180);
        }
        mesh.vertices = stored;
        mesh.RecalculateNormals();
        benchmark::DoNotOptimize(mesh.normals.data());
        ++i;
    }
}

struct Paper {
    engine::World world;
    PaperScrollControl* control = nullptr;
    Paper() {
        engine::Mesh& mesh = engine::RuntimeAssets::CreateMesh("sheet");
        Lattice(mesh, 64, 2);
        auto& obj = world.CreateObject("control");
        control = &obj.AddComponent<PaperScrollControl>();
        control->scrollMode = PaperScrollControl::EScrollMode::Scroll;
        // The fold line travels from x -1 to 1, the full width of the 2-unit sheet.
        control->lineFrom = -1;
        control->lineTo = 1;
        // Both keys hold 0.1, so the radius is constant. The baseline hard-codes the same value,
        // and the two must be changed together.
        control->radiusCurve = engine::Curve{{0, 0.1f}, {1, 0.1f}};
        auto& paper = world.CreateObject("paper", obj);
        auto& filter = paper.AddComponent<engine::MeshFilter>();
        filter.sharedMesh = mesh;
        control->AddMesh(filter);
        // One deformation runs during set-up, so first-time work is not timed and the baseline
        // starts from the same prepared control.
        control->Deform();
    }
};

float Progress(std::int64_t i) {
    // Values go from 0 to 1 inclusive in 97 steps: i = 48 gives 0.5, 96 gives 1 and 97 starts
    // again at 0. Neighbouring values always differ, so no iteration repeats the previous
    // progress.
    return static_cast<float>(i % 97) / 96;
}

void BM_Scroll(benchmark::State& state) {
    Paper p;
    std::int64_t i = 0;
    for (auto _ : state) {
        p.control->Scroll(Progress(i));
        p.control->Deform();
        ++i;
    }
}

// The same unrolling and rotations about the fold line with engine::Quaternion, written back with normals.
void BM_ScrollBaseline(benchmark::State& state) {
    Paper p;
    PaperScrollControl& c = *p.control;
    // The undeformed positions are copied once. Each iteration rolls the sheet from these instead
    // of from the last result, so errors do not build up.
    const std::vector<Vector3> origin = c.scrollMeshs[0].orginPositions;
    engine::Mesh& mesh = *c.scrollMeshs[0].mesh;
    std::vector<Vector3> out(origin.size());
    std::int64_t i = 0;
    for (auto _ : state) {
        const float progress = Progress(i);
        // With the range -1 to 1, a progress of 0.5 puts the line at x 0.
        const float line = c.lineFrom + progress * (c.lineTo - c.lineFrom);
        const Vector3 a(line, 0, 1), b(line, 0, -1);
        const Vector3 axis = (b - a).normalized();
        const float radius = 0.1f, shrink = c.scrollShrink, t = 1;
        for (std::size_t k = 0; k < origin.size(); ++k) {
            const Vector3& q = origin[k];
            // Vertices on the other side of the line are still flat and are copied as they are.
            if (!FoldLine::IsVertexOnMarkLineRight(q, a, b)) {
                out[k] = q;
                continue;
            }
            const Vector3 v = FoldLine::Point2LineVec(q, a, b);
            float d = v.magnitude();
            // A vertex practically on the line has no usable direction, so n becomes zero instead
            // of the result of a division by almost nothing.
            const Vector3 n = d > 0.00001f ? v / d : Vector3::zero;
            const Vector3 h = engine::Quaternion::AngleAxis(90, axis) * n;
            float turned = 0, lift = 0, diameter = 2 * radius, half = 3.1415927f * radius;
            // Each pass uses up one half turn of the roll. The sign of the diameter flips so that
            // the next half turn comes back across the roll, and the shrink factor tightens it.
            // The 0.01 floor matters when shrink is below 1: the half turns then add up to a
            // finite length that may never cover d, and the loop would not end without it.
            while (half >= 0.01f && half <= d) {
                lift += diameter;
                diameter = -(diameter * shrink);
                d -= half;
                half *= shrink;
                turned += 180;
            }
            // What is left of d becomes an angle within the current half turn. As an illustration
            // with a shrink of 0.9, d = 0.5 takes one pass, leaving d 0.186, half 0.283, lift 0.2
            // and diameter -0.18. The angle is then 180 + 118.3 - 90 = 208.3 degrees.
            const Vector3 dir = engine::Quaternion::AngleAxis(turned + d * 180 / half - 90, axis) * n;
            // Adding half the signed diameter moves the lift to the centre of the current half
            // turn; in the same illustration it is 0.2 - 0.09 = 0.11.
            lift += diameter * 0.5f;
            const float e = std::abs(diameter * 0.5f) * (1 - std::clamp(q.y / t, -1.0f, 1.0f) * (1 - shrink));
            // q - v is the foot of the vertex on the fold line. The roll's centre is raised from
            // there along h, and the vertex is placed at distance e from that centre.
            out[k] = (q - v) + h * lift + dir * e;
        }
        mesh.vertices = out;
        mesh.RecalculateNormals();
        benchmark::DoNotOptimize(mesh.normals.data());
        ++i;
    }
}

constexpr int kBones = 32;
constexpr int kSkinVertices = 10000;

struct Skin {
    engine::World world;
    engine::SkinnedMeshRenderer* renderer = nullptr;
    engine::Mesh* shared = nullptr;
    Skin() {
        engine::Mesh& mesh = engine::RuntimeAssets::CreateMesh("skin");
        shared = &mesh;
        std::vector<Vector3> v, n;
        std::vector<engine::BoneWeight> w;
        for (int i = 0; i < kSkinVertices; ++i) {
            // The vertices form a 100 x 100 grid with a spacing of 0.1.
            const float x = static_cast<float>(i % 100) / 10, z = static_cast<float>(i / 100) / 10;
            v.emplace_back(x, std::sin(x + z) * 0.1f, z);
            n.emplace_back(0.0f, 1.0f, 0.0f);
            engine::BoneWeight bw;
            for (int k = 0; k < 4; ++k) {
                // Steps of 5 modulo 32 give four different bones per vertex; vertex 1 uses 7, 12,
                // 17 and 22. The weights are 0.1, 0.2, 0.3 and 0.4, which add up to 1.
                bw.boneIndex[k] = (i * 7 + k * 5) % kBones;
                bw.weight[k] = 0.1f + 0.1f * static_cast<float>(k);
            }
            w.push_back(bw);
        }
        mesh.SetVertices(std::move(v));
        mesh.SetNormals(std::move(n));
        mesh.SetBoneWeights(std::move(w));
        std::vector<engine::Matrix4x4> poses;
        auto& root = world.CreateObject("skin");
        renderer = &root.AddComponent<engine::SkinnedMeshRenderer>();
        renderer->sharedMesh = mesh;
        engine::Transform* parent = &root.transform();
        for (int b = 0; b < kBones; ++b) {
            auto& bone = world.CreateObject("bone", parent->object());
            bone.transform().SetLocalPosition({0.3f, 0, 0});
            bone.transform().SetLocalEulerAngles({0, 0, 2.0f * static_cast<float>(b % 5)});
            // The inverse matrix is taken while the bone is in its rest pose. Poses and bones are
            // appended together, because a bone index must select the matching entry in both.
            poses.push_back(bone.transform().worldToLocalMatrix());
            renderer->bones.emplace_back(bone.transform());
            // Making the bone the next parent turns the 32 bones into one chain, so moving one
            // also moves those after it.
            parent = &bone.transform();
        }
        mesh.SetBindPoses(std::move(poses));
        // Bone 3 goes from its rest angle of 6 degrees to 20 after the bind poses were taken.
        // Bones 3 to 31 thus leave the rest pose, and the bake has a real deformation to compute.
        renderer->bones[3]->SetLocalEulerAngles({0, 0, 20});
    }
};

void BM_Bake(benchmark::State& state) {
    Skin s;
    // The result goes into a separate mesh, so the shared one stays unchanged as the source for
    // the next iteration.
    engine::Mesh& into = engine::RuntimeAssets::CreateMesh("baked");
    for (auto _ : state) {
        s.renderer->Bake(into);
        benchmark::DoNotOptimize(into.vertices.data());
    }
}

// The same per-bone matrices and four-weight blend of positions and normals over flat arrays.
void BM_BakeBaseline(benchmark::State& state) {
    Skin s;
    const engine::Mesh& m = *s.shared;
    std::vector<Vector3> pos(m.vertices.size()), nor(m.vertices.size());
    std::vector<engine::Matrix4x4> skin(kBones);
    for (auto _ : state) {
        const engine::Matrix4x4 toLocal = s.renderer->transform().worldToLocalMatrix();
        // Read from right to left: the bind pose takes a vertex into bone space, the bone takes it
        // to the world, and toLocal brings it back to the renderer's space. The matrices are
        // rebuilt in each iteration because that is part of the work compared.
        for (int b = 0; b < kBones; ++b) skin[b] = toLocal * s.renderer->bones[b]->localToWorldMatrix() * m.bindPoses[b];
        for (std::size_t i = 0; i < m.vertices.size(); ++i) {
            const engine::BoneWeight& bw = m.boneWeights[i];
            float sum[16] = {};
            float total = 0;
            for (int k = 0; k < 4; ++k) {
                const float* x = skin[bw.boneIndex[k]].m;
                for (int e = 0; e < 16; ++e) sum[e] += bw.weight[k] * x[e];
                total += bw.weight[k];
            }
            engine::Matrix4x4 blend;
            // Dividing by the total normalises the weights. It needs a total other than zero,
            // which the weights set up in Skin guarantee.
            for (int e = 0; e < 16; ++e) blend.m[e] = sum[e] / total;
            pos[i] = blend.MultiplyPoint3x4(m.vertices[i]);
            // A normal is a direction, so it is transformed without translation. Blending
            // rotations can change its length, hence the normalisation that follows, done in
            // double before narrowing to float.
            const Vector3 n = blend.MultiplyVector(m.normals[i]);
            const double l = std::sqrt(double(n.x) * n.x + double(n.y) * n.y + double(n.z) * n.z);
            nor[i] = Vector3(static_cast<float>(n.x / l), static_cast<float>(n.y / l), static_cast<float>(n.z / l));
        }
        benchmark::DoNotOptimize(pos.data());
        benchmark::DoNotOptimize(nor.data());
    }
}

}  // namespace

BENCHMARK(BM_Dent)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DentBaseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Scroll)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScrollBaseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Bake)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BakeBaseline)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The plain loop is the denominator, so the goals are upper limits: 1.5 allows the deformer
    // half as much time again as its baseline.
    bench::ReportFigure("dent request / plain loop, 129 x 129", reporter.Ratio("BM_Dent", "BM_DentBaseline"),
                        bench::Goal::AtMost, 1.5);
    bench::ReportFigure("scroll deformation / plain loop, 65 x 65", reporter.Ratio("BM_Scroll", "BM_ScrollBaseline"),
                        bench::Goal::AtMost, 2);
    bench::ReportFigure("skinned bake / plain blend, 10,000 vertices x 4 weights, 32 bones",
                        reporter.Ratio("BM_Bake", "BM_BakeBaseline"), bench::Goal::AtMost, 1.5);
    return 0;
}
