#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/BoardPool.h"
#include "tests/game/GameWorld.h"

namespace gametest {
namespace {

using engine::GameObject;
using engine::Vector3;

class BoardPoolTest : public GameWorld {
protected:
    void SetUp() override {
        red = MakeBallTemplate("Red")->gameObject();
        blue = MakeBallTemplate("Blue")->gameObject();
        red->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
        box = GameObject::Create("Box")->transform();
        home = GameObject::Create("Home")->transform();
        pool.SetHome(home);
    }
    GameObject* Take(const GameObject* original, bool expectReused) {
        bool reused = !expectReused;
        GameObject* copy = pool.Take(original, box, reused);
        EXPECT_EQ(reused, expectReused);
        return copy;
    }

    GameObject* red = nullptr;
    GameObject* blue = nullptr;
    engine::Transform* box = nullptr;
    engine::Transform* home = nullptr;
    Zest::BoardPool pool;
};

TEST_F(BoardPoolTest, AGivenCopyIsTakenAgainLiveInTheOrderGivenAndPlacedAsANewCopy) {
    GameObject* first = Take(red, false);
    GameObject* second = Take(red, false);
    const engine::Handle<GameObject> held(first);
    for (GameObject* copy : {first, second}) {
        copy->transform()->SetLocalPosition({1, 2, 3});
        pool.Give(copy, red);
    }
    // Gone for whatever held on to it, out of its box, still live.
    EXPECT_FALSE(held);
    EXPECT_EQ(box->childCount(), 0);
    EXPECT_TRUE(first->activeInHierarchy());
    EXPECT_EQ(pool.Kept(red), 2);

    GameObject::Create("Other", box);
    EXPECT_EQ(Take(blue, false)->name(), "Blue");  // each template its own copies
    EXPECT_EQ(Take(red, true), first);
    EXPECT_EQ(Take(red, true), second);
    EXPECT_EQ(Take(red, false)->name(), "Red");
    // Last under the parent, with the template's local values.
    EXPECT_EQ(box->GetChild(2), first->transform());
    EXPECT_EQ(first->transform()->localPosition(), Vector3::zero());
    EXPECT_EQ(first->transform()->localScale(), Vector3(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(pool.Kept(red), 0);
}

TEST_F(BoardPoolTest, WhatIsNotTakenBackWaitsInactiveUntilANextBoardTakesIt) {
    GameObject* copy = Take(red, false);
    pool.Give(copy, red);
    pool.Settle();
    EXPECT_FALSE(copy->activeInHierarchy());
    EXPECT_TRUE(copy->transform()->IsChildOf(home));
    EXPECT_EQ(pool.Kept(red), 1);
    EXPECT_EQ(Take(red, true), copy);
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(copy->transform()->parent(), box);
}

TEST_F(BoardPoolTest, ACopyChangedInShapeOrOfATemplateLetGoIsDestroyedNotReused) {
    GameObject* changed = Take(red, false);
    GameObject::Create("Ring", changed->transform());
    GameObject* blueCopy = Take(blue, false);
    pool.Give(changed, red);
    pool.Give(blueCopy, blue);
    pool.KeepOnly({red});
    EXPECT_EQ(pool.Kept(blue), 0);
    EXPECT_NE(Take(red, false), changed);
    RunFrames(1);
    EXPECT_EQ(engine::Scene::Current().FindObjectsOfType<Zest::BallController>().size(), 1u);
}

}  // namespace
}  // namespace gametest
