// The operations that drive the engine: movement tweens, paths, the animator and the cameras.
#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/animation/path_tween.h"
#include "engine/animation/tween.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/camera_brain.h"
#include "engine/render/virtual_camera.h"
#include "flowchart_fixture.h"
#include "framework/flowchart/do_local_move.h"
#include "framework/flowchart/do_local_rotate.h"
#include "framework/flowchart/do_local_scale.h"
#include "framework/flowchart/do_move.h"
#include "framework/flowchart/do_path.h"
#include "framework/flowchart/do_rotate.h"
#include "framework/flowchart/play_animation.h"
#include "framework/flowchart/set_follow_target.h"
#include "framework/flowchart/switch_camera.h"
#include "framework/flowchart/switch_projection.h"

namespace flowchart_test {
namespace {

using Strings = std::vector<std::string>;
using engine::Vector3;
using Ref = engine::Ref<engine::SceneObject>;
namespace tw = engine::tween;

// Runs one engine operation at a time with a probe wired behind it; the probe's "begin" line is
// the sign that the operation has completed.
class MovementTest : public FlowchartFixture {
  public:
    // The tween state outlives a World, so it is set afresh before a test and again after it.
    MovementTest() { tw::Init({}); }
    // Runs before the base destructor, so the tweens are dropped while the World and its objects
    // still exist.
    ~MovementTest() override { tw::Init({}); }

