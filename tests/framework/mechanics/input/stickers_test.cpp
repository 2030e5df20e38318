// The stickers: the canvas sticker's zoom, scale limits and reset; the scene sticker's layout, routing and
// moves. The scene cases look along +z at the sticker's plane (pixel (500 + 100x, 500 + 100y) over (x, y)).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/render_records.h"
#include "engine/scene/instantiate.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "framework/mechanics/input/pim_image.h"
#include "framework/mechanics/input/pim_sprite.h"
#include "framework/mechanics/input/sprite_logic.h"
#include "tests/framework/mechanics/input/mechanics_fixture.h"

namespace {

using engine::Vector3;
using mech_test::ExpectNear;

class PimImageTest : public mech_test::MechanicsTest {
  protected:
    PimImageTest() {
        AddUi();
        engine::SceneObject& canvas = *world.FindObject("Canvas");
        world.FindObject("Bar")->SetActive(false);
        engine::BuildScope scope(world);
        picture = &world.CreateObject("Picture", canvas);
        auto& rect = picture->AddComponent<engine::RectTransform>();
        rect.SetSizeDelta({200, 200});
        picture->AddComponent<engine::RawImage>();
        sticker = &picture->AddComponent<PimImage>();
        sticker->_img_zoom = Handle("Zoom", {100, 0});
        sticker->_img_drag = Handle("Drag", {-100, 0});
        sticker->_img_remove = Handle("Remove", {0, 100});
        sticker->_img_sure = Handle("Sure", {0, -100});
        sticker->OnZoom = [this](int phase) { phases.push_back(phase); };
        sticker->OnRemove = [this] { ++removed; };
    }
    engine::Ref<engine::Image> Handle(const char* name, engine::Vector2 at) {
        engine::SceneObject& h = world.CreateObject(name, *picture);
        auto& rect = h.AddComponent<engine::RectTransform>();
        rect.SetSizeDelta({20, 20});
        rect.SetAnchoredPosition(at);
        return engine::Ref<engine::Image>(h.AddComponent<engine::Image>());
    }
    // A press on the zoom handle (pivot + (100, 0)) dragged in one frame to pivot + `to`, then released.
    void Zoom(engine::Vector2 to) {
        Mouse({600, 500}, true);
        Mouse({500 + to.x, 500 + to.y}, true);
        Mouse({500 + to.x, 500 + to.y}, false);
    }
    float TurnZ() const { return picture->transform().localEulerAngles().z; }

    engine::SceneObject* picture = nullptr;
    PimImage* sticker = nullptr;
    std::vector<int> phases;
    int removed = 0;
};

TEST_F(PimImageTest, ZoomTurnsAndScalesAboutThePivot) {
    Step();
    Zoom({0, 100});
    EXPECT_NEAR(TurnZ(), 90.0f, 1e-3f);
    EXPECT_NEAR(picture->transform().localScale().x, 1.0f, 1e-5f);
    EXPECT_EQ(phases, (std::vector<int>{PimImage::PHASE_BEGIN, PimImage::PHASE_UPDATE, PimImage::PHASE_END}));
    sticker->Reset();
    EXPECT_NEAR(TurnZ(), 0.0f, 1e-3f);
    Zoom({200, 0});
    EXPECT_NEAR(TurnZ(), 0.0f, 1e-3f);
    EXPECT_NEAR(picture->transform().localScale().x, 2.0f, 1e-4f);
    EXPECT_NEAR(picture->transform().localScale().y, 2.0f, 1e-4f);
    EXPECT_EQ(picture->transform().localScale().z, 1.0f);
    EXPECT_NEAR(sticker->_img_zoom->transform().localScale().x, 0.5f, 1e-4f);  // keeps its size on screen
}

TEST_F(PimImageTest, ScaleLimitsAndTheHandlesCounterScale) {
    Step();
    picture->transform().SetLocalScale({2.5f, 2.5f, 1});
    sticker->UpdateScale(1.2f);  // no growth above 2
    EXPECT_EQ(picture->transform().localScale().x, 2.5f);
    sticker->UpdateScale(0.5f);
    EXPECT_FLOAT_EQ(picture->transform().localScale().x, 1.25f);
    EXPECT_FLOAT_EQ(sticker->_img_remove->transform().localScale().x, 2.0f);
    EXPECT_FLOAT_EQ(sticker->_img_sure->transform().localScale().y, 2.0f);
    EXPECT_EQ(sticker->_img_drag->transform().localScale().x, 1.0f);  // the drag handle is not counter-scaled
    sticker->UpdateScale(0.0001f);  // raised to 0.001
    EXPECT_FLOAT_EQ(picture->transform().localScale().x, 1.25f * 0.001f);
    sticker->UpdateScale(1.9f);  // one large factor may pass 2 from below
    EXPECT_FLOAT_EQ(picture->transform().localScale().x, 1.25f * 0.001f * 1.9f);
}

TEST_F(PimImageTest, ResetRestoresOnlyAfterStart) {
    picture->transform().SetLocalScale({3, 3, 1});
    sticker->Reset();  // not started: nothing
    EXPECT_EQ(picture->transform().localScale().x, 3.0f);
    Step();
    picture->transform().SetLocalScale({1, 1, 1});
    picture->transform().SetLocalEulerAngles({0, 0, 30});
    sticker->_img_zoom->transform().SetLocalScale({7, 7, 1});
    sticker->Reset();
    EXPECT_EQ(picture->transform().localScale().x, 3.0f);
    EXPECT_NEAR(TurnZ(), 0.0f, 1e-4f);
    EXPECT_EQ(sticker->_img_zoom->transform().localScale().x, 1.0f);
}

TEST_F(PimImageTest, AZoomFromThePivotChangesNothingAndTheRemoveHandleHides) {
    Step();
    sticker->_img_zoom->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 0});
    Mouse({500, 500}, true);
    Mouse({600, 500}, true);  // the previous point is the pivot itself
    Mouse({600, 500}, false);
    EXPECT_NEAR(TurnZ(), 0.0f, 1e-4f);
    EXPECT_EQ(picture->transform().localScale().x, 1.0f);
    EXPECT_EQ(phases.size(), 3u);
    Mouse({500, 600}, true);
    Mouse({500, 600}, false);  // a click on the remove handle
    EXPECT_FALSE(picture->activeSelf());
    EXPECT_EQ(removed, 1);
}

