// The bounded cache of art painted at its shown size: kept while it fits, the least recently asked-for
// let go past the budget, and painted again when asked for after that.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/art/ShopArt.h"
#include "app/art/ShownArtCache.h"
#include "engine/render/Texture.h"
#include "support/HeadlessWorld.h"

namespace {

using app::art::ShownArtCache;
using testsupport::HeadlessWorld;

struct Painted {
    ShownArtCache& cache = engine::Engine::Current().GetService<ShownArtCache>();
    int calls = 0;
    // A plain square of `side` pixels under `key`, counting the paintings.
    std::shared_ptr<engine::Texture> Get(const std::string& key, int side) {
        return cache.Get(key, [this, side] {
            ++calls;
            return engine::Texture::FromCairo(side, side, [](cairo_t*) {});
        });
    }
};

TEST(ShownArtCache, KeepsWithinItsBudgetLettingTheLeastRecentlyUsedGo) {
    HeadlessWorld world;
    Painted p;
    p.cache.Clear();
    p.cache.SetBudget(3 * 100);  // three 10 x 10 drawings
    auto a = p.Get("a", 10);
    p.Get("b", 10);
    p.Get("c", 10);
    EXPECT_EQ(p.cache.pixels(), 300);
    EXPECT_EQ(p.Get("a", 10), a);  // a hit, and now the most recent
    EXPECT_EQ(p.calls, 3);

    p.Get("d", 10);  // "b" is the oldest
    EXPECT_LE(p.cache.pixels(), p.cache.budget());
    EXPECT_EQ(p.cache.size(), 3u);
    EXPECT_FALSE(p.cache.Contains("b"));
    EXPECT_TRUE(p.cache.Contains("a"));
    EXPECT_TRUE(p.cache.Contains("c"));
    EXPECT_TRUE(p.cache.Contains("d"));

    // Asked for again, the evicted drawing is painted again.
    auto b = p.Get("b", 10);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(p.calls, 5);
    EXPECT_TRUE(p.cache.Contains("b"));
    EXPECT_FALSE(p.cache.Contains("c"));
}

TEST(ShownArtCache, ADrawingLargerThanTheBudgetIsGivenButKeptAlone) {
    HeadlessWorld world;
    Painted p;
    p.cache.Clear();
    p.cache.SetBudget(100);
    p.Get("small", 10);
    auto big = p.Get("big", 20);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->width(), 20);
    EXPECT_EQ(p.cache.size(), 1u);
    EXPECT_TRUE(p.cache.Contains("big"));
    // A smaller budget lets the older ones go at once.
    p.cache.SetBudget(1000);
    p.Get("small", 10);
    p.cache.SetBudget(100);
    EXPECT_EQ(p.cache.size(), 1u);
    EXPECT_TRUE(p.cache.Contains("small"));
}

TEST(ShownArtCache, AFailedPaintingIsNotKept) {
    HeadlessWorld world;
    Painted p;
    p.cache.Clear();
    EXPECT_EQ(p.cache.Get("none", [] { return std::shared_ptr<engine::Texture>(); }), nullptr);
    EXPECT_FALSE(p.cache.Contains("none"));
    EXPECT_EQ(p.cache.size(), 0u);
}

TEST(ShownArtCache, ASkinPictureIsPaintedAtExactlyTheSizeAskedForAndKept) {
    HeadlessWorld world;
    auto& cache = engine::Engine::Current().GetService<ShownArtCache>();
    cache.Clear();
    const long long before = cache.paints();
    for (auto [w, h] : {std::pair{120, 72}, std::pair{240, 144}, std::pair{75, 75}}) {
        auto picture = app::art::ShopArt::SkinPicture(3, w, h);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->width(), w);
        EXPECT_EQ(picture->height(), h);
        EXPECT_EQ(app::art::ShopArt::SkinPicture(3, w, h), picture);
    }
    EXPECT_EQ(cache.paints() - before, 3);
}

}  // namespace
