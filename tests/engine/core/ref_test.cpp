// Weak handles: alive while pending, null after the sweep or DestroyImmediate, null from another World,
// never mixed up after a slot is reused.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <unordered_set>

#include "engine/core/world.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::World;

// Plain components for the handle tests: GoldCoin derives from Coin to try conversions up and
// casts down, and Other is unrelated so that a checked cast can fail. The tests take a Ref, end
// its target in different ways and see when the Ref turns null.
struct Coin : engine::Component {
    int value = 1;
};
struct GoldCoin : Coin {};
struct Other : engine::Component {};

// Get returns null quietly, while both -> and * throw instead of handing out a null reference.
TEST(Ref, NullByDefaultAndEqualToNullptr) {
    World world;
    Ref<SceneObject> empty;
    EXPECT_FALSE(empty);
    EXPECT_EQ(empty, nullptr);
    EXPECT_EQ(empty.Get(), nullptr);
    EXPECT_THROW((void)empty->name(), engine::MissingObjectError);
    EXPECT_THROW((void)*empty, engine::MissingObjectError);
}

TEST(Ref, MissingObjectErrorNamesTheType) {
    World world;
    Ref<Coin> coin;
    try {
        (void)coin->value;
        // Reached only if the access did not throw.
        FAIL();
    } catch (const engine::MissingObjectError& e) {
        EXPECT_NE(std::string(e.what()).find("Coin"), std::string::npos) << e.what();
    }
}

// The object, its transform and its component are followed by separate Refs; all three survive
// Destroy and turn null in the same sweep.
TEST(Ref, AliveWhilePendingNullAfterTheSweep) {
    World world;
    SceneObject& o = world.CreateObject("o");
    Ref<SceneObject> ro = o;
    Ref<engine::Transform> rt = o.transform();
    Ref<Coin> rc = o.AddComponent<Coin>();
    engine::Destroy(o);
    EXPECT_TRUE(ro);
    EXPECT_TRUE(rt);
    EXPECT_TRUE(rc);
    EXPECT_EQ(ro.Get(), &o);
    world.Step(0.01);
    EXPECT_FALSE(ro);
    EXPECT_FALSE(rt);
    EXPECT_FALSE(rc);
    EXPECT_EQ(ro, nullptr);
}

TEST(Ref, NullRightAfterDestroyImmediate) {
    World world;
    SceneObject& o = world.CreateObject("o");
    Ref<SceneObject> ro = o;
    Ref<Coin> rc = o.AddComponent<Coin>();
    // Destroying a component ends only its own Ref; the object's Ref holds until the object goes
    // too. No Step is needed for either.
    engine::DestroyImmediate(*rc);
    EXPECT_FALSE(rc);
    EXPECT_TRUE(ro);
    engine::DestroyImmediate(o);
    EXPECT_FALSE(ro);
}

TEST(Ref, TransformRefTakenLateReadsNullWithItsObject) {
    World world;
    SceneObject& o = world.CreateObject("o");
    world.Step(0.01);
    Ref<engine::Transform> rt = o.transform();  // the transform's slot is taken only now
    EXPECT_EQ(rt.Get(), &o.transform());
    engine::DestroyImmediate(o);
    EXPECT_FALSE(rt);
}

TEST(Ref, NullFromAnEarlierWorld) {
    // The optional lets the first World end before the second one begins, within a single test.
    std::optional<World> first(std::in_place);
    Ref<SceneObject> old = first->CreateObject("o");
    EXPECT_TRUE(old);
    first.reset();
    EXPECT_FALSE(old);  // no World at all
    World second;
    SceneObject& fresh = second.CreateObject("o");  // may reuse the same slot number
    EXPECT_FALSE(old);
    EXPECT_NE(old, Ref<SceneObject>(fresh));
}