    // One step: the operation, then a probe after it; the flowchart begun.
    template <typename T, typename F>
    Lum::StepFlowchart& Run(F set, const char* name = "Flow") {
        Lum::FlowchartBuilder b;
        auto& s = b.Step();
        const int op = s.Add<T>(set);
        // The probe never finishes, which keeps the step open, so the flowchart stays where the
        // test can look at it or send it back.
        s.Wire(-1, op).Wire(op, s.Add<Probe>(P("after", Probe::Finish::kNever)));
        Lum::StepFlowchart& f = Add(b, name);
        f.Begin();
        return f;
    }
    template <typename T>
    static T* Op(Lum::StepFlowchart& f) {
        // Relies on Run adding the tested operation before the probe, which makes it operation 0
        // of step 0.
        return f.Contents[0].Operations[0].As<T>();
    }
    bool AfterBegan() {
        // Empties the log as it looks, so a second call answers false unless the probe has begun
        // again in between.
        for (const std::string& line : TakeLog())
            if (line == "after.begin") return true;
        return false;
    }
};

TEST_F(MovementTest, MovementEndValues) {
    engine::SceneObject& reference = Object("Reference");
    reference.transform().SetPosition({10, 20, 30});
    struct Case {
        const char* what;
        std::function<Lum::StepFlowchart&(MovementTest&, engine::SceneObject&)> run;
        std::function<Vector3(engine::Transform&)> read;
        Vector3 end;
    };
    // Wraps an object as a parameter that carries its own value.
    auto target = [](engine::SceneObject& o) {
        Lum::GameObjectParameter p;
        p.IsCustomize = true;
        p.CustomValue = Ref(o);
        return p;
    };
    const Case cases[] = {
        {"scale relative multiplies",
         [&](MovementTest& t, engine::SceneObject& o) -> Lum::StepFlowchart& {
             return t.Run<Lum::DOLocalScale>([&](Lum::DOLocalScale& op) {
                 op.Target = target(o);
                 op.IsRelative = true;
                 // Multiplies the starting scale of 1, giving 2 on each axis.
                 op.ScaleValue = {2, 2, 2};
                 op.Duration = 0.1f;
             });
         },
         [](engine::Transform& t) { return t.localScale(); }, {2, 2, 2}},
        {"scale relative with X frozen",
         [&](MovementTest& t, engine::SceneObject& o) -> Lum::StepFlowchart& {
             return t.Run<Lum::DOLocalScale>([&](Lum::DOLocalScale& op) {
                 op.Target = target(o);
                 op.IsRelative = true;
                 // A frozen axis keeps its current value, so X stays 1 while Y and Z double.
                 op.IsFreezeX = true;
                 op.ScaleValue = {2, 2, 2};
                 op.Duration = 0.1f;
             });
         },
         [](engine::Transform& t) { return t.localScale(); }, {1, 2, 2}},
        {"move relative to a reference, Z frozen",
         [&](MovementTest& t, engine::SceneObject& o) -> Lum::StepFlowchart& {
             return t.Run<Lum::DOMove>([&](Lum::DOMove& op) {
                 op.Target = target(o);
                 op.IsRelative = true;
                 op.Reference = target(reference);
                 // The offset counts from the reference and not from the mover: 10 + 1 = 11 and 20
                 // + 2 = 22. Z is frozen, so it keeps the mover's own 3 instead of becoming 33.
                 op.IsFreezeZ = true;
                 op.MoveValue = {1, 2, 3};
                 op.Duration = 0.1f;
             });
         },
         [](engine::Transform& t) { return t.position(); }, {11, 22, 3}},
        {"local move absolute, Y frozen",
         [&](MovementTest& t, engine::SceneObject& o) -> Lum::StepFlowchart& {
             return t.Run<Lum::DOLocalMove>([&](Lum::DOLocalMove& op) {
                 op.Target = target(o);
                 // Y keeps the 2 the mover starts with, while X and Z go to the 5 given.
                 op.IsFreezeY = true;
                 op.MoveValue = {5, 5, 5};
                 op.Duration = 0.1f;
             });
         },
         [](engine::Transform& t) { return t.localPosition(); }, {5, 2, 5}},
    };
    for (const Case& c : cases) {
        engine::SceneObject& o = Object("Mover");
        // Three different values, so that a frozen axis can be recognised in the end position.
        o.transform().SetPosition({1, 2, 3});
        Lum::StepFlowchart& f = c.run(*this, o);
        EXPECT_FALSE(AfterBegan()) << c.what;
        // Four frames make 0.08 s, short of the 0.1 s duration; the two after them make 0.12 s and
        // carry it past the end.
        Frame(4);
        EXPECT_FALSE(AfterBegan()) << c.what << ": successors start only when the tween completes";
        Frame(2);
        EXPECT_TRUE(AfterBegan()) << c.what;
        EXPECT_EQ(c.read(o.transform()), c.end) << c.what;
        // The old flowchart is destroyed, a frame lets that happen, and the log is emptied, so
        // that nothing its probe wrote counts for the next row.
        engine::Destroy(f.object());
        Frame();
        TakeLog();
    }

    // All frozen: the same walk, no tween.
    engine::SceneObject& still = Object("Still");
    // Taken just before the run, so the comparison shows that this operation added no tween,
    // whatever else may be active.
    const int tweens = tw::ActiveCount();
    Run<Lum::DOLocalScale>([&](Lum::DOLocalScale& op) {
        op.Target = target(still);
        op.IsFreezeX = op.IsFreezeY = op.IsFreezeZ = true;
        op.ScaleValue = {3, 3, 3};
    });
    // With nothing to animate the operation completes inside Begin, and its successor starts
    // without a frame.
    EXPECT_TRUE(AfterBegan());
    EXPECT_EQ(tw::ActiveCount(), tweens);
    EXPECT_EQ(still.transform().localScale(), Vector3(1, 1, 1));

    // No target: one error, running.
    Lum::StepFlowchart& none = Run<Lum::DOMove>([](Lum::DOMove&) {}, "None");
    EXPECT_EQ(Count(engine::LogLevel::Error, "DOMove: Target is null!!!"), 1);
    // An operation with no target stays open, so what is wired behind it does not start.
    EXPECT_FALSE(Op<Lum::DOMove>(none)->IsCompleted);
}

TEST_F(MovementTest, RotateModes) {
    for (auto mode : {tw::RotateMode::Shortest, tw::RotateMode::Euler}) {
        engine::SceneObject& o = Object("Dial");
        Lum::StepFlowchart& f = Run<Lum::DOLocalRotate>([&](Lum::DOLocalRotate& op) {
            op.Target.IsCustomize = true;
            op.Target.CustomValue = Ref(o);
            op.EulerAngles = {0, 270, 0};
            op.RMode = mode;
            // Two frames long, so the single frame below lands exactly half-way.
            op.Duration = 0.04f;
        });
        Frame();
        // Half-way: the shortest arc is at -45, Euler angles as numbers at 135.
        const float expected = mode == tw::RotateMode::Shortest ? -45 : 135;
        EXPECT_LT(engine::Quaternion::Angle(o.transform().localRotation(), engine::Quaternion::Euler(0, expected, 0)),
                  0.1f);
        Frame(2);
        EXPECT_TRUE(Op<Lum::DOLocalRotate>(f)->IsCompleted);
        // Turning by -90 and by 270 ends in the same orientation, so both modes share this end
        // value.
        EXPECT_LT(engine::Quaternion::Angle(o.transform().localRotation(), engine::Quaternion::Euler(0, 270, 0)), 1e-3f);
    }
    // World rotation relative to a reference's angles.
    engine::SceneObject& ref = Object("Ref");
    ref.transform().SetEulerAngles({0, 30, 0});
    engine::SceneObject& o = Object("World");
    Lum::StepFlowchart& f = Run<Lum::DORotate>([&](Lum::DORotate& op) {
        op.Target.IsCustomize = true;
        op.Target.CustomValue = Ref(o);
        op.Reference.IsCustomize = true;
        op.Reference.CustomValue = Ref(ref);
        op.IsRelative = true;
        // The reference's 30 is added to this 60, which makes 90. Both turn about Y, so the order
        // of the two rotations does not matter.
        op.EulerAngles = {0, 60, 0};
        op.Duration = 0.02f;
    }, "World");
    Frame(2);
    EXPECT_TRUE(Op<Lum::DORotate>(f)->IsCompleted);
    EXPECT_LT(engine::Quaternion::Angle(o.transform().rotation(), engine::Quaternion::Euler(0, 90, 0)), 1e-3f);
}

TEST_F(MovementTest, AStaleTweenCompletionAfterBackAndAFlowchartDestroyedMidTween) {
    engine::SceneObject& o = Object("Mover");
    Lum::StepFlowchart& f = Run<Lum::DOLocalMove>([&](Lum::DOLocalMove& op) {
        op.Target.IsCustomize = true;
        op.Target.CustomValue = Ref(o);
        op.MoveValue = {0, 10, 0};
        op.Duration = 0.1f;
    });
    // At 0.06 s the first tween still has two frames to go when the step is sent back.
    Frame(3);
    f.Back(1);  // a new run, with a new tween of 0.1 s from where the object stands
    // Going back makes the probe log hooks of its own; dropping them leaves only what happens from
    // here on.
    TakeLog();
    Frame(2);  // the first tween ends now: its completion belongs to the old run
    EXPECT_FALSE(AfterBegan());
    EXPECT_FALSE(Op<Lum::DOLocalMove>(f)->IsCompleted);
    // The second tween has now had 2 + 4 frames, 0.12 s, and is past its 0.1 s.
    Frame(4);
    EXPECT_TRUE(AfterBegan());
    // The move is absolute, so starting again from half-way does not change where it ends.
    EXPECT_EQ(o.transform().localPosition(), Vector3(0, 10, 0));

    engine::SceneObject& o2 = Object("Mover2");
    Lum::StepFlowchart& g = Run<Lum::DOLocalMove>([&](Lum::DOLocalMove& op) {
        op.Target.IsCustomize = true;
        op.Target.CustomValue = Ref(o2);
        op.MoveValue = {0, 4, 0};
        op.Duration = 0.1f;
    }, "Flow2");
    Frame(2);
    // Destroys the object that holds the flowchart, not the one that moves, at 0.04 s of 0.1 s.
    engine::Destroy(g.object());
    Frame(6);  // the tween finishes after its flowchart is gone; its completion does nothing
    EXPECT_EQ(o2.transform().localPosition(), Vector3(0, 4, 0)) << "the tween still moves its object to its end";
}

TEST_F(MovementTest, DOPathWithMissingAndInactiveComponentsForwardsBackwardsAndTheTargetFollowing) {
    engine::SceneObject& rail = Object("Rail");
    auto& path = rail.AddComponent<engine::PathTween>();
    // The rail starts at the origin, so forwards the path runs from there through (2, 0, 0) to (2,
    // 2, 0).
    path.waypoints = {{2, 0, 0}, {2, 2, 0}};
    path.pathType = tw::PathType::Linear;
    // With autoPlay off, the movement checked below comes from DOPath.
    path.autoPlay = false;
    engine::SceneObject& rider = Object("Rider");
    engine::SceneObject& bare = Object("Bare");
    auto param = [](engine::SceneObject& obj) {
        Lum::GameObjectParameter p;
        p.IsCustomize = true;
        p.CustomValue = Ref(obj);
        return p;
    };
    // Missing, then present but disabled.
    Lum::StepFlowchart& missing = Run<Lum::DOPath>([&](Lum::DOPath& op) { op.Path = param(bare); }, "Missing");
    // A disabled component is treated like a missing one, which is why the same error is expected
    // twice.
    path.SetEnabled(false);
    Lum::StepFlowchart& disabled = Run<Lum::DOPath>([&](Lum::DOPath& op) { op.Path = param(rail); }, "Disabled");
    EXPECT_EQ(Count(engine::LogLevel::Error, "DOPath: Path has no active path component!!!"), 2);
    Frame(3);
    EXPECT_FALSE(Op<Lum::DOPath>(missing)->IsCompleted);
    EXPECT_FALSE(Op<Lum::DOPath>(disabled)->IsCompleted);
    path.SetEnabled(true);
    // Starts the loop with an empty log, since AfterBegan looks at whatever has gathered there.
    TakeLog();

    // Both rounds share one rail, so their order matters: the first leaves it at (2, 2, 0) and the
    // reversed one brings it back to the origin.
    for (bool reverse : {false, true}) {
        Lum::StepFlowchart& f = Run<Lum::DOPath>([&](Lum::DOPath& op) {
            op.Path = param(rail);
            op.Target = param(rider);
            op.IsReverse = reverse;
            op.Duration = 0.08f;
        }, reverse ? "Back" : "Forth");
        // By the time Begin returns, the component itself carries the operation's duration and has
        // autoKill off.
        EXPECT_EQ(path.duration, 0.08f);
        EXPECT_FALSE(path.autoKill);
        // Three frames make 0.06 s of 0.08 s, so the rail is under way; the rider has to match it
        // here as well as at the end.
        Frame(3);
        EXPECT_EQ(rider.transform().position(), rail.transform().position()) << "the target follows";
        EXPECT_FALSE(AfterBegan());
        Frame(3);
        EXPECT_TRUE(AfterBegan());
        EXPECT_EQ(rail.transform().position(), reverse ? Vector3(0, 0, 0) : Vector3(2, 2, 0));
        EXPECT_EQ(rider.transform().position(), rail.transform().position());
        engine::Destroy(f.object());
        Frame();
    }
}

// Adds a door whose animator has three states: "idle" loops, "open" lasts 0.1 s and "snap" has no
// length at all.
class AnimationOpsTest : public MovementTest {
  protected:
    AnimationOpsTest() {
        controller = std::make_unique<engine::AnimatorController>("door");
        EXPECT_TRUE(controller
                        ->Parse(R"({"defaultState": "idle", "states": [
                {"name": "idle", "length": 1, "loop": true}, {"name": "open", "length": 0.1},
                {"name": "snap", "length": 0}],
                "clips": [{"name": "open", "length": 0.1}, {"name": "snap", "length": 0}]})")
                        .ok());
        // The World gets to know the controller but the fixture's unique_ptr owns it, so it has to
        // be released again before it is freed.
        world->RegisterOwned(*controller);
        door = &Object("Door");
        animator = &door->AddComponent<engine::Animator>();
        animator->SetController(*controller);
        // Neither the forward speed of 2 nor the 0 of a reversed run, so finding 0.5 afterwards
        // proves that the speed was put back.
        animator->speed = 0.5f;
    }
    // This body runs first, then the controller is freed, and the base destructor ends the World
    // last, so the World does not keep a dead controller.
    ~AnimationOpsTest() override { world->ReleaseOwned(*controller); }

