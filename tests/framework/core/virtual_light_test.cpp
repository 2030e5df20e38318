// The fake light direction written into the materials that declare it.
#include "framework/core/virtual_light.h"

#include <gtest/gtest.h>

#include "engine/render/render_records.h"
#include "engine/render/renderer.h"
#include "engine/core/scene_object.h"
#include "engine/math/vector4.h"
#include "tests/framework/core/core_fixture.h"

namespace {

using engine::Vector4;

// The materials belong to the fixture, not the world, so they are registered before each test body
// and released in the destructor, while the members and the base fixture still exist. lit and skin
// declare the property; plain doesn't.
class VirtualLightTest : public CoreFixture {
  protected:
    VirtualLightTest() : lit("lit"), plain("plain"), skin("skin") {
        for (engine::Material* m : {&lit, &plain, &skin}) world->RegisterOwned(*m);
        lit.DeclareVector(VirtualLight::kProperty, kUnset);
        skin.DeclareVector(VirtualLight::kProperty, kUnset);
    }
    ~VirtualLightTest() override {
        for (engine::Material* m : {&lit, &plain, &skin}) world->ReleaseOwned(*m);
    }
    // A written direction has w 0 and no part above 1, so finding this value again proves that
    // nothing was written.
    static constexpr Vector4 kUnset{9, 9, 9, 9};

    engine::Material lit;
    engine::Material plain;
    engine::Material skin;
};

TEST_F(VirtualLightTest, WritesOnceWhileStillAndAgainWhenTheDirectionChanges) {
    engine::SceneObject& body = world->CreateObject("body");
    body.AddComponent<engine::MeshRenderer>().sharedMaterials = {lit, plain};
    // A second renderer kind on the same object, to show that its materials are reached too.
    body.AddComponent<engine::SkinnedMeshRenderer>().sharedMaterials = {skin};
    engine::SceneObject& sun = world->CreateObject("sun");
    sun.transform().SetPosition({0, 4, 0});
    auto& light = body.AddComponent<VirtualLight>();
    light.virtualLightTarget = sun.transform();

    Step();
    // The offset (0, 4, 0) has length 4 and is normalized to (0, 1, 0), with w 0.
    EXPECT_TRUE(lit.GetVector(VirtualLight::kProperty) == Vector4(0, 1, 0, 0));
    EXPECT_TRUE(skin.GetVector(VirtualLight::kProperty) == Vector4(0, 1, 0, 0));
    EXPECT_FALSE(plain.HasProperty(VirtualLight::kProperty)) << "only declaring materials take it";

    // Nothing moves: nothing is written again.
    lit.SetVector(VirtualLight::kProperty, kUnset);
    skin.SetVector(VirtualLight::kProperty, kUnset);
    // With the marker put back by hand, a write in any of these five steps would show.
    Step(5);
    EXPECT_TRUE(lit.GetVector(VirtualLight::kProperty) == kUnset);
    EXPECT_TRUE(skin.GetVector(VirtualLight::kProperty) == kUnset);

    // A move far too small to change the direction writes nothing either.
    sun.transform().SetPosition({0, 4.000001f, 0});
    // Floats near 4 lie about 0.0000005 apart, so the position does differ from 4, yet the
    // normalized direction is still (0, 1, 0).
    Step();
    EXPECT_TRUE(lit.GetVector(VirtualLight::kProperty) == kUnset);

    // Length 5, so the direction becomes (3/5, 0, 4/5).
    sun.transform().SetPosition({3, 0, 4});
    Step();
    EXPECT_TRUE(lit.GetVector(VirtualLight::kProperty) == Vector4(0.6f, 0, 0.8f, 0));
    EXPECT_TRUE(light.m_preOffset == light.m_offset);
}

TEST_F(VirtualLightTest, TargetOnTheObjectOrNoneWritesNothing) {
    engine::SceneObject& body = world->CreateObject("body");
    body.AddComponent<engine::MeshRenderer>().sharedMaterials = {lit};
    auto& light = body.AddComponent<VirtualLight>();
    Step(2);
    EXPECT_TRUE(lit.GetVector(VirtualLight::kProperty) == kUnset) << "no target";
    engine::SceneObject& here = world->CreateObject("here");
    // Neither object was moved, so the offset between them is zero and has no direction.
    light.virtualLightTarget = here.transform();
    Step(2);
    EXPECT_TRUE(lit.GetVector(VirtualLight::kProperty) == kUnset) << "zero direction, as last written";
}

}  // namespace
