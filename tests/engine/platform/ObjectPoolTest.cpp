/*
 * Checks that released copies are handed out again for the template they came from, set up as if
 * new. Get takes a template, a parent and a pose; Release deactivates the copy and keeps it until
 * the next Get for the same template. Each test builds its own PoolWorld, whose engine, templates
 * and parents give the pool something to work on.
 */
#include "engine/platform/ObjectPool.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {

// Counts its lifetime notifications, to tell a reused copy from a new one.
class Lifetime : public Script<Lifetime> {
public:
    int awakes = 0, enables = 0;
    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }
};

// Member order matters: engine comes before pool, so an engine exists when Shared() is called, and
// the constructor body, which creates the objects, runs after both.
struct PoolWorld {
    PoolWorld() {
        coin = GameObject::CreateTemplate("Coin");
        coin->transform()->SetLocalScale({2, 2, 2});
        coin->AddComponent<Lifetime>();
        gem = GameObject::CreateTemplate("Gem");
        parentA = GameObject::Create("A")->transform();
        parentB = GameObject::Create("B")->transform();
        parentB->SetPosition({10, 0, 0});
    }
    Engine engine;
    ObjectPool& pool = ObjectPool::Shared();
    GameObject* coin = nullptr;
    GameObject* gem = nullptr;
    Transform* parentA = nullptr;
    Transform* parentB = nullptr;
};

TEST(PlatformObjectPool, GetPlacesANewCopyUnderTheParent) {
    PoolWorld w;
    Quaternion turn = Quaternion::Euler(0, 0, 90);
    GameObject* c = w.pool.Get(w.coin, w.parentB, {1, 2, 3}, turn);
    EXPECT_NE(c, w.coin);
    EXPECT_TRUE(c->activeInHierarchy());
    EXPECT_EQ(c->transform()->parent(), w.parentB);
    EXPECT_EQ(c->transform()->localPosition(), Vector3(1, 2, 3));
    EXPECT_LT(Quaternion::Angle(c->transform()->localRotation(), turn), 0.01f);
    // The pose is local to the parent: B stands at x = 10, so local (1, 2, 3) lies at (11, 2, 3)
    // in the world.
    EXPECT_EQ(c->transform()->position(), Vector3(11, 2, 3));
    EXPECT_EQ(c->transform()->localScale(), Vector3(2, 2, 2));
}

TEST(PlatformObjectPool, AReleasedCopyIsDeactivatedAndReusedFirst) {
    PoolWorld w;
    GameObject* first = w.pool.Get(w.coin, w.parentA, {1, 0, 0});
    first->transform()->SetLocalScale({0.1f, 0.1f, 0.1f});  // shrunk by some animation
    w.pool.Release(first);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(w.pool.CountReleased(w.coin), 1);

    GameObject* again = w.pool.Get(w.coin, w.parentB, {0, 5, 0});
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->activeInHierarchy());
    EXPECT_EQ(again->transform()->parent(), w.parentB);
    EXPECT_EQ(again->transform()->localPosition(), Vector3(0, 5, 0));
    // The 0.1 scale set before the release is gone: reuse brings back the template's scale of 2.
    EXPECT_EQ(again->transform()->localScale(), Vector3(2, 2, 2));
    auto* life = again->GetComponent<Lifetime>();
    EXPECT_EQ(life->awakes, 1);
    // Once for the first Get and once for the reuse, while Awake ran once because the object is
    // the same.
    EXPECT_EQ(life->enables, 2);
    EXPECT_EQ(w.pool.CountReleased(w.coin), 0);

    // Nothing released: a new copy.
    EXPECT_NE(w.pool.Get(w.coin, w.parentA), first);
}

TEST(PlatformObjectPool, CopiesAreKeptPerTemplate) {
    PoolWorld w;
    GameObject* coin = w.pool.Get(w.coin, w.parentA);
    w.pool.Release(coin);
    GameObject* gem = w.pool.Get(w.gem, w.parentA);
    EXPECT_NE(gem, coin);
    EXPECT_EQ(gem->name(), "Gem");
    EXPECT_EQ(w.pool.Get(w.coin, w.parentA), coin);
}

TEST(PlatformObjectPool, ReleasingTwiceKeepsOneCopy) {
    PoolWorld w;
    GameObject* c = w.pool.Get(w.coin, w.parentA);
    w.pool.Release(c);
    w.pool.Release(c);
    EXPECT_EQ(w.pool.CountReleased(w.coin), 1);
    EXPECT_EQ(w.pool.Get(w.coin, w.parentA), c);
    // Had the second release stored the copy again, this Get would hand out an object already in
    // use.
    EXPECT_NE(w.pool.Get(w.coin, w.parentA), c);
}

TEST(PlatformObjectPool, ACopyDestroyedWithItsParentIsNotReused) {
    PoolWorld w;
    GameObject* c = w.pool.Get(w.coin, w.parentA);
    w.pool.Release(c);
    Destroy(w.parentA->gameObject());
    // The released copy still sat under A, so destroying A takes it along; the count is read after
    // a frame has run.
    w.engine.Frame();
    EXPECT_EQ(w.pool.CountReleased(w.coin), 0);
    GameObject* fresh = w.pool.Get(w.coin, w.parentB);
    EXPECT_TRUE(IsAlive(fresh));
    EXPECT_EQ(fresh->transform()->parent(), w.parentB);
}

TEST(PlatformObjectPool, AnObjectFromElsewhereIsOnlyDeactivated) {
    PoolWorld w;
    LogCapture log;
    GameObject* stranger = GameObject::Create("Stranger");
    w.pool.Release(stranger);
    EXPECT_FALSE(stranger->activeSelf());
    EXPECT_TRUE(log.Contains(LogChannel::Warning, "Stranger"));
    EXPECT_NE(w.pool.Get(w.coin, w.parentA), stranger);
}

}  // namespace