    // The target is filled in before the callback runs, so a test sets just what it wants to vary.
    Lum::StepFlowchart& Play(const std::function<void(Lum::PlayAnimation&)>& set, const char* name = "Flow") {
        return Run<Lum::PlayAnimation>([&](Lum::PlayAnimation& op) {
            op.Target.IsCustomize = true;
            op.Target.CustomValue = Ref(*door);
            set(op);
        }, name);
    }

    std::unique_ptr<engine::AnimatorController> controller;
    engine::SceneObject* door = nullptr;
    engine::Animator* animator = nullptr;
};

TEST_F(AnimationOpsTest, ForwardCrossFadeAndReverseRestoreTheSpeed) {
    struct Case {
        const char* what;
        bool crossFade;
        bool reverse;
        int framesToEnd;  // at 0.02 s, speed 2 forwards over a 0.1 s clip; reverse by hand over 0.1 s
    };
    // Forwards, 0.1 s at speed 2 takes 0.05 s, which falls inside the third frame of 0.02 s.
    const Case cases[] = {{"play", false, false, 3}, {"cross-fade", true, false, 3}, {"reverse", false, true, 6}};
    for (const Case& c : cases) {
        Lum::StepFlowchart& f = Play([&](Lum::PlayAnimation& op) {
            op.AnimName = "open";
            op.AnimSpeed = 2;
            op.IsCrossFade = c.crossFade;
            op.NormalizedTransition = 0.3f;
            op.IsReverse = c.reverse;
        });
        auto* op = Op<Lum::PlayAnimation>(f);
        EXPECT_EQ(op->clipLength(), 0.1f) << c.what;
        // In reverse the operation moves the time itself, so the animator has to stand still at
        // speed 0 meanwhile.
        EXPECT_EQ(animator->speed, c.reverse ? 0.0f : 2.0f) << c.what;
        EXPECT_EQ(animator->calls().back().kind,
                  c.crossFade ? engine::AnimatorCall::Kind::CrossFade : engine::AnimatorCall::Kind::Play)
            << c.what;
        Frame(c.framesToEnd + 1);
        EXPECT_TRUE(op->IsCompleted) << c.what;
        EXPECT_EQ(animator->speed, 0.5f) << c.what << ": speed restored";
        // The next row uses the same animator, so the finished flowchart goes first.
        engine::Destroy(f.object());
        Frame();
    }
}

