// The next-item teaser: a row of icons taken from and given back to the object pool.
#include <gtest/gtest.h>

#include <vector>

#include "base/SharedInstances.h"
#include "engine/core/GameObject.h"
#include "engine/platform/ObjectPool.h"
#include "shop/NextItem.h"
#include "support/HeadlessWorld.h"

namespace shoptest {
namespace {

TEST(NextItem, ShowKeepsTheNewestIconsAndZeroHidesTheRow) {
    testsupport::HeadlessWorld world;
    engine::GameObject* icon = engine::GameObject::CreateTemplate("Icon");
    auto* teaser = Zest::SharedInstances::Make<Zest::NextItem>(*engine::GameObject::Create("NextItem"));
    teaser->itemTemplate = icon;
    EXPECT_EQ(Zest::NextItem::SharedInstance.get(), teaser);

    teaser->Show(5);
    ASSERT_EQ(teaser->items.size(), 5u);
    const std::vector<engine::Handle<engine::GameObject>> first = teaser->items;
    for (const auto& item : first) {
        EXPECT_TRUE(item->activeSelf());
        EXPECT_EQ(item->transform()->parent(), teaser->transform());
    }

    teaser->Show(3);
    EXPECT_TRUE(teaser->gameObject()->activeSelf());
    EXPECT_EQ(teaser->items, (std::vector<engine::Handle<engine::GameObject>>{first[2], first[3], first[4]}));
    EXPECT_FALSE(first[0]->activeSelf());
    EXPECT_FALSE(first[1]->activeSelf());
    EXPECT_EQ(engine::ObjectPool::Shared().CountReleased(icon), 2);

    // Growing again reuses what was given back.
    teaser->Show(4);
    EXPECT_EQ(teaser->items.size(), 4u);
    EXPECT_EQ(engine::ObjectPool::Shared().CountReleased(icon), 1);

    teaser->Show(0);
    EXPECT_FALSE(teaser->gameObject()->activeSelf());
    EXPECT_TRUE(teaser->items.empty());
    EXPECT_EQ(engine::ObjectPool::Shared().CountReleased(icon), 5);

    teaser->Show(2);
    teaser->Reset();
    EXPECT_TRUE(teaser->items.empty());
    EXPECT_EQ(engine::ObjectPool::Shared().CountReleased(icon), 5);
}

}  // namespace
}  // namespace shoptest
