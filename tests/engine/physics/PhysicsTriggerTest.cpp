/*
 * Checks the sequence of enter, stay and exit that trigger contacts produce, on both sides of a
 * pair. One table sends different movers through different triggers and expects the same frames
 * each time; another starts from a settled contact and ends it in various ways. The remaining
 * tests cover switching back on, jumping between triggers, handlers that destroy or throw, several
 * colliders on one object, and templates. Expected frame numbers count from the engine's first
 * frame, so adding a RunFrames call shifts the later ones.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "ContactRecorder.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;
using namespace physics_test;

namespace {

struct PhysicsTriggers : ::testing::Test {
    Engine engine{OneStepPerFrame()};
    // Separate logs, so the tests fix the order within each side but not which side is told first.
    ContactLog boxLog, ballLog;
    PhysicsTriggers() { Log::SetEchoToStderr(false); }
};

// A shape to put on an object: trigger volumes and movers of different kinds that overlap over the
// same stretch of the path, so every pairing gives the same sequence.
using Shape = std::function<Collider*(GameObject*)>;

struct CrossingCase {
    const char* name;
    Shape trigger;  // at the origin, reaching 1 along x
    Shape mover;    // reaching 0.5 along x from its centre
};
void PrintTo(const CrossingCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<CrossingCase> CrossingCases() {
    // Along x the triggers reach 1 and the movers 0.5, so contact begins and ends with the centres
    // 1.5 apart. A new shape must keep these reaches to fit the expected frames.
    auto boxTrigger = [](GameObject* go) { return AddBox(go, {2, 2, 2}, true); };
    auto sphereTrigger = [](GameObject* go) { return AddSphere(go, 1, true); };
    auto ball = [](GameObject* go) { return AddSphere(go, 0.5f); };
    auto cube = [](GameObject* go) { return AddBox(go, {1, 1, 1}); };
    auto triggerBall = [](GameObject* go) { return AddSphere(go, 0.5f, true); };
    // Two solid movers meet each kind of trigger, and the last case shows that two triggers also
    // notify each other.
    return {{"SphereThroughBox", boxTrigger, ball},
            {"BoxThroughBox", boxTrigger, cube},
            {"SphereThroughSphere", sphereTrigger, ball},
            {"BoxThroughSphere", sphereTrigger, cube},
            {"TriggerThroughTrigger", boxTrigger, triggerBall}};
}

class PhysicsTriggerCrossing : public ::testing::TestWithParam<CrossingCase> {
protected:
    Engine engine{OneStepPerFrame()};
    ContactLog boxLog, ballLog;
};

TEST_P(PhysicsTriggerCrossing, EnterStayExitInOrderOnBothSides) {
    GameObject* box = Place("box", {0, 0, 0});
    GetParam().trigger(box);
    Record(box, boxLog);
    // Starting at -3.1 keeps the ball off the exact limit. From -3 it would stand at -1.5 after
    // six moves, where rounding could decide whether it touches.
    GameObject* ball = Place("ball", {-3.1f, 0, 0});
    GetParam().mover(ball);
    Record(ball, ballLog);

    // Step n puts the ball at x = -3.1 + 0.25 n; it overlaps while |x| <= 1.5, at frames 8 to 19.
    for (int n = 0; n < 30; ++n) {
        // Computed from n rather than added up, so rounding errors do not build up. Pass n runs
        // frame n + 1: n = 7 gives x = -1.35 in frame 8, the first overlap.
        ball->transform()->SetPosition({-3.1f + 0.25f * float(n), 0, 0});
        engine.RunFrames(1);
    }

    ContactLog expectedBox{Line(8, "box", "TriggerEnter", "ball")};
    ContactLog expectedBall{Line(8, "ball", "TriggerEnter", "box")};
    for (int frame = 9; frame <= 19; ++frame) {
        expectedBox.push_back(Line(frame, "box", "TriggerStay", "ball"));
        expectedBall.push_back(Line(frame, "ball", "TriggerStay", "box"));
    }
    // In frame 20 the ball is at x = 1.65, the first position past 1.5. The ten frames after it
    // must stay silent.
    expectedBox.push_back(Line(20, "box", "TriggerExit", "ball"));
    expectedBall.push_back(Line(20, "ball", "TriggerExit", "box"));
    EXPECT_EQ(boxLog, expectedBox);
    EXPECT_EQ(ballLog, expectedBall);
}

INSTANTIATE_TEST_SUITE_P(PhysicsShapes, PhysicsTriggerCrossing, ::testing::ValuesIn(CrossingCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// What happens between two steps to a ball resting in a box's trigger, and what each side hears from
// the next step on (frames 3 to 5).
struct LeaveCase {
    const char* name;
    // Called between frames 2 and 3, outside any physics step.
    std::function<void(GameObject* box, GameObject* ball)> action;
    // What each recorder must hold at the end of frame 5. An empty list means that side hears
    // nothing at all.
    ContactLog box;
    ContactLog ball;
};
void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<LeaveCase> LeaveCases() {
    auto stay = [](long f, const char* self, const char* other) {
        return Line(f, self, "TriggerStay", other);
    };
    auto exit = [](long f, const char* self, const char* other) {
        return Line(f, self, "TriggerExit", other);
    };
    auto enter = [](long f, const char* self, const char* other) {
        return Line(f, self, "TriggerEnter", other);
    };
    return {
        // Switched off: both told at the next step, not at once.
        {"BallColliderSwitchedOff",
         [](GameObject*, GameObject* ball) { ball->GetComponent<Collider>()->SetEnabled(false); },
         {exit(3, "box", "ball")},
         {exit(3, "ball", "box")}},
        {"TriggerSwitchedOff",
         [](GameObject* box, GameObject*) { box->GetComponent<Collider>()->SetEnabled(false); },
         {exit(3, "box", "ball")},
         {exit(3, "ball", "box")}},
        // Off and on again before the step: the old contact still ends and a new one begins.
        {"BallColliderSwitchedOffAndOn",
         [](GameObject*, GameObject* ball) {
             // By the next step the collider is enabled and overlapping just as before, so
             // comparing overlaps alone would give a plain stay. The expected exit and enter
             // require the engine to remember that it was switched off.
             ball->GetComponent<Collider>()->SetEnabled(false);
             ball->GetComponent<Collider>()->SetEnabled(true);
         },
         {exit(3, "box", "ball"), enter(3, "box", "ball"), stay(4, "box", "ball"), stay(5, "box", "ball")},
         {exit(3, "ball", "box"), enter(3, "ball", "box"), stay(4, "ball", "box"), stay(5, "ball", "box")}},
        // An inactive object hears nothing; the other side does.
        {"BallDeactivated",
         [](GameObject*, GameObject* ball) { ball->SetActive(false); },
         {exit(3, "box", "ball")},
         {}},
        {"BoxDeactivated",
         [](GameObject* box, GameObject*) { box->SetActive(false); },
         {},
         {exit(3, "ball", "box")}},
        // Destroyed at the end of frame 3: still there for its step, then the survivor hears the exit
        // at once. The destroyed side is never called again.
        {"BallDestroyed",
         [](GameObject*, GameObject* ball) { Destroy(ball); },
         {stay(3, "box", "ball"), exit(3, "box", "ball")},
         {stay(3, "ball", "box")}},
        {"BoxDestroyed",
         [](GameObject* box, GameObject*) { Destroy(box); },
         {stay(3, "box", "ball")},
         {stay(3, "ball", "box"), exit(3, "ball", "box")}},
        // Only the collider goes: the rest of its object is still told.
        {"BallColliderDestroyed",
         [](GameObject*, GameObject* ball) { Destroy(ball->GetComponent<Collider>()); },
         {stay(3, "box", "ball"), exit(3, "box", "ball")},
         {stay(3, "ball", "box"), exit(3, "ball", "box")}},
    };
}

class PhysicsTriggerLeave : public ::testing::TestWithParam<LeaveCase> {
protected:
    Engine engine{OneStepPerFrame()};
    ContactLog boxLog, ballLog;
};

TEST_P(PhysicsTriggerLeave, ExitReachesTheSidesStillThere) {
    // This fixture does not derive from PhysicsTriggers, so it has to turn the echo off itself.
    Log::SetEchoToStderr(false);
    GameObject* box = Place("box", {0, 0, 0});
    AddBox(box, {2, 2, 2}, true);
    Record(box, boxLog);
    GameObject* ball = Place("ball", {0, 0.5f, 0});
    AddSphere(ball, 0.5f);
    Record(ball, ballLog);
    // Two frames take the contact past its enter and into the stay phase, so each case starts from
    // a settled contact.
    engine.RunFrames(2);
    ASSERT_EQ(boxLog,
              (ContactLog{Line(1, "box", "TriggerEnter", "ball"), Line(2, "box", "TriggerStay", "ball")}));
    // Drops frames 1 and 2, which leaves only what follows the action to compare with the table.
    boxLog.clear();
    ballLog.clear();

    GetParam().action(box, ball);
    // None of the actions may notify from within the call; whatever they cause has to wait for a
    // frame to run.
    EXPECT_TRUE(boxLog.empty());
    EXPECT_TRUE(ballLog.empty());
    // Frames 3 to 5. The later two show that an ended contact stays silent and a renewed one goes
    // on with stays.
    engine.RunFrames(3);

    EXPECT_EQ(boxLog, GetParam().box);
    EXPECT_EQ(ballLog, GetParam().ball);
}

INSTANTIATE_TEST_SUITE_P(PhysicsWaysToLeave, PhysicsTriggerLeave, ::testing::ValuesIn(LeaveCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTriggers, SwitchedBackOnWhileOverlappingEntersAgain) {
    GameObject* box = Place("box", {0, 0, 0});
    AddBox(box, {2, 2, 2}, true);
    Record(box, boxLog);
    GameObject* ball = Place("ball", {0, 0, 0});
    auto* collider = AddSphere(ball, 0.5f);
    engine.RunFrames(1);
    collider->SetEnabled(false);
    // The exit comes in frame 2. Frame 3 must add nothing while the collider is off.
    engine.RunFrames(2);
    collider->SetEnabled(true);
    // The ball has not moved, but this is a new contact, so frame 4 gives an enter and not a stay.
    engine.RunFrames(1);
    EXPECT_EQ(boxLog,
              (ContactLog{Line(1, "box", "TriggerEnter", "ball"), Line(2, "box", "TriggerExit", "ball"),
                          Line(4, "box", "TriggerEnter", "ball")}));
}

TEST_F(PhysicsTriggers, MovingFromOneTriggerIntoAnotherHearsTheExitFirst) {
    GameObject* left = Place("left", {-5, 0, 0});
    AddBox(left, {2, 2, 2}, true);
    GameObject* right = Place("right", {5, 0, 0});
    AddBox(right, {2, 2, 2}, true);
    GameObject* ball = Place("ball", {-5, 0, 0});
    AddSphere(ball, 0.5f);
    Record(ball, ballLog);
    engine.RunFrames(1);
    // The ball jumps from one trigger to the other between two steps, so the exit and the enter
    // fall into the same frame and only their order in the log tells them apart.
    ball->transform()->SetPosition({5, 0, 0});
    engine.RunFrames(1);
    EXPECT_EQ(ballLog,
              (ContactLog{Line(1, "ball", "TriggerEnter", "left"), Line(2, "ball", "TriggerExit", "left"),
                          Line(2, "ball", "TriggerEnter", "right")}));
}

// Removes whatever falls into it, like a floor under the board.
class Remover : public Script<Remover> {
public:
    // Asks for the destruction while the step is still handing out notifications. The object lasts
    // until the end of the frame, so its own recorder still hears the enter.
    void OnTriggerEnter(Collider* other) override { Destroy(other->gameObject()); }
};

TEST_F(PhysicsTriggers, ObjectDestroyedByTheTriggerItEnteredLeavesCleanly) {
    GameObject* floor = Place("floor", {0, 0, 0});
    AddBox(floor, {10, 0, 10}, true);  // flat: touching counts
    floor->AddComponent<Remover>();
    Record(floor, boxLog);
    GameObject* ball = Place("ball", {0, 0.4f, 0});
    AddSphere(ball, 0.5f);
    Record(ball, ballLog);
    // The raw pointer must not be used once the ball is gone. The handle can still be tested and
    // then reads as empty.
    Handle<GameObject> handle(ball);

    // Everything expected happens in frame 1; the other two frames show that no stay or second
    // exit follows.
    engine.RunFrames(3);

    EXPECT_FALSE(handle);
    EXPECT_EQ(boxLog, (ContactLog{Line(1, "floor", "TriggerEnter", "ball"),
                                  Line(1, "floor", "TriggerExit", "ball")}));
    EXPECT_EQ(ballLog, (ContactLog{Line(1, "ball", "TriggerEnter", "floor")}));
    // The log alone would not reveal a pair left behind in the physics world, so the count is
    // checked too.
    EXPECT_EQ(engine.GetService<PhysicsWorld>().contactCount(), 0u);
}

class Thrower : public Script<Thrower> {
public:
    // Throws out of a notification, to show that one failing script does not keep the other
    // recipients from being told.
    void OnTriggerEnter(Collider*) override { throw std::runtime_error("enter failed"); }
};

TEST_F(PhysicsTriggers, AFailingHandlerIsLoggedAndTheOthersAreStillTold) {
    // Has to exist before the frame runs in order to catch the error logged there.
    LogCapture capture;
    GameObject* box = Place("box", {0, 0, 0});
    AddBox(box, {2, 2, 2}, true);
    // Shares its object with a recorder, so the test covers both another script on the same object
    // and the object on the other side.
    box->AddComponent<Thrower>();
    Record(box, boxLog);
    GameObject* ball = Place("ball", {0, 0, 0});
    AddSphere(ball, 0.5f);
    Record(ball, ballLog);

    engine.RunFrames(1);

    EXPECT_TRUE(capture.Contains(LogChannel::Error, "enter failed"));
    EXPECT_EQ(boxLog, (ContactLog{Line(1, "box", "TriggerEnter", "ball")}));
    EXPECT_EQ(ballLog, (ContactLog{Line(1, "ball", "TriggerEnter", "box")}));
}

TEST_F(PhysicsTriggers, CollidersOfOneObjectDoNotPair) {
    GameObject* go = Place("both", {0, 0, 0});
    AddBox(go, {2, 2, 2}, true);
    // The sphere lies wholly inside the trigger box. If colliders of one object could pair, the
    // recorder would get an enter in frame 1.
    AddSphere(go, 0.5f);
    Record(go, boxLog);
    engine.RunFrames(2);
    EXPECT_TRUE(boxLog.empty());
}

TEST_F(PhysicsTriggers, CopiesOfATemplateTakePartAndTheTemplateDoesNot) {
    GameObject* box = Place("box", {0, 0, 0});
    AddBox(box, {2, 2, 2}, true);
    Record(box, boxLog);
    GameObject* ballTemplate = GameObject::CreateTemplate("ball");
    AddSphere(ballTemplate, 0.5f);
    // The template's sphere would overlap the box at the origin if it took part, so the empty log
    // shows that it is left out.
    engine.RunFrames(1);
    EXPECT_TRUE(boxLog.empty());

    // The copy needs no move to overlap the box. It takes the template's name, which is why the
    // expected line says "ball", and it enters in frame 2, the first step after it was made.
    Instantiate(ballTemplate);
    engine.RunFrames(1);
    EXPECT_EQ(boxLog, (ContactLog{Line(2, "box", "TriggerEnter", "ball")}));
}

}  // namespace