TEST_F(AnimationOpsTest, AutoFinishAgainstCustomDurationAndAClipOfNoLength) {
    Lum::StepFlowchart& custom = Play([](Lum::PlayAnimation& op) {
        op.AnimName = "idle";  // loops for ever: only the custom duration ends it
        op.IsAutoFinish = false;
        op.CustomDuration = 0.1f;
    });
    // Four frames make 0.08 s, under the custom 0.1 s; two more make 0.12 s.
    Frame(4);
    EXPECT_FALSE(Op<Lum::PlayAnimation>(custom)->IsCompleted);
    Frame(2);
    EXPECT_TRUE(Op<Lum::PlayAnimation>(custom)->IsCompleted);
    engine::Destroy(custom.object());
    Frame();

    // Reverse over a clip of length 0: already at its end, and never a time that is no number.
    Lum::StepFlowchart& snap = Play([](Lum::PlayAnimation& op) {
        // Working out a normalized time by dividing by this length would divide by zero, so the
        // values passed to the animator are tested for being finite.
        op.AnimName = "snap";
        op.IsReverse = true;
    });
    Frame(2);
    EXPECT_TRUE(Op<Lum::PlayAnimation>(snap)->IsCompleted);
    for (const engine::AnimatorCall& call : animator->calls()) EXPECT_TRUE(std::isfinite(call.value));
    EXPECT_TRUE(std::isfinite(animator->CurrentState().normalizedTime));
    // The speed comes back on this short way out as well.
    EXPECT_EQ(animator->speed, 0.5f);
}

