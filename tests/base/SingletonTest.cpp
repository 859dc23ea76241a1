/*
 * Checks how SharedInstance finds, creates and caches the one instance of a component type. It
 * takes a component that is already in the scene, and otherwise adds one to an object named
 * "Singleton" that survives scene changes. The tests create an Engine first, because their game
 * objects live in its scene. The last test covers comparing an object's layer by name.
 */
#include <gtest/gtest.h>

#include "base/CommonExtention.h"
#include "base/Singleton.h"
#include "engine/core/Engine.h"

using namespace engine;

namespace {

// Used by two tests, each with its own Engine, so an instance remembered from one must not be
// handed out in the other.
class InScene : public Zest::Singleton<InScene> {};
class MissingA : public Zest::Singleton<MissingA> {};
class MissingB : public Zest::Singleton<MissingB> {};
// Asks for its own shared instance while it is being created.
class SelfAsking : public Zest::Singleton<SelfAsking> {
public:
    SelfAsking* seen = nullptr;
    // Runs while the outer SharedInstance call is still creating the object. The inner call has to
    // return this same instance; creating another would start the same round again.
    void Awake() override { seen = SharedInstance(); }
};

TEST(Singleton, FindsTheSceneComponentAndCreatesNothing) {
    Engine engine;
    auto* c = GameObject::Create("controller")->AddComponent<InScene>();
    // Counted after the component exists, so any host object made by the lookup would show as a
    // difference.
    std::size_t before = engine.scene().objectCount();
    EXPECT_EQ(InScene::SharedInstance(), c);
    EXPECT_EQ(engine.scene().objectCount(), before);
    EXPECT_EQ(GameObject::Find("Singleton"), nullptr);
    EXPECT_FALSE(c->gameObject()->dontDestroyOnLoad());
}

TEST(Singleton, MissingTypesShareOneHostObject) {
    Engine engine;
    MissingA* a = MissingA::SharedInstance();
    MissingB* b = MissingB::SharedInstance();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->gameObject()->name(), "Singleton");
    // Two types without a scene component end up on the same object, so destroying that object
    // would take both instances with it.
    EXPECT_EQ(a->gameObject(), b->gameObject());
    EXPECT_TRUE(a->gameObject()->dontDestroyOnLoad());
    EXPECT_EQ(MissingA::SharedInstance(), a);  // cached
}

TEST(Singleton, ADestroyedInstanceIsLookedUpAgain) {
    Engine engine;
    auto* first = GameObject::Create("one")->AddComponent<InScene>();
    EXPECT_EQ(InScene::SharedInstance(), first);
    Destroy(first->gameObject());
    // The frame lets the destruction take effect before a new component is added and looked up.
    engine.Frame();
    auto* second = GameObject::Create("two")->AddComponent<InScene>();
    EXPECT_EQ(InScene::SharedInstance(), second);
}

TEST(Singleton, AwakeMayAskForItself) {
    Engine engine;
    SelfAsking* s = SelfAsking::SharedInstance();
    EXPECT_EQ(s->seen, s);
}

TEST(CommonExtention, CompareLayerUsesTheLayerTable) {
    Engine engine;
    GameObject* go = GameObject::Create("ui");
    go->SetLayer(5);
    EXPECT_TRUE(Zest::CommonExtention::CompareLayer(go, "UI"));
    EXPECT_FALSE(Zest::CommonExtention::CompareLayer(go, "Default"));
    // A name missing from the layer table compares as false and raises nothing.
    EXPECT_FALSE(Zest::CommonExtention::CompareLayer(go, "NoSuchLayer"));
}

}  // namespace
