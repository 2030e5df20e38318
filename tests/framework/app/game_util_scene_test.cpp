// GameUtil's scene and touch helpers: red-dot badges, triggers, rectangles, touch rays without and with a
// main camera, the transparency-aware pick, and the drag-up relay.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "engine/animation/animation.h"
#include "engine/render/camera.h"
#include "engine/physics/collider.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input.h"
#include "engine/core/layers.h"
#include "engine/render/mesh.h"
#include "engine/ui/rect_transform.h"
#include "engine/render/render_records.h"
#include "engine/render/renderer.h"
#include "engine/physics/rigidbody.h"
#include "engine/core/scene_object.h"
#include "engine/platform/screen.h"
#include "framework/app/drag_relayer.h"
#include "framework/app/game_util.h"

namespace {

using engine::LogLevel;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using RedDotPos = GameUtil::RedDotPos;

// Resets input, layer names and screen size before and after a test, since they are process-wide
// and would carry over into the next one.
class GameUtilSceneTest : public AppFixture {
  protected:
    GameUtilSceneTest() {
        engine::Input::Reset();
        engine::Layers::Reset();
        engine::Screen::Reset();
    }
    ~GameUtilSceneTest() override {
        // The world has these assets registered by reference, so they are withdrawn while it still
        // exists and before the unique_ptrs free them.
        for (auto& owned : assets) world->ReleaseOwned(*owned);
        // A test's raycaster may capture that test's locals by reference, so it must not outlive
        // the test.
        engine::EventSystem::SetRaycaster(nullptr);
        engine::Input::Reset();
        engine::Layers::Reset();
        engine::Screen::Reset();
    }

    // Sets the pointer and runs one frame so the input phase takes it.
    void Pointer(float x, float y, bool held = false) {
        engine::InputSnapshot s;
        s.mousePosition = {x, y};
        s.mouseButtons[0] = held;
        engine::Input::SetSnapshot(s);
        Step();
    }

    // Creates an asset that the fixture owns and the world knows about. The object sits on the
    // heap, so the returned reference stays valid as the vector grows, up to the fixture's
    // destruction.
    template <typename T, typename... A>
    T& Own(A&&... args) {
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *owned;
        world->RegisterOwned(ref);
        assets.push_back(std::move(owned));
        return ref;
    }

    SceneObject& Rect(const std::string& name, const Vector2& sizeDelta, SceneObject* parent = nullptr) {
        SceneObject& o = parent ? world->CreateObject(name, *parent) : world->CreateObject(name);
        o.AddComponent<engine::RectTransform>().SetSizeDelta(sizeDelta);
        return o;
    }

    // Lines of the framework's log channels, at whatever level the desktop console shows them.
    std::size_t Logged(std::string_view text) {
        // Sums three console levels, so a test can count a message without depending on the level
        // it is shown at.
        return console().Count(LogLevel::Info, text) + console().Count(LogLevel::Warning, text) +
               console().Count(LogLevel::Error, text);
    }

