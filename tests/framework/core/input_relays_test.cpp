// Input queries, object helpers, the event relays, PassEvent and the view lookup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/application.h"
#include "engine/ui/input.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/ui/ui_events.h"
#include "framework/app/game_view.h"
#include "framework/core/dynamic_event_helper.h"
#include "framework/core/event_listener.h"
#include "framework/core/event_trigger_listener.h"
#include "framework/core/game_input_manager.h"
#include "framework/core/game_object_extention.h"
#include "tests/framework/core/core_fixture.h"

namespace {

using engine::Input;
using engine::InputSnapshot;
using engine::TouchPhase;
using Lum::GameInputManager;

class InputRelaysTest : public CoreFixture {
  protected:
    ~InputRelaysTest() override {
        Input::Reset();
        Input::ResetMouseEmulation();
    }
    void Frame(const InputSnapshot& s) {
        Input::SetSnapshot(s);
        Step();
    }
    static InputSnapshot Touches(std::vector<std::pair<int, TouchPhase>> fingers) {
        InputSnapshot s;
        for (auto [id, phase] : fingers)
            s.touches.push_back(
                {.fingerId = id, .position = {10.0f * (id + 1), 20}, .phase = phase, .deltaPosition = {}});
        return s;
    }
    static InputSnapshot Mouse(bool down, engine::Vector2 at = {30, 40}) {
        InputSnapshot s;
        s.mousePosition = at;
        s.mouseButtons[0] = down;
        return s;
    }
};

TEST_F(InputRelaysTest, OnMobileTwoFingersLiftingTogetherAreNoClickOneIs) {
    engine::Application::SetPlatform(engine::PlatformKind::Android);
    Input::ResetMouseEmulation();
    Frame(Touches({{0, TouchPhase::Began}, {1, TouchPhase::Began}}));
    EXPECT_TRUE(GameInputManager::IsTouchBegin());
    Frame(Touches({{0, TouchPhase::Ended}, {1, TouchPhase::Ended}}));
    EXPECT_TRUE(GameInputManager::IsTouchEnd());
    EXPECT_TRUE(Input::GetMouseButtonUp(0));  // the emulated mouse would have called it a click
    EXPECT_FALSE(GameInputManager::IsClickTouch());
    Frame(Touches({{2, TouchPhase::Began}}));
    Frame(Touches({{2, TouchPhase::Moved}}));
    EXPECT_TRUE(GameInputManager::IsTouchMoveing());
    EXPECT_EQ(GameInputManager::TouchPostion(), engine::Vector3(30, 20, 0));
    Frame(Touches({{2, TouchPhase::Ended}}));
    EXPECT_TRUE(GameInputManager::IsClickTouch());
    Frame(InputSnapshot{});
    EXPECT_EQ(GameInputManager::TouchPostion(), engine::Vector3());
    EXPECT_FALSE(GameInputManager::IsTouchedUI());
}

TEST_F(InputRelaysTest, OnDesktopTheMouseAnswers) {
    engine::Application::SetPlatform(engine::PlatformKind::Desktop);
    Frame(Mouse(true));
    EXPECT_TRUE(GameInputManager::IsTouchBegin());
    EXPECT_TRUE(GameInputManager::IsTouchMoveing());
    EXPECT_FALSE(GameInputManager::IsTouchEnd());
    Frame(Mouse(true, {35, 40}));
    EXPECT_FALSE(GameInputManager::IsTouchBegin());
    EXPECT_TRUE(GameInputManager::IsTouchMoveing());
    EXPECT_TRUE(GameInputManager::IsTouchMoved());
    EXPECT_FLOAT_EQ(GameInputManager::GetAxisX(), 0.5f);
    Frame(Mouse(false, {35, 40}));
    EXPECT_TRUE(GameInputManager::IsTouchEnd());
    EXPECT_TRUE(GameInputManager::IsClickTouch());
    EXPECT_FALSE(GameInputManager::IsTouchMoved());
    EXPECT_EQ(GameInputManager::TouchPostion(), engine::Vector3(35, 40, 0));
    EXPECT_FALSE(GameInputManager::IsTouchedUI());  // no event system
}

class Counter : public engine::Component {
  public:
    int enables = 0;
    int disables = 0;
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

TEST_F(InputRelaysTest, CustomSetActiveSkipsAnUnchangedFlag) {
    engine::SceneObject& go = world->CreateObject("panel");
    auto& counter = go.AddComponent<Counter>();
    GameObjectExtention::CustomSetActive(go, true);
    EXPECT_EQ(counter.enables, 1);
    EXPECT_EQ(counter.disables, 0);
    GameObjectExtention::CustomSetActive(go, false);
    GameObjectExtention::CustomSetActive(go, false);
    EXPECT_EQ(counter.disables, 1);
    EXPECT_FALSE(go.activeSelf());
}

TEST_F(InputRelaysTest, CustomSetParentModes) {
    struct Case {
        bool reset;
        bool copy;
        engine::Vector3 local;
        engine::Vector3 scale;
    };
    const Case cases[] = {
        {true, false, {0, 0, 0}, {1, 1, 1}},
        {false, true, {1, 2, 3}, {2, 2, 2}},
        {false, false, {-9, -8, 3}, {1, 1, 1}},  // world placement kept: (1, 2, 3) from (10, 10, 0)
    };
    for (const Case& c : cases) {
        engine::SceneObject& parent = world->CreateObject("parent");
        parent.transform().SetLocalPosition({10, 10, 0});
        parent.transform().SetLocalScale({1, 1, 1});
        engine::SceneObject& child = world->CreateObject("child");
        child.transform().SetLocalPosition({1, 2, 3});
        child.transform().SetLocalScale({2, 2, 2});
        GameObjectExtention::CustomSetParent(child.transform(), &parent.transform(), c.reset, c.copy);
        SCOPED_TRACE(::testing::Message() << c.reset << c.copy);
        EXPECT_EQ(child.transform().parent(), &parent.transform());
        EXPECT_NEAR(child.transform().localPosition().x, c.local.x, 1e-4f);
        EXPECT_NEAR(child.transform().localPosition().y, c.local.y, 1e-4f);
        EXPECT_NEAR(child.transform().localPosition().z, c.local.z, 1e-4f);
        if (!c.reset && !c.copy)
            EXPECT_NEAR(child.transform().localScale().x, 2.0f, 1e-4f);
        else
            EXPECT_NEAR(child.transform().localScale().x, c.scale.x, 1e-4f);
        GameObjectExtention::CustomSetParent(child.transform(), nullptr, false, false);
        EXPECT_EQ(child.transform().parent(), nullptr);
    }
}

TEST_F(InputRelaysTest, SetLayerReachesInactiveDescendantsAndAddMissingComponentReuses) {
    engine::SceneObject& root = world->CreateObject("root");
    engine::SceneObject& hidden = world->CreateObject("hidden", root);
    engine::SceneObject& leaf = world->CreateObject("leaf", hidden);
    hidden.SetActive(false);
    GameObjectExtention::SetLayer(root, 5, false);
    EXPECT_EQ(root.layer(), 5);
    EXPECT_EQ(leaf.layer(), 0);
    GameObjectExtention::SetLayer(root, 7, true);
    EXPECT_EQ(hidden.layer(), 7);
    EXPECT_EQ(leaf.layer(), 7);
    Counter& first = GameObjectExtention::AddMissingComponent<Counter>(root);
    EXPECT_EQ(&GameObjectExtention::AddMissingComponent<Counter>(root), &first);
}

TEST_F(InputRelaysTest, RelaysCallTheirFieldsAndIgnoreEventsWithoutCallbacks) {
    engine::SceneObject& go = world->CreateObject("button");
    EventTriggerListener& listener = EventTriggerListener::Get(go);
    EXPECT_EQ(&EventTriggerListener::Get(go), &listener);
    engine::PointerEventData data;
    EXPECT_TRUE(engine::UiEvents::Execute<engine::PointerClickHandler>(go, data));  // nothing set: nothing
    std::vector<std::string> calls;
    listener.onClick = [&](engine::SceneObject& o) { calls.push_back("first " + o.name()); };
    listener.onClick = [&](engine::SceneObject& o) { calls.push_back("second " + o.name()); };
    auto token = listener.onClick.Add([&](engine::SceneObject&) { calls.push_back("added"); });
    listener.onSelect = [&](engine::SceneObject&) { calls.push_back("select"); };
    engine::UiEvents::Execute<engine::PointerClickHandler>(go, data);
    listener.onClick.Remove(token);
    engine::UiEvents::Execute<engine::PointerClickHandler>(go, data);
    engine::UiEvents::Execute<engine::SelectHandler>(go, data);
    EXPECT_EQ(calls, (std::vector<std::string>{"second button", "added", "second button", "select"}));

    DynamicEventHelper& helper = DynamicEventHelper::Get(go);
    int drags = 0;
    data.position = {4, 5};
    helper.onDrag = [&](engine::SceneObject& o, engine::PointerEventData& d) {
        EXPECT_EQ(&o, &go);
        EXPECT_EQ(d.position.x, 4.0f);
        ++drags;
    };
    engine::UiEvents::Execute<engine::DragHandler>(go, data);
    engine::UiEvents::Execute<engine::BeginDragHandler>(go, data);
    EXPECT_EQ(drags, 1);
    EXPECT_EQ(console().Count(engine::LogLevel::Error), 0u);
}

class DragSink : public engine::Component, public engine::DragHandler {
  public:
    int drags = 0;
    void OnDrag(engine::PointerEventData&) override { ++drags; }
};

TEST_F(InputRelaysTest, PassEventGoesToTheNearestHandlingAncestor) {
    engine::SceneObject& list = world->CreateObject("list");
    auto& sink = list.AddComponent<DragSink>();
    engine::SceneObject& row = world->CreateObject("row", list);
    engine::SceneObject& cell = world->CreateObject("cell", row);
    auto& own = cell.AddComponent<DragSink>();
    engine::PointerEventData data;
    EventListener::PassEvent<engine::DragHandler>(data, &engine::DragHandler::OnDrag, cell);
    EXPECT_EQ(sink.drags, 1);
    EXPECT_EQ(own.drags, 0);  // starts above current
    engine::SceneObject& lone = world->CreateObject("lone");
    engine::SceneObject& inner = world->CreateObject("inner", lone);
    EventListener::PassEvent<engine::DragHandler>(data, &engine::DragHandler::OnDrag, inner);
    EventListener::PassEvent<engine::DragHandler>(data, &engine::DragHandler::OnDrag, lone);
    EXPECT_EQ(sink.drags, 1);
}

TEST_F(InputRelaysTest, FindUIGivesTheComponentOrLogsTheMissingPath) {
    engine::SceneObject& root = world->CreateObject("root");
    engine::SceneObject& title = world->CreateObject("Title", world->CreateObject("Panel", root));
    auto& counter = title.AddComponent<Counter>();
    EXPECT_EQ(Lum::GameView::FindUI<Counter>(&root.transform(), "Panel/Title"), &counter);
    EXPECT_EQ(Lum::GameView::FindUI<DragSink>(&root.transform(), "Panel/Title"), nullptr);
    EXPECT_EQ(Lum::GameView::FindUI<Counter>(&root.transform(), "Panel/Missing"), nullptr);
    EXPECT_TRUE(console().Contains(engine::LogLevel::Info, "can't not find Panel/Missing"));
    EXPECT_EQ(Lum::GameView::FindUI<Counter>(nullptr, "Panel/Title"), nullptr);
    EXPECT_TRUE(console().Contains(engine::LogLevel::Info, "can't not find Panel/Title"));
}

}  // namespace