// A main camera with a brain and two virtual cameras, of which CamA, with priority 10 against 5,
// starts as the live one.
class CameraOpsTest : public MovementTest {
  protected:
    CameraOpsTest() {
        engine::SceneObject& cam = Object("Main");
        // The tag is how the main camera is found; taking it away is how a later test makes it
        // missing.
        cam.SetTag("MainCamera");
        camera = &cam.AddComponent<engine::Camera>();
        brain = &cam.AddComponent<engine::CameraBrain>();
        a = &Object("CamA").AddComponent<engine::VirtualCamera>();
        b = &Object("CamB").AddComponent<engine::VirtualCamera>();
        a->priority = 10;
        b->priority = 5;
        // The brain picks its live camera during a frame, so without this one the tests would
        // start with none.
        Frame();  // a is live
    }
    engine::Camera* camera = nullptr;
    engine::CameraBrain* brain = nullptr;
    engine::VirtualCamera* a = nullptr;
    engine::VirtualCamera* b = nullptr;
};

TEST_F(CameraOpsTest, SetFollowTargetBothWaysAndWithoutATarget) {
    engine::SceneObject& hero = Object("Hero");
    hero.transform().SetPosition({1, 0, 0});
    a->transform().SetPosition({1, 5, -10});
    auto run = [&](bool fix, engine::SceneObject* target, const char* name) {
        return &Run<Lum::SetFollowTarget>([&](Lum::SetFollowTarget& op) {
            op.Camera = engine::Ref<engine::VirtualCamera>(*a);
            op.Target.IsCustomize = true;
            // Takes a pointer, so that passing null makes an empty reference for the run without a
            // target.
            op.Target.CustomValue = Ref(target);
            op.IsFixOffset = fix;
            op.FixedOffset = {0, 2, -3};
        }, name);
    };
    run(false, &hero, "Keep");
    // Without a fixed offset the present distance is kept: camera (1, 5, -10) less hero (1, 0, 0)
    // gives (0, 5, -10).
    EXPECT_EQ(a->followOffset, Vector3(0, 5, -10));
    EXPECT_EQ(a->follow.Get(), &hero.transform());
    run(true, &hero, "Fixed");
    EXPECT_EQ(a->followOffset, Vector3(0, 2, -3));
    // A missing target is not an error here: the follow is cleared and the operation still
    // completes.
    Lum::StepFlowchart* none = run(false, nullptr, "None");
    EXPECT_EQ(a->followOffset, Vector3(0, 2, -3)) << "without a target the offset stays";
    EXPECT_FALSE(a->follow);
    EXPECT_TRUE(Op<Lum::SetFollowTarget>(*none)->IsCompleted);
}