    std::vector<std::unique_ptr<engine::Object>> assets;
};

// ---- red dots ----

TEST_F(GameUtilSceneTest, RedDotsAreIdempotentAndLandInTheirCorners) {
    SceneObject& dot = Rect("Dot", {20, 20});
    // An unusual scale, so the check for (1, 1, 1) below proves that the copy's scale is reset and
    // not inherited.
    dot.transform().SetLocalScale({3, 3, 3});
    struct Case {
        RedDotPos pos;
        const char* name;
        Vector3 at;
    };
    // The badge sits inside the corner. Half the button is 50 by 30 and half the dot is 10 by 10,
    // which leaves offsets of 40 and 20 from the centre.
    const Case cases[] = {
        {RedDotPos::TopRight, "TopRight", {40, 20, 0}},
        {RedDotPos::TopLeft, "TopLeft", {-40, 20, 0}},
        {RedDotPos::BottomRight, "BottomRight", {40, -20, 0}},
        {RedDotPos::BottomLeft, "BottomLeft", {-40, -20, 0}},
        {RedDotPos::Center, "Center", {0, 0, 0}},
    };
    SceneObject& button = Rect("Button", {100, 60});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(GameUtil::AddRedDot(&dot, &button, c.pos));
        // The badge is named after its corner, not after the template; that name is how a repeated
        // call finds the existing one.
        engine::Transform* badge = button.transform().Find(c.name);
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->localPosition(), c.at);
        EXPECT_EQ(badge->localScale(), Vector3(1, 1, 1));
    }
    EXPECT_EQ(button.transform().childCount(), 5);
    EXPECT_TRUE(GameUtil::AddRedDot(&dot, &button, RedDotPos::TopRight));  // already there: no second one
    // The null template does no harm here, because the TopLeft badge already exists and no copy is
    // needed.
    EXPECT_TRUE(GameUtil::AddRedDot(nullptr, &button, RedDotPos::TopLeft));
    EXPECT_EQ(button.transform().childCount(), 5);

    SceneObject& other = Rect("Other", {100, 60});
    // With no badge to find, a null template means failure; a null target fails in the same way.
    EXPECT_FALSE(GameUtil::AddRedDot(nullptr, &other, RedDotPos::TopRight));
    EXPECT_FALSE(GameUtil::AddRedDot(&dot, nullptr, RedDotPos::TopRight));
    ASSERT_TRUE(GameUtil::AddRedDot(&dot, &other, RedDotPos::BottomLeft, {1, 2, 0}));
    // The last argument shifts the corner position: -40 + 1 gives -39 and -20 + 2 gives -18.
    EXPECT_EQ(other.transform().Find("BottomLeft")->localPosition(), Vector3(-39, -18, 0));

    EXPECT_FALSE(GameUtil::RemoveRedDot(nullptr, RedDotPos::TopRight));
    EXPECT_TRUE(GameUtil::RemoveRedDot(&button, RedDotPos::TopLeft));
    EXPECT_TRUE(GameUtil::RemoveRedDot(&other, RedDotPos::TopLeft));  // none there: still true
    // Removal is deferred, so the children are counted after a frame: five badges minus TopLeft
    // leaves four.
    Step();
    EXPECT_EQ(button.transform().childCount(), 4);
    EXPECT_EQ(button.transform().Find("TopLeft"), nullptr);
    EXPECT_EQ(other.transform().childCount(), 1);
}

TEST_F(GameUtilSceneTest, LoadedRedDotsNeedTheirParentAndTheirAsset) {
    SceneObject& panel = world->CreateObject("Panel");
    GameUtil::Add3dUiRedDot("RedDot", "Missing", "dot");
    // The parent is looked up by name first, and a miss is reported on its own.
    EXPECT_EQ(Logged("找不到节点: Missing"), 1u);
    GameUtil::Add3dUiRedDot("RedDot", "Panel", "dot");  // nothing packed under that name
    GameUtil::Add2dUiRedDot("RedDot", &panel, "dot", true);
    GameUtil::Add2dUiRedDot("RedDot", nullptr, "dot", true);
    // Four calls, two load failures: the unknown parent and the null parent stop before the asset
    // is asked for.
    EXPECT_EQ(Logged("could not load res dot from RedDot"), 2u);
    EXPECT_EQ(panel.transform().childCount(), 0);
}

// ---- triggers, rectangles, animation lengths, overlaps ----

TEST_F(GameUtilSceneTest, EachEventTriggerCallAddsATriggerWithOneEntry) {
    SceneObject& icon = world->CreateObject("Icon");
    int clicks = 0, downs = 0;
    engine::EventTrigger& click =
        GameUtil::AddEventTrigger(icon, [&](engine::PointerEventData&) { ++clicks; });
    engine::EventTrigger& down = GameUtil::AddEventTrigger(icon, engine::EventTriggerType::PointerDown,
                                                           [&](engine::PointerEventData&) { ++downs; });
    // The second call adds another trigger instead of extending the first, so each of them holds
    // one entry.
    EXPECT_NE(&click, &down);
    ASSERT_EQ(click.triggers().size(), 1u);
    // The overload without an event type listens for clicks.
    EXPECT_EQ(click.triggers()[0].eventID, engine::EventTriggerType::PointerClick);
    EXPECT_EQ(down.triggers()[0].eventID, engine::EventTriggerType::PointerDown);
    engine::PointerEventData data;
    click.OnPointerClick(data);
    // The click trigger has no entry for this event, so neither counter moves.
    click.OnPointerDown(data);
    down.OnPointerDown(data);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(downs, 1);
}

