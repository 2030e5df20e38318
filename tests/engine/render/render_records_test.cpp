/*
 * Exercises the data side of rendering without drawing: materials, renderers, meshes, textures,
 * sprites, particle systems and liquids. Components are created through a World, which also
 * collects the log lines that some tests search for refusals. Assets built as locals are handed to
 * it with RegisterOwned and taken back with ReleaseOwned before the local ends. A recurring theme
 * is copy on first access: a renderer or mesh filter starts on a shared asset and swaps in its own
 * copy when the non-shared accessor is called. Quad supplies the small mesh that several of the
 * mesh tests build on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/liquid.h"
#include "engine/render/mesh.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_records.h"
#include "engine/render/renderer.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

namespace engine {
namespace {

TEST(MaterialTest, PropertiesAreThoseDeclaredPlusColorAndMainTex) {
    World world;
    Material m("cup", "Standard");
    EXPECT_EQ(m.renderQueue, 2000);
    EXPECT_TRUE(m.HasProperty("_Color"));
    EXPECT_TRUE(m.HasProperty("_MainTex"));
    EXPECT_FALSE(m.HasProperty("_MainLightDirection"));
    // Setting an undeclared name is dropped without a trace, so the read below gives the zero
    // vector. The same call succeeds once DeclareVector has made the property.
    m.SetVector("_MainLightDirection", Vector4(1, 2, 3, 0));
    EXPECT_FALSE(m.HasProperty("_MainLightDirection")) << "an undeclared property is not made by setting it";
    EXPECT_EQ(m.GetVector("_MainLightDirection"), Vector4());
    m.DeclareVector("_MainLightDirection", Vector4());
    m.SetVector("_MainLightDirection", Vector4(1, 2, 3, 0));
    EXPECT_EQ(m.GetVector("_MainLightDirection"), Vector4(1, 2, 3, 0));
    m.SetColor(Color::red);
    EXPECT_EQ(m.color(), Color::red);
    EXPECT_EQ(m.GetColor("_Color"), Color::red);
}

// The copy constructor carries over fields and declared properties, but identity is not copied:
// the copy must be distinguishable from its source by instanceId.
TEST(MaterialTest, CopyKeepsEveryFieldUnderANewId) {
    Material m("liquid", "Custom/Liquid");
    m.DeclareFloat("_Fill", 0.25f);
    m.renderQueue = 3001;
    m.enableInstancing = true;
    m.SetColor(Color::blue);
    Material copy(m);
    EXPECT_NE(copy.instanceId(), m.instanceId());
    EXPECT_EQ(copy.name(), "liquid");
    EXPECT_EQ(copy.shader, "Custom/Liquid");
    EXPECT_EQ(copy.renderQueue, 3001);
    EXPECT_TRUE(copy.enableInstancing);
    EXPECT_EQ(copy.GetFloat("_Fill"), 0.25f);
    EXPECT_EQ(copy.color(), Color::blue);
}

TEST(MaterialTest, ParsesDocumentAndRefusesBadOnes) {
    Material m;
    // The colour has three numbers, and the missing alpha is filled in as 1.
    ASSERT_TRUE(m.Parse(R"({"name": "outline", "shader": "Outline", "renderQueue": 3100, "color": [1, 0, 0],
        "floats": {"_Width": 2}, "vectors": {"_MainLightDirection": [0, 1, 0, 0]}, "mainTexture": "noise"})")
                    .ok());
    EXPECT_EQ(m.name(), "outline");
    EXPECT_EQ(m.renderQueue, 3100);
    EXPECT_EQ(m.color(), Color(1, 0, 0, 1));
    EXPECT_EQ(m.GetFloat("_Width"), 2);
    EXPECT_TRUE(m.HasProperty("_MainLightDirection"));
    EXPECT_EQ(m.mainTextureName, "noise");
    // These go into the material that was already parsed, so a renderQueue still at 3100 shows
    // that a refused document does not reset it. They cover a root that is no object, a wrong
    // type, a colour that is too short and a float given as text.
    for (const char* bad :
         {"[]", R"({"renderQueue": "x"})", R"({"color": [1]})", R"({"floats": {"_A": "b"}})"}) {
        EXPECT_FALSE(m.Parse(bad).ok()) << bad;
        EXPECT_EQ(m.renderQueue, 3100) << bad;
    }
}

TEST(RendererTest, MaterialsCopiesOnFirstAccessAndKeepsThem) {
    World world;
    Material shared("ido_cup");
    world.RegisterOwned(shared);
    {
        auto& a = world.CreateObject("A").AddComponent<MeshRenderer>();
        auto& b = world.CreateObject("B").AddComponent<MeshRenderer>();
        a.sharedMaterials = {shared};
        b.sharedMaterials = {shared};
        EXPECT_EQ(a.sharedMaterial(), &shared);
        // The first call to materials() clones the list entry and stores the clone back in this
        // renderer's sharedMaterials. That is why sharedMaterial() now returns the clone for a,
        // while b still points at the original, and why the green tint stays away from the shared
        // material.
        std::vector<Material*> own = a.materials();
        ASSERT_EQ(own.size(), 1u);
        EXPECT_NE(own[0], &shared);
        EXPECT_NE(own[0]->instanceId(), shared.instanceId());
        EXPECT_EQ(a.sharedMaterial(), own[0]) << "the copy replaces the shared one";
        EXPECT_EQ(a.materials()[0], own[0]) << "later accesses give the same copy";
        own[0]->SetColor(Color::green);
        EXPECT_EQ(shared.color(), Color::white);
        EXPECT_EQ(b.sharedMaterial(), &shared);
        // The renderer owns its clone, so a raw pointer would dangle after the object is
        // destroyed. A Ref reads as null instead, which makes the clone's end observable.
        Ref<Material> copyRef = own[0];
        DestroyImmediate(a.object());
        world.Step(0.02);
        EXPECT_FALSE(copyRef) << "the copy went with its renderer";
    }
    world.ReleaseOwned(shared);
}

TEST(RendererTest, PropertyBlockGetsAndSets) {
    World world;
    auto& r = world.CreateObject("R").AddComponent<MeshRenderer>();
    MaterialPropertyBlock block;
    block.SetColor("_Color", Color::yellow);
    block.SetFloat("_Fill", 0.5f);
    r.SetPropertyBlock(block);
    MaterialPropertyBlock read;
    // GetPropertyBlock fills a block that the caller supplies, so values are read back through a
    // second, initially empty one.
    r.GetPropertyBlock(read);
    EXPECT_EQ(read.GetColor("_Color"), Color::yellow);
    EXPECT_EQ(read.GetFloat("_Fill"), 0.5f);
}

TEST(RendererTest, SkinnedMeshRendererIsARegisteredRenderer) {
    World world;
    Material shared("skin");
    world.RegisterOwned(shared);
    {
        SceneObject& body = world.CreateObject("Body");
        auto& skinned = body.AddComponent<SkinnedMeshRenderer>();
        skinned.sharedMaterials = {shared};
        EXPECT_EQ(body.GetComponent<Renderer>(), &skinned);
        // A lookup by the base type Renderer finds the skinned renderer, but a lookup by
        // MeshRenderer does not: the two are siblings, and code that wants both must ask for the
        // base.
        EXPECT_EQ(body.GetComponent<MeshRenderer>(), nullptr);
        EXPECT_EQ(skinned.sharedMaterial(), &shared);
        // A local registry keeps the result dependent on RegisterRenderTypes alone, not on what
        // other tests put into the global one.
        TypeRegistry types;
        RegisterRenderTypes(types);
        const TypeInfo* info = types.Find("engine.SkinnedMeshRenderer");
        ASSERT_NE(info, nullptr);
        EXPECT_NE(info->FindField("sharedMesh"), nullptr);
        EXPECT_NE(info->FindField("sharedMaterials"), nullptr) << "the renderer's own fields";
    }
    world.ReleaseOwned(shared);
}

// Builds a unit square in the xy plane from two triangles that both face +z. Vertex 3 alone has a
// tilted normal, so that a wrong normal transform shows up; a plain +z normal would survive the x
// scale used below unchanged.
Mesh Quad(std::string name) {
    Mesh m(std::move(name));
    m.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    m.normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, Vector3(1, 0, 1).normalized()};
    m.SetTriangles({0, 1, 2, 2, 1, 3}, 0);
    return m;
}

TEST(MeshTest, CombineTransformsNormalsByTheInverseTranspose) {
    World world;
    Mesh quad = Quad("quad");
    // A non-uniform scale: the normal (1, 0, 1) must bend towards the squashed axis, not with it.
    const Matrix4x4 m = Matrix4x4::TRS({5, 0, 0}, Quaternion::identity, {2, 1, 1});
    Mesh out("merged");
    // With merging off, each instance becomes its own sub-mesh. Vertex 1 goes from x = 1 to 1 * 2
    // + 5 = 7. The tilted normal is multiplied by the inverse scale, giving (0.5, 0, 1) before
    // normalising. The second quad starts at vertex 4, so its indices are all raised by 4.
    out.CombineMeshes({{&quad, 0, m}, {&quad, 0, Matrix4x4::identity}}, false, true);
    ASSERT_EQ(out.vertices.size(), 8u);
    EXPECT_EQ(out.vertices[1], Vector3(7, 0, 0));
    EXPECT_EQ(out.normals[3], Vector3(0.5f, 0, 1).normalized());
    EXPECT_EQ(out.normals[7], Vector3(1, 0, 1).normalized());
    EXPECT_EQ(out.subMeshCount(), 2);
    EXPECT_EQ(out.GetTriangles(1), (std::vector<int>{4, 5, 6, 6, 5, 7}));
    EXPECT_EQ(out.indexFormat, IndexFormat::UInt16);
    Mesh merged("merged");
    // With merging on and matrices off, both quads land in one sub-mesh of 6 + 6 indices and the
    // given transforms are ignored.
    merged.CombineMeshes({{&quad, 0, m}, {&quad, 0, m}}, true, false);
    EXPECT_EQ(merged.subMeshCount(), 1);
    EXPECT_EQ(merged.vertices[1], Vector3(1, 0, 0)) << "matrices not used";
    EXPECT_EQ(merged.GetTriangles(0).size(), 12u);
}

TEST(MeshTest, CombineSwitchesTo32BitIndicesAndSkipsBadSubMeshes) {
    World world;
    Mesh big("big");
    big.vertices.assign(40000, Vector3::zero);
    big.SetTriangles({0, 1, 2}, 0);
    Mesh out("out");
    // The second entry asks for a sub-mesh that does not exist. It is skipped with a warning and
    // adds no vertices, so the total stays at 40000, which 16-bit indices can still address.
    out.CombineMeshes({{&big, 0, Matrix4x4::identity}, {&big, 3, Matrix4x4::identity}}, true, true);
    EXPECT_EQ(out.vertices.size(), 40000u);
    EXPECT_EQ(out.indexFormat, IndexFormat::UInt16);
    EXPECT_TRUE(world.console().Contains(LogLevel::Warning, "sub-mesh 3"));
    // Now 80000 vertices exceed the 65536 that 16-bit indices can reach. The last index is 2 from
    // the second copy, moved up by the 40000 vertices before it. Combining again into the same
    // mesh replaces its former content.
    out.CombineMeshes({{&big, 0, Matrix4x4::identity}, {&big, 0, Matrix4x4::identity}}, true, true);
    EXPECT_EQ(out.vertices.size(), 80000u);
    EXPECT_EQ(out.indexFormat, IndexFormat::UInt32);
    EXPECT_EQ(out.GetTriangles(0).back(), 40002);
}

TEST(MeshTest, RecalculateBoundsAndNormals) {
    Mesh quad = Quad("quad");
    quad.normals.clear();
    // Normals are rebuilt from the triangles, so the tilted one on vertex 3 does not come back.
    quad.RecalculateNormals();
    for (const Vector3& n : quad.normals) EXPECT_EQ(n, Vector3(0, 0, 1));
    quad.RecalculateBounds();
    EXPECT_EQ(quad.bounds.center, Vector3(0.5f, 0.5f, 0));
    EXPECT_EQ(quad.bounds.size(), Vector3(1, 1, 0));
}

TEST(MeshFilterTest, MeshIsAnOwnCopyOnFirstAccess) {
    World world;
    Mesh shared = Quad("cup");
    world.RegisterOwned(shared);
    auto& filter = world.CreateObject("F").AddComponent<MeshFilter>();
    filter.sharedMesh = shared;
    // As with materials, the first call clones the shared mesh and redirects sharedMesh to the
    // clone; later calls return that clone.
    Mesh* own = filter.mesh();
    EXPECT_NE(own, &shared);
    EXPECT_EQ(filter.mesh(), own);
    EXPECT_EQ(filter.sharedMesh.Get(), own);
    EXPECT_EQ(own->vertices, shared.vertices);
    // The filter goes before the shared mesh is released, so no component is left over when the
    // local ends.
    DestroyImmediate(filter.object());
    world.Step(0.02);
    world.ReleaseOwned(shared);
}

TEST(Texture2DTest, GetPixelAppliesTheWrapMode) {
    World world;
    Texture2D tex("t", 2, 2);
    ASSERT_TRUE(tex.SetPixels({Color::red, Color::green, Color::blue, Color::white}));
    struct Case {
        TextureWrapMode mode;
        int x, y;
        Color expected;
    };
    // Pixels are stored in rows from the bottom: red and green at y = 0, blue and white at y = 1.
    // Repeat needs a modulo that never goes negative: -3 on a size of 2 must give 1, where the C++
    // remainder gives -1. Clamp moves (-5, 9) to the nearest edge pixel, (0, 1).
    const Case cases[] = {
        {TextureWrapMode::Repeat, 0, 0, Color::red},    {TextureWrapMode::Repeat, 3, 0, Color::green},
        {TextureWrapMode::Repeat, -1, 0, Color::green}, {TextureWrapMode::Repeat, 0, -3, Color::blue},
        {TextureWrapMode::Clamp, 5, 0, Color::green},   {TextureWrapMode::Clamp, -5, 9, Color::blue},
        {TextureWrapMode::Clamp, 1, 1, Color::white},
    };
    for (const Case& c : cases) {
        tex.wrapMode = c.mode;
        EXPECT_EQ(tex.GetPixel(c.x, c.y), c.expected) << c.x << "," << c.y;
    }
    tex.Apply();
    tex.Apply();
    EXPECT_EQ(tex.applyCount(), 2);
}

TEST(Texture2DTest, UnreadableAndWrongLengthAreRefused) {
    World world;
    Texture2D tex("t", 2, 1);
    // The list must hold width * height colours, here two; a shorter one is refused with an error.
    EXPECT_FALSE(tex.SetPixels({Color::red}));
    EXPECT_TRUE(world.console().Contains(LogLevel::Error, "SetPixels"));
    ASSERT_TRUE(tex.SetPixels({Color::red, Color::green}));
    // Clearing readable blocks access but keeps the pixels: reads give transparent black and log
    // an error, and red returns once the flag is set again.
    tex.readable = false;
    EXPECT_EQ(tex.GetPixel(0, 0), Color(0, 0, 0, 0));
    EXPECT_TRUE(world.console().Contains(LogLevel::Error, "not readable"));
    tex.readable = true;
    EXPECT_EQ(tex.GetPixel(0, 0), Color::red);
}

TEST(Texture2DTest, ParsesBase64Pixels) {
    Texture2D tex;
    // Two RGBA32 pixels: (255, 0, 0, 255) and (0, 0, 255, 128).
    ASSERT_TRUE(tex.Parse(R"({"name": "px", "width": 2, "height": 1, "format": "RGBA32", "wrapMode": "Clamp",
        "pixels": "/wAA/wAA/4A="})")
                    .ok());
    EXPECT_EQ(tex.width(), 2);
    EXPECT_EQ(tex.wrapMode, TextureWrapMode::Clamp);
    EXPECT_EQ(tex.GetPixel(0, 0), Color(1, 0, 0, 1));
    EXPECT_EQ(tex.GetPixel(1, 0), Color32(0, 0, 255, 128).ToColor());
    // Four base64 characters hold at most three bytes, too few for two pixels. The next two
    // documents fail on invalid characters and on a negative width, and the final check shows that
    // -1 was not stored.
    EXPECT_FALSE(tex.Parse(R"({"width": 2, "height": 1, "pixels": "/wAA"})").ok());
    EXPECT_FALSE(tex.Parse(R"({"width": 2, "height": 1, "pixels": "!!!!"})").ok());
    EXPECT_FALSE(tex.Parse(R"({"width": -1, "height": 1})").ok());
    EXPECT_EQ(tex.width(), 2);
}

TEST(SpriteTest, CreateOverAWholeTexture) {
    World world;
    Texture2D tex("shot", 400, 300);
    world.RegisterOwned(tex);
    // The pivot is passed as a fraction of the rectangle but reported in pixels, so (0.5, 0.5) on
    // 100 x 50 reads back as (50, 25). Bounds are relative to the pivot and divided by pixels per
    // unit: a corner pivot at 1 pixel per unit puts the centre at (200, 150), a middle pivot puts
    // it at the origin.
    auto sprite = Sprite::Create(&tex, Rect(0, 0, 400, 300), Vector2(0, 0), 1);
    EXPECT_EQ(sprite->texture(), &tex);
    EXPECT_EQ(sprite->pivot(), Vector2(0, 0));
    EXPECT_EQ(sprite->pixelsPerUnit(), 1);
    EXPECT_EQ(sprite->bounds().center, Vector3(200, 150, 0));
    EXPECT_EQ(sprite->bounds().size(), Vector3(400, 300, 0));
    auto centered = Sprite::Create(&tex, Rect(0, 0, 100, 50), Vector2(0.5f, 0.5f), 100);
    EXPECT_EQ(centered->pivot(), Vector2(50, 25));
    EXPECT_EQ(centered->bounds().center, Vector3(0, 0, 0));
    RenderTexture avatar("avatar", 500, 400, 16);
    EXPECT_EQ(avatar.depth, 16);
    EXPECT_EQ(avatar.antiAliasing, 1);
    world.ReleaseOwned(tex);
}

TEST(ParticleSystemTest, PlaysChildrenAndEndsAfterDurationInScaledTime) {
    World world;
    SceneObject& root = world.CreateObject("Fx");
    SceneObject& child = world.CreateObject("Sparks", root);
    // The parent is added before the child has a system, so each one starts once on its own awake.
    // Together with the explicit Play() below, that gives the play count of 2 for both.
    auto& parent = root.AddComponent<ParticleSystem>();
    auto& sparks = child.AddComponent<ParticleSystem>();
    EXPECT_TRUE(sparks.isPlaying()) << "plays on awake";
    parent.Stop();
    EXPECT_FALSE(sparks.isPlaying()) << "stopped with its parent";
    EXPECT_TRUE(parent.main.loop);
    parent.main.loop = false;
    parent.main.duration = 0.1f;
    sparks.main.loop = true;
    parent.Play();
    EXPECT_TRUE(parent.isPlaying());
    EXPECT_TRUE(sparks.isPlaying());
    EXPECT_EQ(parent.playCount(), 2);
    EXPECT_EQ(sparks.playCount(), 2);
    EXPECT_EQ(sparks.stopCount(), 1);
    // The step of 0.5 is far longer than the duration of 0.1, so the parent would end here if it
    // counted unscaled time.
    world.time().SetTimeScale(0);
    world.Step(0.5);
    EXPECT_TRUE(parent.isPlaying()) << "scaled time stands still";
    world.time().SetTimeScale(1);
    // Five steps of 0.02 add up to the duration of 0.1 and end the parent. Its natural end does
    // not reach the child, which loops on.
    for (int i = 0; i < 5; ++i) world.Step(0.02);
    EXPECT_FALSE(parent.isPlaying());
    EXPECT_TRUE(sparks.isPlaying());
    parent.Clear();
    EXPECT_EQ(parent.clearCount(), 1);
    EXPECT_EQ(sparks.clearCount(), 1);
    // Passing false limits the stop to this system; the default, used above, takes the children
    // along.
    parent.Stop(false);
    EXPECT_TRUE(sparks.isPlaying());
    const Color min = parent.main.startColor.min;
    parent.main.startColor.mode = ParticleColorMode::TwoColors;
    // SetConstant writes the constant colour only. It must not switch the mode or touch the
    // two-colour range.
    parent.main.startColor.SetConstant(Color::red);
    EXPECT_EQ(parent.main.startColor.mode, ParticleColorMode::TwoColors);
    EXPECT_EQ(parent.main.startColor.min, min);
    EXPECT_EQ(parent.main.startColor.constant, Color::red);
}

TEST(LiquidTest, TopColourAndRedraws) {
    World world;
    auto& liquid = world.CreateObject("Glass").AddComponent<Liquid>();
    EXPECT_EQ(liquid.topColor(), Color::clear);
    // Layers run from bottom to top, and the top colour is that of the last layer with an amount
    // above zero. Green has amount 0 and is passed over in favour of blue; without layers the
    // result is clear.
    liquid.layers = {{0.2f, Color::red}, {0.3f, Color::blue}, {0, Color::green}};
    EXPECT_EQ(liquid.topColor(), Color::blue);
    liquid.Redraw();
    EXPECT_EQ(liquid.redrawCount(), 1);
}

}  // namespace
}  // namespace engine
