// The pattern every game view follows, on a probe view over the real loading template.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/ui.h"
#include "framework/app/ui_manager.h"
#include "framework/core/cross_ctx_evt_manager.h"
#include "game/app/views/view_elements.h"
#include "game/app/views/view_listeners.h"
#include "tests/game/app/views/views_fixture.h"

namespace {

// One log shared by the mediators, in call order. The static outlives a test, which is why the
// fixture's constructor clears it.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

class ProbeView;

// Records its lifecycle calls. It has to be owned by a shared_ptr: InitData hands weak_from_this()
// to the listeners, and without an owner that pointer would be empty.
class ProbeMediator : public Game::GameMediator, public std::enable_shared_from_this<ProbeMediator> {
  public:
    // When set, a mediator that receives the event closes this record. Being static, it applies to
    // whichever listener runs first, and it must be reset so that it doesn't carry over into
    // another test.
    static inline std::shared_ptr<Game::UIInfo> closeOnEvent;

    // The running number gives two mediators that are open together different names, such as
    // ProbeMediator1 and ProbeMediator2.
    explicit ProbeMediator(engine::Ref<engine::SceneObject> window)
        : Game::GameMediator("ProbeMediator" + std::to_string(++s_made), std::move(window)) {}
    static inline int s_made = 0;
    std::shared_ptr<ProbeView> view;
    Game::ViewListeners listeners;

    void InitData() override {
        Calls().push_back("InitData");
        listeners.Add("probeEvent", weak_from_this(), &ProbeMediator::OnProbe);
    }
    void BindUIData() override { Calls().push_back("BindUIData"); }
    void BindUIEvent() override { Calls().push_back("BindUIEvent"); }
    void OpenAniEnd() override { Calls().push_back("OpenAniEnd"); }
    void WinFocus() override { Calls().push_back("WinFocus"); }
    void WinClose() override {
        Calls().push_back("WinClose");
        // Unsubscribes as part of closing, so a publication already under way no longer reaches
        // this mediator.
        listeners.RemoveAll();
    }
    void OnProbe(const std::any&) {
        Calls().push_back("OnProbe");
        // The call is logged before closing, because CloseUI can run the closed view's WinClose
        // before it returns and that would add its own entry.
        if (closeOnEvent) Game::UIManager::Instance().CloseUI(closeOnEvent);
    }
};

class ProbeView : public Lum::GameView {
  public:
    ProbeView() { CreateWindow("Loading", "loadingView"); }
    engine::Ref<engine::Image> m_img_fr;
    engine::Ref<engine::Image> m_missing;
    void Start() override {
        // One path exists in the loading template and the other doesn't, so a single opening
        // covers both a bound and an unbound reference.
        Game::FindElementsAndBind<ProbeMediator>(
            *this, {Game::Element("bottom/img_bg/img_fr", m_img_fr), Game::Element("no/such", m_missing)});
    }
};

// A type of its own, so that two records can name different view classes and be open at the same
// time.
class ProbeView2 : public ProbeView {};

class ViewPatternTest : public ViewsFixture {
  protected:
    // The record members below are initialised before this body runs, so they are built from class
    // names while the two types are not yet registered here. Registration is done by the time a
    // test shows a view.
    ViewPatternTest() {
        Calls().clear();
        ProbeMediator::closeOnEvent.reset();
        auto& types = engine::TypeRegistry::Global();
        types.Class<ProbeView>("Test.ProbeView").Base<Lum::GameView>();
        types.Class<ProbeView2>("Test.ProbeView2").Base<Lum::GameView>();
    }
    ~ViewPatternTest() override {
        ProbeMediator::closeOnEvent.reset();
        // This body runs before the base destructor, so the records are cleared while the fixture
        // still exists.
        for (const auto& r : {popWin, animated, hidden, second}) r->ClearRuntime();
    }
    // The records share one template and differ in view class, preset and the animation flag.
    static std::shared_ptr<Game::UIInfo> Record(const char* cls, std::shared_ptr<UIViewInfo> preset, bool ani) {
        return std::make_shared<Game::UIInfo>("Loading", "loadingView", Game::ViewClass::Of(cls), preset, false,
                                              ani, Game::EnumMaskStatus::kNone);
    }
    std::shared_ptr<Game::UIInfo> popWin = Record("Test.ProbeView", UI::s_popWin, false);
    std::shared_ptr<Game::UIInfo> animated = Record("Test.ProbeView", UI::s_popWin, true);
    std::shared_ptr<Game::UIInfo> hidden = Record("Test.ProbeView", UI::s_loading, false);
    std::shared_ptr<Game::UIInfo> second = Record("Test.ProbeView2", UI::s_popWin, false);
};

TEST_F(ViewPatternTest, OpeningOrderAndTheMissingElementLine) {
    ui().ShowUI(popWin);
    Step(30);
    // OpenAniEnd is absent because popWin is recorded without the opening animation. Comparing the
    // whole list also catches a call made twice or out of order.
    const std::vector<std::string> expected = {"InitData", "BindUIData", "BindUIEvent", "WinFocus"};
    EXPECT_EQ(Calls(), expected);
    EXPECT_TRUE(Logged("can't not find no/such"));
    auto view = std::dynamic_pointer_cast<ProbeView>(popWin->view);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->m_img_fr);
    EXPECT_FALSE(view->m_missing);
}