TEST_F(CameraOpsTest, SwitchCameraCutBlendAndCustom) {
    // Style 0: completes in the first frame with a live camera and no blend.
    Lum::StepFlowchart& cut = Run<Lum::SwitchCamera>([&](Lum::SwitchCamera& op) {
        op.switchCamera = engine::Ref<engine::VirtualCamera>(*b);
        op.switchStyle = engine::CameraBlendStyle::Cut;
    }, "Cut");
    // No priority was set, so this is the operation's default, just enough to beat CamA's 10. The
    // runs below use 12 and 13 to keep climbing past the last camera.
    EXPECT_EQ(b->priority, 11);
    EXPECT_EQ(brain->defaultBlend.style, engine::CameraBlendStyle::Cut);
    EXPECT_TRUE(Op<Lum::SwitchCamera>(cut)->IsCompleted) << "a live camera and no blend already";
    // The new priority takes effect when the brain next updates, a frame after the operation has
    // completed.
    Frame();
    EXPECT_EQ(brain->activeVirtualCamera(), b);

    // Style 2 (ease-in) over 0.1 s: after the blend and its time.
    Lum::StepFlowchart& blend = Run<Lum::SwitchCamera>([&](Lum::SwitchCamera& op) {
        op.switchCamera = engine::Ref<engine::VirtualCamera>(*a);
        op.switchPriority = 12;
        op.switchTime = 0.1f;
    }, "Blend");
    EXPECT_EQ(Op<Lum::SwitchCamera>(blend)->duration(), 0.1f);
    // At 0.08 s of 0.1 s the blend is still going on.
    Frame(4);
    EXPECT_TRUE(brain->isBlending());
    EXPECT_FALSE(Op<Lum::SwitchCamera>(blend)->IsCompleted);
    // Bounded, so a blend that does not end fails the check below instead of hanging the test.
    for (int i = 0; i < 5 && brain->isBlending(); ++i) Frame();
    EXPECT_FALSE(brain->isBlending());
    EXPECT_FALSE(Op<Lum::SwitchCamera>(blend)->IsCompleted) << "the brain blends after the flowchart's update";
    Frame();
    EXPECT_TRUE(Op<Lum::SwitchCamera>(blend)->IsCompleted);

    // Style 7: the custom blend time from the live camera's name to the new one's.
    brain->customBlends = {{"CamA", "CamB", engine::CameraBlendStyle::Linear, 0.04f}};
    Lum::StepFlowchart& custom = Run<Lum::SwitchCamera>([&](Lum::SwitchCamera& op) {
        op.switchCamera = engine::Ref<engine::VirtualCamera>(*b);
        op.switchPriority = 13;
        op.switchStyle = engine::CameraBlendStyle::Custom;
        // Much longer than the frames stepped below: the run can complete in time only if the 0.04
        // s of the custom blend is used instead.
        op.switchTime = 5;
    }, "Custom");
    EXPECT_EQ(Op<Lum::SwitchCamera>(custom)->duration(), 0.04f);
    Frame(4);
    EXPECT_TRUE(Op<Lum::SwitchCamera>(custom)->IsCompleted);
}