TEST_F(GameUtilSceneTest, RectangleSizeKeepsThePivotInPlace) {
    SceneObject& parent = Rect("Parent", {400, 400});
    SceneObject& child = Rect("Child", {100, 50}, &parent);
    auto& rect = *child.GetComponent<engine::RectTransform>();
    // An off-centre pivot makes the size change uneven, so a version that held a corner or the
    // centre in place would fail the checks.
    rect.SetPivot({0.25f, 1});
    rect.SetAnchoredPosition({10, 20});
    GameUtil::SetRectTransformSize(rect, {140, 30});
    EXPECT_EQ(rect.size(), Vector2(140, 30));
    EXPECT_EQ(rect.anchoredPosition(), Vector2(10, 20));
    // The lower left corner is the pivot position minus pivot times size: 0.25 * 140 = 35 to the
    // left and 1 * 30 = 30 down, giving (-25, -10).
    EXPECT_EQ(rect.offsetMin(), Vector2(10 - 35, 20 - 30));
}

TEST_F(GameUtilSceneTest, AnimationLengthIsTheFirstClipOfThatName) {
    auto& controller = Own<engine::AnimatorController>("bartender");
    // The name "shake" appears twice; the first entry, 0.8, must win over the 9 behind it.
    controller.clips = {{"idle", 1.5f}, {"shake", 0.8f}, {"shake", 9}};
    auto& animator = world->CreateObject("Bartender").AddComponent<engine::Animator>();
    // An animator without a controller answers 0, the same as a clip name that is not found, so
    // callers cannot tell the two apart.
    EXPECT_EQ(GameUtil::GetAnimationLength(animator, "shake"), 0);  // no controller yet
    animator.controller = controller;
    EXPECT_FLOAT_EQ(GameUtil::GetAnimationLength(animator, "shake"), 0.8f);
    EXPECT_EQ(GameUtil::GetAnimationLength(animator, "dance"), 0);
}

TEST_F(GameUtilSceneTest, ObjectsImpactWhenBothHaveCollidersWhoseBoundsMeet) {
    SceneObject& a = world->CreateObject("A");
    SceneObject& b = world->CreateObject("B");
    b.transform().SetPosition({0.9f, 0, 0});
    // No collider at all, and then just one of two, both count as no contact, even though the
    // objects stand close together.
    EXPECT_FALSE(GameUtil::ImpactGameObject(a, b));
    a.AddComponent<engine::BoxCollider>();
    EXPECT_FALSE(GameUtil::ImpactGameObject(a, b));
    b.AddComponent<engine::SphereCollider>();
    EXPECT_TRUE(GameUtil::ImpactGameObject(a, b));
    // The reach of the two default colliders adds up to something between 0.9 and 1.1, so moving
    // from one distance to the other ends the overlap.
    b.transform().SetPosition({1.1f, 0, 0});
    EXPECT_FALSE(GameUtil::ImpactGameObject(a, b));
}

// ---- pointer and touch rays ----

TEST_F(GameUtilSceneTest, WithoutEventSystemOrMainCameraThePointerHelpersAnswerNothing) {
    Pointer(50, 50);
    EXPECT_FALSE(GameUtil::IsPointerOverUIObject());
    SceneObject& side = world->CreateObject("SideCamera");
    side.AddComponent<engine::Camera>();  // not tagged main
    // A recognisable value in the shared ray: the helpers below fail for want of a main camera and
    // must leave it alone.
    GameUtil::worldRay = engine::Ray({1, 2, 3}, {0, 0, 1});
    EXPECT_EQ(GameUtil::GetWorldPositionByHeight(0), Vector3());
    EXPECT_EQ(GameUtil::GetWorldPositionByHeightCenter(0), Vector3());
    EXPECT_EQ(GameUtil::GetWorldPositionByHeightLB(0), Vector3());
    EXPECT_EQ(GameUtil::GetWorldPositionByHeightRB(0), Vector3());
    EXPECT_EQ(GameUtil::GetCurMousePos(side.transform()), Vector3());
    EXPECT_FALSE(GameUtil::IsTouch("Default"));
    // Six camera helpers were called, one error each; IsPointerOverUIObject does not need a camera
    // and adds none.
    EXPECT_EQ(console().Count(LogLevel::Error, "no main camera"), 6u);
    EXPECT_EQ(GameUtil::worldRay.origin(), Vector3(1, 2, 3));  // left as it was

    world->CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    engine::EventSystem::SetRaycaster([&](const Vector2& p) {
        std::vector<engine::RaycastResult> hits;
        if (p.x < 100) hits.push_back({engine::Ref<SceneObject>(side), nullptr, p, {}});
        return hits;
    });
    // The pointer still stands at x = 50, below the raycaster's limit of 100. Moving it to 150
    // takes it off the UI.
    EXPECT_TRUE(GameUtil::IsPointerOverUIObject());
    Pointer(150, 50);
    EXPECT_FALSE(GameUtil::IsPointerOverUIObject());
}

