/*
 * Checks that a used copy of a template can serve again. Restore puts a changed copy back to the
 * state of its template or refuses it, and Renew gives a living object a new identity so that
 * older handles, handlers, timers and routines let go of it. The fixture builds one template of
 * three levels; the copy tests instantiate it, change the copy, then compare. The remaining tests
 * look components up by final and non-final types and renew the owner of an event handler many
 * times.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

// Counts the runs of Start, so a test can tell a component that started once from one that never
// started or started again after a Renew.
class Counter : public Script<Counter> {
public:
    int starts = 0;
    void Start() override { ++starts; }
};

// A final type has no derived types, so a lookup of it can match that exact type alone. Base and
// Derived below are the opposite case, where a lookup of Base has to find a Derived.
class Sealed final : public Script<Sealed> {};
class SealedToo final : public Script<SealedToo> {};
class SealedTransform final : public Script<SealedTransform, Transform> {};

class Base : public Script<Base> {};
class Derived : public Script<Derived, Base> {};

// The engine member is constructed before the constructor body runs, and the body needs it there
// to create the template's objects.
struct CopyReuse : ::testing::Test {
    Engine engine;
    GameObject* original = nullptr;
    CopyReuse() {
        Log::SetEchoToStderr(false);
        // A template: a root with a counter, a child placed and switched off, a grandchild.
        original = GameObject::CreateTemplate("Ball");
        original->SetTag("Ball");
        original->SetLayer(8);
        original->transform()->SetLocalScale({0.8f, 0.8f, 0.8f});
        original->AddComponent<Counter>();
        GameObject* glow = GameObject::Create("Glow", original->transform());
        glow->transform()->SetLocalEulerAngles({30, 0, 0});
        glow->AddComponent<Counter>();
        // Only the child is switched off, so in a copy the root is active while Glow and Spark
        // below it are not.
        glow->SetActive(false);
        GameObject::Create("Spark", glow->transform())->transform()->SetLocalPosition({0, 1, 0});
    }
    // Gives the object, not the transform, of the child at index i, which has to exist.
    static GameObject* Child(GameObject* go, int i) { return go->transform()->GetChild(i)->gameObject(); }
};

TEST_F(CopyReuse, RestorePutsAChangedCopyBackAsItWasMade) {
    GameObject* copy = Instantiate(original);
    GameObject* glow = Child(copy, 0);
    // Each kind of state is moved away from the template's value: placement, name, tag, layer, the
    // enabled flag, the active flag, and a transform two levels down.
    copy->transform()->SetLocalPosition({3, 4, 5});
    copy->transform()->SetLocalScale({2, 2, 2});
    copy->SetName("Moved");
    copy->SetTag("Other");
    copy->SetLayer(3);
    copy->GetComponent<Counter>()->SetEnabled(false);
    glow->SetActive(true);
    glow->transform()->SetLocalEulerAngles({0, 90, 0});
    Child(glow, 0)->transform()->SetLocalPosition({7, 7, 7});

    // An assertion, since the comparisons below mean nothing if the copy was refused.
    ASSERT_TRUE(Restore(copy, original));
    EXPECT_EQ(copy->name(), "Ball");
    EXPECT_EQ(copy->tag(), "Ball");
    EXPECT_EQ(copy->layer(), 8);
    // The template's root was never placed, so its position is still zero.
    EXPECT_EQ(copy->transform()->localPosition(), Vector3::zero());
    EXPECT_EQ(copy->transform()->localScale(), Vector3(0.8f, 0.8f, 0.8f));
    EXPECT_TRUE(copy->GetComponent<Counter>()->enabled());
    EXPECT_FALSE(glow->activeSelf());
    EXPECT_FALSE(glow->activeInHierarchy());
    // Compared with the template's own rotation instead of angles, so converting from Euler angles
    // cannot add a rounding difference.
    EXPECT_EQ(glow->transform()->localRotation(), Child(original, 0)->transform()->localRotation());
    EXPECT_EQ(Child(glow, 0)->transform()->localPosition(), Vector3(0, 1, 0));
    // The root has to stay active although a template is itself never active in the hierarchy;
    // that part of its state must not reach the copy.
    EXPECT_TRUE(copy->activeInHierarchy());
}

TEST_F(CopyReuse, ACopyOfAnotherShapeIsNotRestored) {
    struct Case {
        const char* change;
        // The lambdas in the table capture nothing, which is what lets them convert to a plain
        // function pointer.
        void (*apply)(GameObject* copy);
    };
    const Case cases[] = {
        {"a child added", [](GameObject* copy) { GameObject::Create("Ring", copy->transform()); }},
        {"a grandchild added",
         [](GameObject* copy) { GameObject::Create("Ring", Child(copy, 0)->transform()); }},
        {"a component added", [](GameObject* copy) { copy->AddComponent<Sealed>(); }},
        {"a child gone", [](GameObject* copy) { Child(copy, 0)->transform()->SetParent(nullptr); }},
    };
    // Each case takes a new copy, so one change of shape cannot hide another.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        GameObject* copy = Instantiate(original);
        // Moved off zero first, so that a Restore that wrote some values before it refused would
        // show in the position.
        copy->transform()->SetLocalPosition({3, 4, 5});
        c.apply(copy);
        EXPECT_FALSE(Restore(copy, original));
        // Left as it was.
        EXPECT_EQ(copy->transform()->localPosition(), Vector3(3, 4, 5));
    }
}

TEST_F(CopyReuse, ARenewedObjectIsNothingToWhatHeldOnToItBefore) {
    GameObject* copy = Instantiate(original);
    Counter* counter = copy->GetComponent<Counter>();
    // This frame runs Start, so starts is 1 before the Renew and has to be 1 still at the end.
    engine.Frame();
    const Handle<GameObject> oldObject(copy);
    const Handle<Counter> oldCounter(counter);
    const int oldId = copy->GetInstanceID();
    int handled = 0, invoked = 0, steps = 0;
    Event<> event;
    event.Subscribe(counter, [&] { ++handled; });
    counter->Invoke("later", 0.1f, [&] { ++invoked; });
    // The lambda stays in a variable because the coroutine reads its captures through the lambda
    // object, which has to outlive the running routine.
    auto routine = [&]() -> Routine {
        for (;;) {
            ++steps;
            co_await NextFrame();
        }
    };
    counter->StartRoutine(routine());
    Tweens::DOLocalMove(copy->transform(), {9, 9, 9}, 1);
    // StartRoutine has already run the first step, so steps is compared with this value and not
    // with zero.
    const int stepsBefore = steps;

    // The object, its transform and the counter are renewed one by one, since each has its own
    // identity: the tween was given the transform, and the handler, timer and routine belong to
    // the counter.
    Renew(copy);
    Renew(copy->transform());
    Renew(counter);
    EXPECT_FALSE(oldObject);
    EXPECT_FALSE(oldCounter);
    EXPECT_NE(copy->GetInstanceID(), oldId);
    // Thirty frames are half a second, well past the 0.1 s of the timed call and half of the
    // tween's one second.
    for (int i = 0; i < 30; ++i) engine.Frame();
    event.Invoke();
    EXPECT_EQ(handled, 0);
    EXPECT_EQ(invoked, 0);
    EXPECT_EQ(steps, stepsBefore);
    EXPECT_EQ(copy->transform()->localPosition(), Vector3::zero());
    // The object itself goes on under its new identity.
    const Handle<Counter> now(counter);
    EXPECT_TRUE(now);
    EXPECT_EQ(counter->starts, 1);
    EXPECT_EQ(GameObject::Find("Ball"), copy);
}

TEST_F(CopyReuse, ARenewedObjectStillStartsAndIsStillDestroyedWhenAsked) {
    GameObject* fresh = GameObject::Create("fresh");
    Counter* counter = fresh->AddComponent<Counter>();
    GameObject* doomed = Instantiate(original);
    // Destroy only queues the object, so the Renew below falls between the request and its effect.
    Destroy(doomed);
    // Between its creation and its first run, and between a destroy and the frame's end.
    Renew(counter);
    Renew(doomed);
    // One frame has to do both: run the pending Start of the fresh counter and remove the doomed
    // copy at its end.
    engine.Frame();
    EXPECT_EQ(counter->starts, 1);
    // The template is also called Ball, but Find does not see templates, so null here means that
    // the copy is gone.
    EXPECT_EQ(GameObject::Find("Ball"), nullptr);
}

TEST_F(CopyReuse, AFinalComponentIsFoundByItsTypeAndOthersByTheirBases) {
    GameObject* go = GameObject::Create("go");
    go->AddComponent<Counter>();
    Derived* derived = go->AddComponent<Derived>();
    go->AddComponent<SealedToo>();  // a name much like the next one's
    Sealed* sealed = go->AddComponent<Sealed>();
    EXPECT_EQ(go->GetComponent<Sealed>(), sealed);
    EXPECT_EQ(go->GetComponents<Sealed>(), std::vector<Sealed*>{sealed});
    EXPECT_EQ(go->GetComponent<Base>(), derived);
    EXPECT_EQ(GameObject::Create("other")->GetComponent<Sealed>(), nullptr);
    // A final transform is the object's first component.
    SealedTransform* t = go->ReplaceTransform<SealedTransform>();
    EXPECT_EQ(go->GetComponent<SealedTransform>(), t);
    EXPECT_EQ(go->GetComponent<Transform>(), t);
}

// Handlers of owners gone are dropped as others come; the live ones and their ids stay.
TEST_F(CopyReuse, AnEventRaisedRarelyKeepsItsLiveHandlersAsOwnersComeAndGo) {
    Event<> event;
    int first = 0, removed = 0, owned = 0;
    event.Subscribe([&] { ++first; });
    // This id is kept over the thousand rounds below and still has to name the same handler when
    // it is unsubscribed.
    const int removable = event.Subscribe([&] { ++removed; });
    GameObject* keeper = GameObject::Create("keeper");
    event.Subscribe(keeper, [&] { ++owned; });
    Counter* owner = GameObject::Create("owner")->AddComponent<Counter>();
    for (int i = 0; i < 1000; ++i) {
        event.Subscribe(owner, [] { FAIL() << "a handler of a renewed owner ran"; });
        Renew(owner);
    }
    // The three are the plain handler, the removable one and the keeper's. The handler of the last
    // round is not counted either, although nothing was subscribed after its owner was renewed.
    EXPECT_EQ(event.Count(), 3);
    event.Unsubscribe(removable);
    event.Invoke();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(removed, 0);
    EXPECT_EQ(owned, 1);
}

}  // namespace