TEST_F(PimImageTest, TheDragHandleMovesThePictureInItsParentAndTheConfirmHides) {
    std::vector<int> drags;
    sticker->OnDrag = [&](int phase) { drags.push_back(phase); };
    int sure = 0;
    sticker->OnSure = [&] { ++sure; };
    Step();
    Mouse({400, 500}, true);  // the drag handle, left of the pivot
    Mouse({430, 540}, true);
    Mouse({450, 560}, true);
    Mouse({450, 560}, false);
    EXPECT_EQ(drags, (std::vector<int>{PimImage::PHASE_BEGIN, PimImage::PHASE_UPDATE, PimImage::PHASE_UPDATE,
                                       PimImage::PHASE_END}));
    EXPECT_EQ(picture->GetComponent<engine::RectTransform>()->anchoredPosition(), engine::Vector2(50, 60));
    Mouse({550, 460}, true);  // the confirm handle, now below the moved pivot
    Mouse({550, 460}, false);
    EXPECT_EQ(sure, 1);
    EXPECT_FALSE(picture->activeSelf());
}

class PimSpriteTest : public mech_test::MechanicsTest {
  protected:
    PimSpriteTest() {
        engine::RegisterTypes(engine::TypeRegistry::Global());
        camera->transform().SetPosition({0, 0, -10});
        camera->transform().SetRotation(engine::Quaternion::identity);
        world.RegisterOwned(picture);
    }
    ~PimSpriteTest() override { world.ReleaseOwned(picture); }
    // A sticker object laid out as its template is: renderer, collider, the four children.
    // As a template (under the World's inactive prototype root) or placed in the scene.
    engine::SceneObject& Sticker(const char* name = "Sticker", bool asTemplate = false) {
        engine::SceneObject& s = world.CreateObject(name, asTemplate ? &world.prototypeRoot() : nullptr);
        s.AddComponent<engine::SpriteRenderer>();
        s.AddComponent<engine::BoxCollider>();
        s.AddComponent<PimSprite>();
        world.CreateObject("Frame", s).AddComponent<engine::SpriteRenderer>();
        world.CreateObject("Change", s).AddComponent<engine::BoxCollider>().size = {0.2f, 0.2f, 0.2f};
        world.CreateObject("Remove", s).AddComponent<engine::BoxCollider>().size = {0.2f, 0.2f, 0.2f};
        world.CreateObject("Normal", s).transform().SetLocalPosition({0, 0, -1});
        return s;
    }
    static engine::Vector2 P(float x, float y) { return {500 + 100 * x, 500 + 100 * y}; }

    engine::Sprite picture{"sticker", nullptr, engine::Rect(0, 0, 100, 100)};  // 1 x 1 unit
};

TEST_F(PimSpriteTest, SetSpriteLaysOutTheColliderHandlesAndFrame) {
    engine::SceneObject& s = Sticker();
    auto& sticker = *s.GetComponent<PimSprite>();
    sticker.SetSprite(nullptr);
    EXPECT_TRUE(ConsoleHas(engine::LogLevel::Error, "图片未设置"));
    EXPECT_EQ(s.GetComponent<engine::SpriteRenderer>()->sprite, nullptr);
    sticker.SetSprite(&picture);
    ExpectNear(sticker.m_normal, {0, 0, -1});
    ExpectNear(s.GetComponent<engine::BoxCollider>()->size, {1, 1, -0.2f});
    ExpectNear(s.transform().Find("Change")->localPosition(), {0.5f, -0.5f, -0.1f});
    ExpectNear(s.transform().Find("Remove")->localPosition(), {-0.5f, 0.5f, -0.1f});
    EXPECT_EQ(s.transform().Find("Frame")->object().GetComponent<engine::SpriteRenderer>()->size(),
              engine::Vector2(1, 1));
    // A missing child is named and nothing changes.
    engine::SceneObject& broken = Sticker("Broken");
    engine::Destroy(broken.transform().Find("Normal")->object());
    Step();
    broken.GetComponent<PimSprite>()->SetSprite(&picture);
    EXPECT_TRUE(ConsoleHas(engine::LogLevel::Error, "PimSprite on \"Broken\": no child \"Normal\""));
    EXPECT_EQ(broken.GetComponent<engine::SpriteRenderer>()->sprite, nullptr);
}