TEST_F(GameUtilSceneTest, TouchRaysMeetTheHorizontalPlane) {
    // The odd height makes the integer halving visible: the centre row is 50, not 50.5.
    engine::Screen::SetSize(200, 101);
    SceneObject& eye = world->CreateObject("Main Camera");
    eye.SetTag(std::string(engine::Camera::kMainTag));
    auto& camera = eye.AddComponent<engine::Camera>();
    // At height 10 and looking down, distance along the view is 10 minus y, which turns the
    // expected heights below into depths.
    eye.transform().SetPosition({0, 10, 0});
    eye.transform().SetRotation(engine::Quaternion::Euler(90, 0, 0));  // looking straight down

    // Exactly the pixel that the centre helper works out for this screen, so the two results can
    // be compared without a tolerance.
    Pointer(100, 50);
    const Vector3 under = GameUtil::GetWorldPositionByHeight(2);
    EXPECT_NEAR(under.y, 2, 1e-4f);
    // The helper also leaves its ray in the static worldRay, where the next successful call
    // overwrites it.
    EXPECT_EQ(GameUtil::worldRay.origin(), camera.ScreenRay(100, 50).origin());
    const Vector3 expected = camera.ScreenToWorld(100, 50, 8);  // 8 below the camera is y = 2
    EXPECT_NEAR(under.x, expected.x, 1e-3f);
    EXPECT_NEAR(under.z, expected.z, 1e-3f);
    // The centre halves in integers: 101 / 2 is 50.
    EXPECT_EQ(GameUtil::GetWorldPositionByHeightCenter(2), under);

    const Vector3 lb = GameUtil::GetWorldPositionByHeightLB(0);
    const Vector3 rb = GameUtil::GetWorldPositionByHeightRB(0);
    EXPECT_NEAR(lb.y, 0, 1e-4f);
    // The bottom left pixel lands on the negative x side. The bottom right one mirrors it at the
    // same z, since the camera sits over x = 0.
    EXPECT_LT(lb.x, 0);
    EXPECT_NEAR(rb.x, -lb.x, 1e-3f);
    EXPECT_NEAR(rb.z, lb.z, 1e-3f);
    // The right-bottom call was the last to set the ray, so it starts from pixel (200, 0).
    EXPECT_EQ(GameUtil::worldRay.origin(), camera.ScreenRay(200, 0).origin());

    SceneObject& marker = world->CreateObject("Marker");
    marker.transform().SetPosition({0, 4, 0});
    // Takes the depth from the marker, not a height: the marker lies 6 below the camera, so the
    // point comes out at y = 4.
    const Vector3 atDepth = GameUtil::GetCurMousePos(marker.transform());
    EXPECT_NEAR(atDepth.y, 4, 1e-4f);

    ASSERT_TRUE(engine::Layers::SetName(8, "Floor"));
    SceneObject& floor = world->CreateObject("Floor");
    // Only the layer separates the next two answers: the ray meets the same floor, but the Default
    // mask leaves it out.
    floor.SetLayer(8);
    floor.AddComponent<engine::BoxCollider>().size = {50, 0.1f, 50};
    EXPECT_TRUE(GameUtil::IsTouch("Floor"));
    EXPECT_FALSE(GameUtil::IsTouch("Default"));
    // An unknown layer name is answered with false and, as the count below shows, without an
    // error.
    EXPECT_FALSE(GameUtil::IsTouch("NoSuchLayer"));
    EXPECT_EQ(console().Count(LogLevel::Error), 0u);
}

// ---- the transparency-aware pick ----

class RayFitterTest : public GameUtilSceneTest {
  protected:
    // The quad spans x from -1 to 1, so u = (x + 1) / 2 on it. The tiled mesh has the same shape
    // but u = x + 1, which passes 1 on the right half.
    RayFitterTest() {
        quad.vertices = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
        quad.uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        quad.SetTriangles({0, 2, 1, 0, 3, 2}, 0);
        tiled.vertices = quad.vertices;
        tiled.uv = {{0, 0}, {2, 0}, {2, 1}, {0, 1}};  // the texture twice across
        tiled.SetTriangles(quad.GetTriangles(0), 0);
        // Left column see-through, right column solid.
        halfClear.SetPixels({{1, 0, 0, 0}, {1, 0, 0, 1}});
        solid.SetPixels({{0, 1, 0, 1}, {0, 1, 0, 1}});
    }

