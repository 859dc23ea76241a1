/*
 * Covers the life of objects and components: the order of their notifications, activation,
 * destruction at the end of a frame, copies of templates, component queries, transforms and
 * events. Recorder components write each notification into a list that the fixture owns, and the
 * tests compare that list before and after engine frames. Some effects come at once, such as Awake
 * and OnEnable, while Start, updates and destruction wait for a frame, so the place of each Frame
 * call matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// Points at the current fixture's list. It is null outside such a test, and Recorder then notes
// nothing.
std::vector<std::string>* g_calls = nullptr;

// Writes each notification as tag:name. The tag is an ordinary field, so a copied Recorder shows
// by its tag that its values came along.
class Recorder : public Script<Recorder> {
public:
    std::string tag = "r";
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what) {
        if (g_calls) g_calls->push_back(tag + ":" + what);
    }
};

// A component with references inside and outside its own tree.
class Linker : public Script<Linker> {
public:
    Handle<GameObject> child;
    Handle<Recorder> recorder;
    Handle<GameObject> outside;
    std::vector<Handle<Transform>> list;
    int number = 0;
};

// Counts before it throws, so the count shows that a component is still updated after an earlier
// update failed.
class Thrower : public Script<Thrower> {
public:
    int updates = 0;
    void Update() override {
        ++updates;
        throw std::runtime_error("boom in update");
    }
};

// Members are destroyed in reverse order after the destructor body. The body clears g_calls first,
// so a notification sent while the engine is taken down is not recorded.
struct ObjectModel : ::testing::Test {
    std::vector<std::string> calls;
    Engine engine;
    ObjectModel() { g_calls = &calls; Log::SetEchoToStderr(false); }
    ~ObjectModel() override { g_calls = nullptr; }
};

TEST_F(ObjectModel, LifetimeNotificationsComeInTheirOrder) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Recorder>();
    EXPECT_EQ(calls, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));  // at once
    engine.Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:Start", "r:Update", "r:LateUpdate"}));
    calls.clear();
    go->SetActive(false);
    engine.Frame();
    // Only OnEnable comes back: Awake and Start run once in a component's life, and the frame
    // spent inactive gave no updates.
    go->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"r:OnDisable", "r:OnEnable"}));
    calls.clear();
    Destroy(go);
    EXPECT_TRUE(calls.empty());  // destruction waits for the end of the frame
    engine.Frame();
    // The object still gets the updates of the frame that destroys it, and OnDisable comes before
    // OnDestroy.
    EXPECT_EQ(calls, (std::vector<std::string>{"r:Update", "r:LateUpdate", "r:OnDisable", "r:OnDestroy"}));
}

TEST_F(ObjectModel, InactiveObjectsAwakeOnFirstActivation) {
    GameObject* go = GameObject::Create("a");
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    // Disabled as well as inactive, so the two conditions can be lifted one at a time: activation
    // alone brings Awake, and OnEnable waits for the component to be enabled too.
    r->SetEnabled(false);
    EXPECT_TRUE(calls.empty());
    go->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"r:Awake"}));
    r->SetEnabled(true);
    engine.Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:Start", "r:Update", "r:LateUpdate"}));
}

TEST_F(ObjectModel, DestroyTakesEffectAtFrameEndAndHandlesThenReadNone) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->transform());
    Handle<GameObject> hp(parent), hc(child);
    Handle<Recorder> hr(child->AddComponent<Recorder>());
    Destroy(parent);
    // Until the frame ends, the handles still read as alive and Find still returns the child.
    EXPECT_TRUE(hp && hc && hr);
    EXPECT_EQ(GameObject::Find("child"), child);
    engine.Frame();
    EXPECT_FALSE(hp);
    EXPECT_FALSE(hc);  // children go with their parent
    EXPECT_FALSE(hr);
    EXPECT_EQ(hr.get(), nullptr);
    // The arrow on a dead handle throws, while get() returns null, so a caller that expects a
    // missing object has to use get() or the bool test.
    EXPECT_THROW(hr->tag, MissingReferenceError);
    EXPECT_EQ(GameObject::Find("child"), nullptr);
}

TEST_F(ObjectModel, DelayedDestroyWaitsForGameTime) {
    Handle<GameObject> h(GameObject::Create("a"));
    Destroy(h.get(), 0.5f);
    engine.RunFrames(29);  // 0.483 s
    EXPECT_TRUE(h);
    // The thirtieth frame brings game time to 30 / 60 = 0.5 s, and the object goes within that
    // frame.
    engine.RunFrames(1);
    EXPECT_FALSE(h);
}

TEST_F(ObjectModel, CopyOfTemplateRedirectsInternalReferences) {
    GameObject* outside = GameObject::Create("outside");
    GameObject* tpl = GameObject::CreateTemplate("box");
    GameObject* pipe = GameObject::Create("pipe", tpl->transform());
    pipe->transform()->SetLocalPosition({1, 2, 3});
    auto* rec = pipe->AddComponent<Recorder>();
    rec->tag = "copy";
    auto* link = tpl->AddComponent<Linker>();
    // The links cover the cases a copy has to tell apart: an object and a component inside the
    // tree, an object outside it, and handles held in a vector.
    link->child = pipe;
    link->recorder = rec;
    link->outside = outside;
    link->list = {tpl->transform(), pipe->transform()};
    link->number = 7;

    EXPECT_TRUE(calls.empty());  // templates are never awake
    EXPECT_FALSE(tpl->activeInHierarchy());
    EXPECT_EQ(FindObjectOfType<Linker>(), nullptr);
    EXPECT_EQ(GameObject::Find("pipe"), nullptr);

    // The new parent is an ordinary active object, so the copy is active and its components wake
    // during this call.
    GameObject* copy = Instantiate(tpl, outside->transform());
    auto* cl = copy->GetComponent<Linker>();
    ASSERT_NE(cl, nullptr);
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(cl->number, 7);
    EXPECT_NE(cl->child.get(), pipe);
    // The handle has to lead to the copy's own child, not to the template's pipe.
    EXPECT_EQ(cl->child.get(), copy->transform()->GetChild(0)->gameObject());
    EXPECT_EQ(cl->recorder.get(), cl->child->GetComponent<Recorder>());
    EXPECT_EQ(cl->recorder->tag, "copy");
    EXPECT_EQ(cl->outside.get(), outside);  // outside the tree: unchanged
    ASSERT_EQ(cl->list.size(), 2u);
    EXPECT_EQ(cl->list[0].get(), copy->transform());
    EXPECT_EQ(cl->list[1].get(), cl->child->transform());
    EXPECT_EQ(cl->child->transform()->localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(copy->transform()->parent(), outside->transform());
    // The tag already reads copy in the Awake entry, so field values are in place before the first
    // notification is sent.
    EXPECT_EQ(calls, (std::vector<std::string>{"copy:Awake", "copy:OnEnable"}));
    // The template is untouched and still reads its own values.
    EXPECT_EQ(link->child.get(), pipe);
    EXPECT_EQ(link->recorder.get(), rec);
}

TEST_F(ObjectModel, ExceptionsInNotificationsAreLoggedAndTheFrameGoesOn) {
    LogCapture log;
    // Created ahead of the Recorder, whose updates therefore show that the exception did not cut
    // the frame short.
    auto* t = GameObject::Create("t")->AddComponent<Thrower>();
    GameObject::Create("r")->AddComponent<Recorder>();
    engine.RunFrames(2);
    EXPECT_EQ(t->updates, 2);
    EXPECT_EQ(log.Count("boom in update"), 2);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "r:Update"), 2);
}

TEST_F(ObjectModel, ComponentQueries) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root->transform());
    GameObject* b = GameObject::Create("b", a->transform());
    auto* rb = b->AddComponent<Recorder>();
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), rb);
    // The search upwards begins at the object itself, so b's own transform is found before those
    // of its parents.
    EXPECT_EQ(rb->GetComponentInParent<Transform>(), b->transform());
    EXPECT_EQ(b->GetComponentInParent<Linker>(), nullptr);
    a->SetActive(false);
    // An inactive parent hides the components below it from the search; passing true includes
    // them.
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), rb);
    EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
    a->SetActive(true);
    EXPECT_EQ(FindObjectOfType<Recorder>(), rb);
    // The path is relative to the transform it is called on, with a slash between the levels.
    EXPECT_EQ(root->transform()->Find("a/b"), b->transform());
}

TEST_F(ObjectModel, TransformWorldAndLocalValues) {
    GameObject* p = GameObject::Create("p");
    p->transform()->SetLocalPosition({10, 0, 0});
    p->transform()->SetLocalEulerAngles({0, 0, 90});
    p->transform()->SetLocalScale({2, 2, 2});
    GameObject* c = GameObject::Create("c", p->transform());
    c->transform()->SetLocalPosition({1, 0, 0});
    // The parent scales (1, 0, 0) to (2, 0, 0), turns it by 90 degrees about z to (0, 2, 0) and
    // moves it by 10 along x, which gives (10, 2, 0).
    Vector3 w = c->transform()->position();
    EXPECT_NEAR(w.x, 10, 1e-5);
    EXPECT_NEAR(w.y, 2, 1e-5);
    c->transform()->SetPosition({0, 0, 0});
    // The way back: the world origin is (-10, 0, 0) from the parent, turning that by -90 degrees
    // gives (0, 10, 0), and halving it for the scale gives 5.
    EXPECT_NEAR(c->transform()->localPosition().y, 5, 1e-5);
    // Keeping the world placement when moving to the root.
    c->transform()->SetPosition({3, 4, 5});
    // The child takes over what its parent gave it, so its own scale becomes 2 and its own angle
    // 90 degrees.
    c->transform()->SetParent(nullptr, true);
    EXPECT_NEAR(c->transform()->localPosition().x, 3, 1e-5);
    EXPECT_NEAR(c->transform()->localPosition().z, 5, 1e-5);
    EXPECT_NEAR(c->transform()->localScale().x, 2, 1e-5);
    EXPECT_NEAR(c->transform()->eulerAngles().z, 90, 1e-3);
    // A transform cannot be its own parent, as that would close the hierarchy into a loop.
    EXPECT_THROW(p->transform()->SetParent(p->transform()), std::invalid_argument);
}

TEST_F(ObjectModel, EulerAnglesRoundTrip) {
    for (Vector3 e : {Vector3{30, 45, 60}, Vector3{0, 270, 0}, Vector3{10, 0, 350}, Vector3{0, 0, 0}}) {
        Vector3 back = Quaternion::Euler(e).EulerAngles();
        Quaternion q1 = Quaternion::Euler(e), q2 = Quaternion::Euler(back);
        // Different Euler angles can describe the same rotation, so the test measures the angle
        // between the two rotations and does not compare the numbers.
        EXPECT_LT(Quaternion::Angle(q1, q2), 0.01f) << e.x << "," << e.y << "," << e.z;
    }
}

TEST_F(ObjectModel, EventsAreSafeToChangeWhileRaised) {
    Event<int> ev;
    std::vector<std::string> got;
    int second = 0;
    ev.Subscribe([&](int v) {
        got.push_back("first" + std::to_string(v));
        // second is captured by reference, because its id is assigned only after this handler has
        // been subscribed.
        ev.Unsubscribe(second);
        ev.Subscribe([&](int w) { got.push_back("late" + std::to_string(w)); });
    });
    second = ev.Subscribe([&](int v) { got.push_back("second" + std::to_string(v)); });
    ev.Invoke(1);
    // A handler removed during the raise no longer runs, even if its turn had not come, and one
    // added during the raise waits for the next.
    EXPECT_EQ(got, (std::vector<std::string>{"first1"}));
    got.clear();
    GameObject* owner = GameObject::Create("o");
    ev.Subscribe(owner, [&](int) { got.push_back("owned"); });
    Destroy(owner);
    engine.Frame();
    ev.Clear();
    EXPECT_FALSE(ev.HasSubscribers());
}

TEST_F(ObjectModel, BoundHandlerIsDroppedWithItsOwner) {
    Event<> ev;
    int n = 0;
    GameObject* owner = GameObject::Create("o");
    ev.Subscribe(owner, [&] { ++n; });
    ev.Invoke();
    Destroy(owner);
    engine.Frame();
    ev.Invoke();
    // The one call comes from the raise before the owner was destroyed; the second raise skips the
    // handler and it is no longer counted.
    EXPECT_EQ(n, 1);
    EXPECT_EQ(ev.Count(), 0);
}

}  // namespace

namespace {

class WideTransform : public engine::Script<WideTransform, engine::Transform> {
public:
    float width = 0;
};

TEST(ObjectModelTransform, ReplacingTheTransformKeepsPlacementAndHierarchy) {
    engine::Engine engine;
    auto* parent = engine::GameObject::Create("parent");
    auto* go = engine::GameObject::Create("panel", parent->transform());
    auto* child = engine::GameObject::Create("child", go->transform());
    go->transform()->SetLocalPosition({1, 2, 3});
    // Refers to the transform that is about to be replaced; it has to read as none afterwards and
    // not lead to the new one.
    engine::Handle<engine::Transform> old(go->transform());
    auto* wide = go->ReplaceTransform<WideTransform>();
    engine.Frame();  // the old transform was queued for its first run: it must be skipped, not read
    EXPECT_FALSE(old);
    EXPECT_EQ(go->transform(), wide);
    EXPECT_EQ(go->GetComponent<engine::Transform>(), wide);
    EXPECT_EQ(wide->localPosition(), engine::Vector3(1, 2, 3));
    EXPECT_EQ(wide->parent(), parent->transform());
    // Both directions of the hierarchy have to lead to the new transform: the child's parent link
    // and the parent's list of children.
    EXPECT_EQ(child->transform()->parent(), wide);
    EXPECT_EQ(parent->transform()->GetChild(0), wide);
}

}  // namespace

namespace {

class Announcer : public engine::Script<Announcer> {
public:
    // Held as a plain member, so copying the component also has to deal with the event.
    engine::Event<> onSomething;
};

TEST(ObjectModelEvents, ACopiedComponentStartsWithoutTheOriginalsHandlers) {
    engine::Engine engine;
    auto* tpl = engine::GameObject::CreateTemplate("t");
    auto* a = tpl->AddComponent<Announcer>();
    int calls = 0;
    a->onSomething.Subscribe([&] { ++calls; });
    // The copy's event has to start empty. With the handlers copied as well, raising it would run
    // the one subscribed on the template and calls would be 1.
    auto* copy = engine::Instantiate(tpl)->GetComponent<Announcer>();
    copy->onSomething.Invoke();
    EXPECT_EQ(calls, 0);
    a->onSomething.Invoke();
    EXPECT_EQ(calls, 1);
}

}  // namespace