class SpriteLogicTest : public PimSpriteTest {
  protected:
    SpriteLogicTest() {
        engine::SceneObject& prefab = Sticker("StickerTemplate", true);
        engine::BuildScope scope(world);
        logic = &world.CreateObject("Logic").AddComponent<SpriteLogic>();
        logic->m_prefab = engine::Ref<engine::SceneObject>(prefab);
        logic->m_sprite = engine::Ref<engine::Sprite>(picture);
    }
    PimSprite& Spawned() { return *logic->m_spawned.Get(); }
    SpriteLogic* logic = nullptr;
};

TEST_F(SpriteLogicTest, ABodyPressMovesFromASeededStart) {
    Mouse(P(3, 3), false);
    ASSERT_TRUE(logic->m_spawned);
    Mouse(P(0.1f, 0.1f), true);  // press: status 1, the start seeded, nothing moves
    EXPECT_EQ(Spawned().Status(), 1);
    ExpectNear(Spawned().transform().position(), {0, 0, 0});
    Mouse(P(0.3f, 0.2f), true);
    ExpectNear(Spawned().transform().position(), {0.2f, 0.1f, 0});
    Mouse(P(0.3f, 0.2f), false);
    EXPECT_EQ(Spawned().Status(), 0);
    EXPECT_EQ(Spawned().m_begin.sqrMagnitude(), 0.0f);
    Mouse(P(2.5f, 2.5f), false);
    Mouse(P(0.25f, 0.15f), true);  // a new press on the moved sticker does not jump
    ExpectNear(Spawned().transform().position(), {0.2f, 0.1f, 0});
}

TEST_F(SpriteLogicTest, TheChangeHandleTurnsAndScales) {
    Mouse(P(3, 3), false);
    Mouse(P(0.5f, -0.5f), true);
    EXPECT_EQ(Spawned().Status(), 2);
    Mouse(P(0.5f, 0.5f), true);  // a quarter turn counter-clockwise about the centre
    EXPECT_NEAR(Spawned().transform().eulerAngles().z, 90.0f, 1e-3f);
    EXPECT_NEAR(Spawned().transform().localScale().x, 1.0f, 1e-5f);
    Mouse(P(1, 1), true);  // twice as far out: scale x2 on all three axes
    ExpectNear(Spawned().transform().localScale(), {2, 2, 2}, 1e-4f);
}

TEST_F(SpriteLogicTest, RemoveDestroysAndAMissChangesNothing) {
    Mouse(P(3, 3), false);
    Mouse(P(3, 3), true);  // empty space
    Mouse(P(3, 3), false);
    EXPECT_EQ(Spawned().Status(), 0);
    engine::Ref<PimSprite> spawned = logic->m_spawned;
    Mouse(P(-0.5f, 0.5f), true);  // gone by the end of the press frame
    EXPECT_FALSE(spawned);
    EXPECT_EQ(world.FindComponents<PimSprite>().size(), 0u);
}

TEST_F(PimSpriteTest, AStartAtTheCentreSkipsThatFramesTurn) {
    engine::SceneObject& s = Sticker();
    s.transform().SetPosition({1, 1, 0});
    auto& sticker = *s.GetComponent<PimSprite>();
    sticker.SetSprite(&picture);
    sticker.SetStatus(2);
    Mouse(P(1, 1), true);
    Mouse(P(2, 1), true);  // from the centre: no angle, no ratio; the start moves on
    EXPECT_NEAR(s.transform().eulerAngles().z, 0.0f, 1e-4f);
    EXPECT_EQ(s.transform().localScale().x, 1.0f);
    Mouse(P(2, 2), true);
    EXPECT_NEAR(s.transform().eulerAngles().z, 45.0f, 1e-3f);
    EXPECT_NEAR(s.transform().localScale().x, std::sqrt(2.0f), 1e-4f);
}

TEST(PimSpriteMath, OffsetAngleAndPlanePoint) {
    EXPECT_FLOAT_EQ(PimSprite::GetOffsetAngle({1, 0, 0}, {0, 1, 0}), 90.0f);
    EXPECT_FLOAT_EQ(PimSprite::GetOffsetAngle({0, 1, 0}, {1, 0, 0}), -90.0f);
    EXPECT_FLOAT_EQ(PimSprite::GetOffsetAngle({1, 0, 0}, {0, 0, 1}), 90.0f);  // perpendicular counts positive
    EXPECT_EQ(PimSprite::GetOffsetAngle({0, 0, 0}, {1, 0, 0}), 0.0f);
    ExpectNear(PimSprite::GetRayInPlanePosition({1, 2, -5}, {0, 0, 3}, {0, 0, -1}, {0, 0, 2}), {1, 2, 2});
}

}  // namespace