    // A quad facing the ray, at depth z, with a renderer whose material shows texture.
    SceneObject& Sheet(const std::string& name, float z, engine::Texture2D* texture,
                       engine::Mesh* mesh = nullptr) {
        SceneObject& o = world->CreateObject(name);
        o.transform().SetPosition({0, 0, z});
        o.AddComponent<engine::MeshFilter>().sharedMesh = mesh ? mesh : &quad;
        auto& material = Own<engine::Material>(name + "Material");
        material.mainTexture = texture;
        o.AddComponent<engine::MeshRenderer>().SetSharedMaterial(material);
        o.AddComponent<engine::MeshCollider>();
        return o;
    }
    // The ray starts at z = 0 and runs along +z, so a sheet's z is also its hit distance, and y =
    // 0 crosses it at half height.
    SceneObject* Pick(float x, float distance = 100) {
        return GameUtil::RayFitterTransparency(engine::Ray({x, 0, 0}, {0, 0, 1}),
                                               engine::Layers::kDefaultRaycastLayers, distance);
    }
    // Turns a null pick into "none", so that expectations compare names and a failure shows what
    // was hit.
    std::string PickName(float x, float distance = 100) {
        SceneObject* picked = Pick(x, distance);
        return picked ? picked->name() : "none";
    }

    // These references are initialised before the constructor body fills them, and after the base
    // class has set up the asset list that Own appends to.
    engine::Mesh& quad = Own<engine::Mesh>("quad");
    engine::Mesh& tiled = Own<engine::Mesh>("tiled");
    engine::Texture2D& halfClear = Own<engine::Texture2D>("halfClear", 2, 1);
    engine::Texture2D& solid = Own<engine::Texture2D>("solid", 2, 1);
};

TEST_F(RayFitterTest, SeesThroughTransparentPixelsToTheOpaqueMeshBehind) {
    // The far sheet is created first, so a pick that went by creation order instead of distance
    // would give the wrong name at x 0.5.
    Sheet("Back", 6, &solid);
    Sheet("Glass", 3, &halfClear);
    EXPECT_EQ(PickName(-0.5f), "Back");     // u 0.25: the clear column
    EXPECT_EQ(PickName(0.5f), "Glass");     // u 0.75: the solid column
    EXPECT_EQ(PickName(-0.5f, 5), "none");  // the back sheet is out of reach
    // At x = 5 the ray passes beside both sheets, which also gives no pick.
    EXPECT_EQ(PickName(5), "none");
}

TEST_F(RayFitterTest, PassesOverHitsThatCannotBeRead) {
    // The target stands behind all the obstacles, which follow at depths 1 to 7. An obstacle that
    // was not passed over would be returned in its place.
    Sheet("Back", 9, &solid);
    // A box in front with a solid texture: not a mesh collider.
    SceneObject& crate = world->CreateObject("Crate");
    crate.transform().SetPosition({0, 0, 1});
    crate.AddComponent<engine::BoxCollider>();
    auto& crateMaterial = Own<engine::Material>("crate");
    // The texture is opaque, so the collider type is the reason for passing over the crate.
    crateMaterial.mainTexture = &solid;
    crate.AddComponent<engine::MeshRenderer>().SetSharedMaterial(crateMaterial);
    // A mesh with a rigid body.
    Sheet("Moving", 2, &solid).AddComponent<engine::Rigidbody>();
    // A mesh without a renderer.
    SceneObject& bare = world->CreateObject("Bare");
    bare.transform().SetPosition({0, 0, 3});
    bare.AddComponent<engine::MeshFilter>().sharedMesh = &quad;
    bare.AddComponent<engine::MeshCollider>();
    // A renderer without a material, one without a texture, one with an unreadable texture.
    SceneObject& noMaterial = Sheet("NoMaterial", 4, &solid);
    // The collider and the renderer stay; only the material list is empty, so the pick must not
    // take a first element for granted.
    noMaterial.GetComponent<engine::MeshRenderer>()->sharedMaterials.clear();
    Sheet("NoTexture", 5, nullptr);
    auto& locked = Own<engine::Texture2D>("locked", 2, 1);
    // Opaque pixels: if this texture were read in spite of the flag below, the pick would stop
    // here.
    locked.SetPixels({{0, 0, 0, 1}, {0, 0, 0, 1}});
    locked.readable = false;
    Sheet("Locked", 6, &locked);
    // A render texture is not a 2D texture.
    auto& target = Own<engine::RenderTexture>("target", 2, 1, 16);
    Sheet("Rendered", 7, nullptr).GetComponent<engine::MeshRenderer>()->sharedMaterial()->mainTexture =
        &target;

    EXPECT_EQ(PickName(0.5f), "Back");
    EXPECT_EQ(console().Count(LogLevel::Error), 0u);  // nothing unreadable was read
}

