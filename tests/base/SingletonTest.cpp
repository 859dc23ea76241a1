#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/CommonExtention.h"
#include "base/SharedInstances.h"
#include "base/Singleton.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using namespace engine;
using Zest::SharedInstances;

namespace {

class First : public Zest::Singleton<First> {};
class Second : public Zest::Singleton<Second> {};
// Asks for its own shared instance while it is being created.
class SelfAsking : public Zest::Singleton<SelfAsking> {
public:
    SelfAsking* seen = nullptr;
    // Runs while the outer SharedInstance call is still creating the object. The inner call has to
    // return this same instance; creating another would start the same round again.
    void Awake() override { seen = SharedInstance(); }
};
// A screen with its own static handle instead of the base, reading it when created.
class Screen : public Script<Screen> {
public:
    static inline Handle<Screen> SharedInstance;
    Screen* seen = nullptr;
    void Awake() override { seen = SharedInstance.get(); }
};

std::size_t Errors(const LogCapture& log, const std::string& part) {
    std::size_t n = 0;
    for (const std::string& line : log.Lines(LogChannel::Error))
        if (line.find(part) != std::string::npos) ++n;
    return n;
}

TEST(Singleton, AskedForBeforeTheBuildFindsNoneMakesNothingAndSaysSoOncePerTypeAndScene) {
    LogCapture log;
    {
        Engine engine;
        const std::size_t objects = engine.scene().objectCount();
        EXPECT_EQ(First::SharedInstance(), nullptr);
        EXPECT_EQ(First::SharedInstance(), nullptr);
        EXPECT_EQ(Second::SharedInstance(), nullptr);
        EXPECT_EQ(engine.scene().objectCount(), objects);
        EXPECT_EQ(GameObject::Find("Singleton"), nullptr);
        // A component added outside the build is not the shared instance.
        GameObject::Create("loose")->AddComponent<First>();
        EXPECT_EQ(First::SharedInstance(), nullptr);
        EXPECT_EQ(First::SharedInstanceIfMade(), nullptr);
        EXPECT_EQ(Errors(log, "First was asked for before the scene's build made it"), 1u);
        EXPECT_EQ(Errors(log, "Second was asked for before"), 1u);
    }
    Engine next;
    EXPECT_EQ(First::SharedInstance(), nullptr);
    EXPECT_EQ(Errors(log, "First was asked for before"), 2u);
}

TEST(Singleton, TheBuildMakesEachInItsOrderOnItsHost) {
    Engine engine;
    LogCapture log;
    GameObject* host = GameObject::Create("host");
    Screen* screen = SharedInstances::Make<Screen>(*GameObject::Create("screen"));
    Second* second = SharedInstances::Make<Second>(*host);
    First* first = SharedInstances::Make<First>(*host);
    EXPECT_EQ(First::SharedInstance(), first);
    EXPECT_EQ(Second::SharedInstance(), second);
    EXPECT_EQ(Screen::SharedInstance.get(), screen);
    EXPECT_EQ(first->gameObject(), host);
    EXPECT_EQ(host->GetComponent<Second>(), second);
    EXPECT_EQ(SharedInstances::Made(),
              (std::vector<std::string>{"(anonymous namespace)::Screen", "(anonymous namespace)::Second",
                                        "(anonymous namespace)::First"}));
    // A second one is refused: the first stays, and nothing is added.
    EXPECT_EQ(SharedInstances::Make<First>(*GameObject::Create("other")), first);
    EXPECT_EQ(GameObject::Find("other")->GetComponent<First>(), nullptr);
    EXPECT_EQ(Errors(log, "second shared instance of (anonymous namespace)::First"), 1u);
    EXPECT_EQ(SharedInstances::Made().size(), 3u);
    EXPECT_EQ(log.Lines(LogChannel::Error).size(), 1u);
}

TEST(Singleton, ACreationNotificationFindsItsOwnInstance) {
    Engine engine;
    SelfAsking* s = SharedInstances::Make<SelfAsking>(*GameObject::Create("self"));
    EXPECT_EQ(s->seen, s);
    Screen* screen = SharedInstances::Make<Screen>(*GameObject::Create("screen"));
    EXPECT_EQ(screen->seen, screen);
}

TEST(Singleton, ADestroyedInstanceReadsAsNoneWithoutALine) {
    Engine engine;
    LogCapture log;
    First* first = SharedInstances::Make<First>(*GameObject::Create("one"));
    Destroy(first->gameObject());
    engine.Frame();
    EXPECT_EQ(First::SharedInstance(), nullptr);
    EXPECT_TRUE(log.Lines(LogChannel::Error).empty());
}

TEST(Singleton, ASecondSceneAfterATeardownGetsFreshInstances) {
    auto engine = std::make_unique<Engine>();
    First* old = SharedInstances::Make<First>(*GameObject::Create("one"));
    Handle<First> oldHandle(old);
    SharedInstances::Make<Screen>(*GameObject::Create("screen"));
    engine.reset();
    EXPECT_FALSE(oldHandle);
    EXPECT_EQ(First::SharedInstanceIfMade(), nullptr);
    EXPECT_EQ(Screen::SharedInstance.RawLife(), nullptr) << "the handle is cleared, not only dead";

    engine = std::make_unique<Engine>();
    EXPECT_TRUE(SharedInstances::Made().empty());
    First* fresh = SharedInstances::Make<First>(*GameObject::Create("two"));
    EXPECT_EQ(First::SharedInstance(), fresh);
    EXPECT_EQ(fresh->gameObject()->name(), "two");
    EXPECT_EQ(SharedInstances::Made(), std::vector<std::string>{"(anonymous namespace)::First"});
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