TEST_F(CameraOpsTest, SwitchProjectionBlendsTheMatrixAndEndsOnTheAutomaticOne) {
    // Each missing piece: completes at once.
    engine::SceneObject& plain = Object("Plain");
    auto target = [](engine::SceneObject& o) {
        Lum::GameObjectParameter p;
        p.IsCustomize = true;
        p.CustomValue = Ref(o);
        return p;
    };
    // The object has no virtual camera, the first of three missing pieces.
    EXPECT_TRUE(Op<Lum::SwitchProjection>(Run<Lum::SwitchProjection>([&](Lum::SwitchProjection& op) {
                    op.Target = target(plain);
                }, "NoVirtual"))->IsCompleted);
    camera->object().SetTag("Untagged");
    EXPECT_TRUE(Op<Lum::SwitchProjection>(Run<Lum::SwitchProjection>([&](Lum::SwitchProjection& op) {
                    op.Target = target(b->object());
                }, "NoMainCamera"))->IsCompleted);
    camera->object().SetTag("MainCamera");
    brain->SetEnabled(false);
    // The destruction takes effect with the frame that follows, after which the camera has no
    // brain.
    engine::Destroy(*brain);
    Frame();
    EXPECT_TRUE(Op<Lum::SwitchProjection>(Run<Lum::SwitchProjection>([&](Lum::SwitchProjection& op) {
                    op.Target = target(b->object());
                }, "NoBrain"))->IsCompleted);
    // The old pointer refers to a destroyed component, so the member is set anew, and the frame
    // after it lets the new brain pick a camera.
    brain = &camera->object().AddComponent<engine::CameraBrain>();
    Frame();

    // Twice as wide as high: an orthographic size of 3 is half the height, so half the width is 6,
    // as in the goal matrix below.
    engine::Screen::SetSize(800, 400);
    b->lens.orthographicSize = 3;
    b->lens.nearClipPlane = 0.5f;
    b->lens.farClipPlane = 50;
    // Read after the screen size is set, because the projection depends on the aspect ratio.
    const engine::Matrix4x4 before = camera->projectionMatrix();
    Lum::StepFlowchart& f = Run<Lum::SwitchProjection>([&](Lum::SwitchProjection& op) {
        op.Target = target(b->object());
        op.Orthographic = true;
        op.SwitchStyle = engine::CameraBlendStyle::Linear;
        // Four frames long, so two of them reach the middle and four the end.
        op.SwitchDuration = 0.08f;
    }, "Switch");
    auto* op = Op<Lum::SwitchProjection>(f);
    const engine::Matrix4x4 goal = engine::Matrix4x4::Ortho(-6, 6, -3, 3, 0.5f, 50);
    // The operation borrows the brain's update method while it blends, so OnEnd has to restore it.
    EXPECT_EQ(brain->updateMethod, engine::CameraUpdateMethod::Fixed);
    // The flag flips at once, while the matrix still shows the old projection and has the whole
    // blend ahead of it.
    EXPECT_TRUE(camera->orthographic);
    for (std::size_t i = 0; i < 16; ++i) {
        EXPECT_FLOAT_EQ(op->to()[i], goal[i]) << i;
        EXPECT_FLOAT_EQ(camera->projectionMatrix()[i], before[i]) << "t = 0, entry " << i;
    }
    Frame(2);  // the blend runs in the late pass: t = 0.5
    for (std::size_t i = 0; i < 16; ++i)
        EXPECT_NEAR(camera->projectionMatrix()[i], before[i] + 0.5f * (goal[i] - before[i]), 1e-4) << i;
    EXPECT_FALSE(op->IsCompleted);
    Frame(2);  // t = 1: the tween's completion completes it
    EXPECT_TRUE(op->IsCompleted);
    EXPECT_EQ(brain->updateMethod, engine::CameraUpdateMethod::Late) << "OnEnd gives the update method back";
    const engine::Matrix4x4 automatic = camera->projectionMatrix();
    // Setting a matrix and then resetting it leaves the camera on the one it works out by itself,
    // which must equal what the finished switch left behind.
    camera->SetProjectionMatrix(goal);
    camera->ResetProjectionMatrix();
    for (std::size_t i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(automatic[i], camera->projectionMatrix()[i]) << i;
    // The screen size is static and outlives this World, so later tests would see 800 by 400
    // without this.
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
}

}  // namespace
}  // namespace flowchart_test