TEST_F(RayFitterTest, EqualDistancesKeepCreationOrder) {
    Sheet("ClearFirst", 4, &halfClear);
    Sheet("SolidSecond", 4, &solid);
    Sheet("SolidThird", 4, &solid);
    // At u 0.25 the first sheet is see-through, and of the two solid ones at the same distance the
    // earlier created wins.
    EXPECT_EQ(PickName(-0.5f), "SolidSecond");
    // At u 0.75 the first sheet is opaque itself, so the walk ends there.
    EXPECT_EQ(PickName(0.5f), "ClearFirst");
}

TEST_F(RayFitterTest, ThePixelIsReadThroughTheWrapMode) {
    Sheet("Tiled", 4, &halfClear, &tiled);
    Sheet("Back", 8, &solid);
    // x 0.1: u = 1.1, pixel column 2, which repeats to the clear column 0 and clamps to the solid column 1.
    EXPECT_EQ(PickName(0.1f), "Back");
    // Changed on the texture after the sheet was built, and the next pick already follows it.
    halfClear.wrapMode = engine::TextureWrapMode::Clamp;
    EXPECT_EQ(PickName(0.1f), "Tiled");
    EXPECT_EQ(PickName(-0.9f), "Back");  // u = 0.1: column 0 either way
}

// ---- the drag-up relay ----

TEST_F(GameUtilSceneTest, DragRelayerCallsOnAnUpwardDragAndCancelsOtherwise) {
    // Offsets from the point where the pointer stood when the relayer started, not from the frame
    // before.
    struct Move {
        float dx, dy;
        bool held;
    };
    struct Case {
        const char* name;
        std::vector<Move> moves;  // pointer offsets from the start, one frame each
        int calls;
        bool gone;
    };
    // The limit is 20 in both directions and must be exceeded: 21 up calls, -21 sideways cancels,
    // and exactly 20 does neither. In the first case (5, 10) is still undecided and (10, 30)
    // calls. In the second, 25 sideways removes the relayer, so the later 40 up finds nothing.
    // Releasing cancels too, while a downward drag leaves it waiting.
    const Case cases[] = {
        {"up 30 and sideways 10", {{5, 10, true}, {10, 30, true}}, 1, true},
        {"sideways 25 first", {{25, 5, true}, {25, 40, true}}, 0, true},
        {"sideways to the left", {{-21, 0, true}}, 0, true},
        {"released without a drag", {{3, 5, true}, {3, 5, false}}, 0, true},
        {"at the interval exactly", {{20, 20, true}, {-20, 20, true}}, 0, false},
        {"downwards", {{0, -40, true}}, 0, false},
        {"up after waiting", {{0, 0, true}, {0, 10, true}, {0, 21, true}}, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pointer is held before the relayer exists, so its first frame does not see a release
        // and cancel.
        Pointer(300, 300, true);
        int calls = 0;
        DragRelayer& relayer = GameUtil::Relayer([&] { ++calls; });
        // The relayer removes its own object, so the reference must not be used after the drag.
        // This Ref then reads null, which is how gone is checked.
        engine::Ref<SceneObject> obj(relayer.object());
        Pointer(300, 300, true);  // Start takes begin
        EXPECT_EQ(relayer.begin, Vector3(300, 300, 0));
        for (const Move& m : c.moves) Pointer(300 + m.dx, 300 + m.dy, m.held);
        Step();  // a still frame after the last move
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(obj.Get() == nullptr, c.gone);
        // A relayer that is still waiting would react to the pointer moves of the next case, so it
        // is removed here.
        if (SceneObject* left = obj.Get()) engine::Destroy(*left);
        Step();
    }

    // Without a callback an upward drag only removes the relayer.
    Pointer(0, 0, true);
    // A null callback has to be tolerated: the drag of 50 up goes past the limit, calls nothing
    // and still removes the object.
    engine::Ref<SceneObject> silent(GameUtil::Relayer(nullptr).object());
    Pointer(0, 0, true);
    Pointer(0, 50, true);
    EXPECT_EQ(silent.Get(), nullptr);
}

}  // namespace