TEST_F(ViewPatternTest, OpenAniEndOnlyWithTheOpeningAnimation) {
    ui().ShowUI(popWin);
    // Both halves run 60 steps with the same class and preset, so the animation flag is what
    // separates a count of 0 from a count of 1.
    Step(60);
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "OpenAniEnd"), 0);
    ui().CloseUI(popWin);
    Calls().clear();
    ui().ShowUI(animated);
    Step(60);
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "OpenAniEnd"), 1);
}

TEST_F(ViewPatternTest, PopWinMakesNewMediatorsHideKeepsIt) {
    ui().ShowUI(popWin);
    Step(2);
    ui().CloseUI(popWin);
    Step(2);
    // Cleared just before reopening, so an InitData in the log belongs to the second opening: a
    // count of 1 means that a new mediator was made.
    Calls().clear();
    ui().ShowUI(popWin);
    Step(2);
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "InitData"), 1);

    Calls().clear();
    ui().ShowUI(hidden);
    Step(2);
    ui().CloseUI(hidden);
    Step(2);
    Calls().clear();
    ui().ShowUI(hidden);
    Step(2);
    // No InitData but one WinFocus: the mediator from the first opening was kept and shown again.
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "InitData"), 0);
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "WinFocus"), 1);
}

TEST_F(ViewPatternTest, ListenerOfAViewClosedEarlierInThePublicationDoesNothing) {
    // The order of opening decides the order of the listeners, so popWin's mediator hears the
    // event before the one of second.
    ui().ShowUI(popWin);
    ui().ShowUI(second);
    Step(2);
    // The first listener closes the second view, whose listener comes later in this publication.
    ProbeMediator::closeOnEvent = second;
    Calls().clear();
    Lum::CrossCtxEvtManager::PubEvt("probeEvent", std::any{});
    // Two mediators were listening, yet one entry appears: second was closed, and unsubscribed in
    // WinClose, before its turn came.
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "OnProbe"), 1);
    EXPECT_GE(std::count(Calls().begin(), Calls().end(), "WinClose"), 1);
    Step(2);
    // With nothing left to close, the next publication must log one OnProbe from popWin and no
    // more; a listener left over from the closed view would add another entry.
    ProbeMediator::closeOnEvent.reset();
    Calls().clear();
    Lum::CrossCtxEvtManager::PubEvt("probeEvent", std::any{});
    EXPECT_EQ(Calls(), std::vector<std::string>{"OnProbe"});
}

}  // namespace