TEST(Ref, NoMixUpAfterSlotReuse) {
    World world;
    Ref<SceneObject> old = world.CreateObject("old");
    engine::DestroyImmediate(old);
    world.Step(0.01);  // memory freed: the slot is free for the next object
    std::vector<Ref<SceneObject>> fresh;
    // Eight new objects make it likely that the freed slot is taken again. The old Ref must stay
    // null and differ from each of them, even from one in its former slot.
    for (int i = 0; i < 8; ++i) fresh.emplace_back(world.CreateObject("new"));
    EXPECT_FALSE(old);
    for (const auto& r : fresh) {
        EXPECT_TRUE(r);
        EXPECT_NE(r, old);
    }
}

// Conversion towards a base is implicit and keeps the identity. RefCast goes the other way and
// checks the target's real type: a mismatch gives a null Ref, as does a dead target.
TEST(Ref, ConversionsAndCheckedCasts) {
    World world;
    SceneObject& o = world.CreateObject("o");
    GoldCoin& gold = o.AddComponent<GoldCoin>();
    Ref<GoldCoin> rg = gold;
    Ref<Coin> rc = rg;  // derived to base
    Ref<engine::Component> rcomp = rc;
    Ref<engine::Object> robj = rcomp;
    EXPECT_EQ(rc.Get(), &gold);
    EXPECT_EQ(robj.Get(), static_cast<engine::Object*>(&gold));
    EXPECT_EQ(rc, rg);
    EXPECT_EQ(engine::RefCast<GoldCoin>(rcomp).Get(), &gold);
    EXPECT_EQ(engine::RefCast<Other>(rcomp), nullptr);
    EXPECT_EQ(engine::RefCast<SceneObject>(robj), nullptr);
    engine::DestroyImmediate(o);
    EXPECT_EQ(engine::RefCast<GoldCoin>(rcomp), nullptr);
}

// Equality depends on life: a and b differ while their targets exist, then equal each other and a
// default Ref once both are gone.
TEST(Ref, DestroyedTargetsEqualEveryNullRef) {
    World world;
    Ref<SceneObject> a = world.CreateObject("a");
    Ref<SceneObject> b = world.CreateObject("b");
    EXPECT_NE(a, b);
    engine::DestroyImmediate(a);
    engine::DestroyImmediate(b);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, Ref<SceneObject>());
}

TEST(Ref, HashableByIdentity) {
    World world;
    Ref<SceneObject> a = world.CreateObject("a");
    Ref<SceneObject> b = world.CreateObject("b");
    // The repeated a is dropped as a duplicate, so the size is 2. A Ref's hash must not change
    // when its target dies, or the later lookup would miss.
    std::unordered_set<Ref<SceneObject>> set{a, b, a};
    EXPECT_EQ(set.size(), 2u);
    EXPECT_EQ(set.count(a), 1u);
    engine::DestroyImmediate(a);
    EXPECT_EQ(set.count(a), 1u);  // the key is still found after its target is gone
}

// The component's memory is valid, but it was never added to an object, so a Ref to it reads null.
TEST(Ref, UnattachedComponentReadsNull) {
    World world;
    auto loose = std::make_unique<Coin>();
    Ref<Coin> r = *loose;
    EXPECT_FALSE(r);
}

TEST(Object, InstanceIdsCountUpAndAreNeverReused) {
    World world;
    SceneObject& a = world.CreateObject("a");
    const int first = a.instanceId();
    engine::DestroyImmediate(a);
    // The Step lets the sweep free a first, so b may reuse its place, yet the id still has to be
    // higher. An object and its transform have separate ids.
    world.Step(0.01);
    SceneObject& b = world.CreateObject("b");
    EXPECT_GT(first, 0);
    EXPECT_GT(b.instanceId(), first);
    EXPECT_NE(b.instanceId(), b.transform().instanceId());
}

TEST(Object, FullTypeNameOfUnregisteredTypeIsDotted) {
    World world;
    Coin& c = world.CreateObject("o").AddComponent<Coin>();
    // Without a registration the name comes from the C++ type, with its namespace kept and joined
    // by a dot.
    EXPECT_EQ(c.fullTypeName(), "(anonymous namespace).Coin");
    EXPECT_EQ(c.object().fullTypeName(), "engine.SceneObject");
}

}  // namespace
