// Art painted while it is shown: not before, at the pixel size shown, again after a resize, let go when
// hidden, and painted again when shown after the bounded cache let it go.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/art/ShopArt.h"
#include "app/art/ShownArtCache.h"
#include "app/scene/ShownImages.h"
#include "app/scene/Widgets.h"
#include "engine/render/Renderer.h"
#include "screens/ShownArt.h"
#include "support/HeadlessWorld.h"

namespace screenstest {
namespace {

using app::art::ShownArtCache;
using testsupport::HeadlessWorld;
using Zest::ShownArt;

// A 200 x 120 unit image on a canvas of the 1080-wide reference, hidden until the test shows it.
struct Probe {
    engine::RectTransform* rt = nullptr;
    engine::Image* image = nullptr;
    ShownArt* art = nullptr;
    std::vector<ShownArt::Pixels> painted;  // every size the painter was asked for

    Probe(engine::Transform* canvas, const char* name, ShownArt::Painter inner = nullptr) {
        rt = app::scene::MakeRect(name, canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 120});
        rt->gameObject()->SetActive(false);
        image = app::scene::AddShownArt(
            rt,
            [this, inner](int w, int h) -> std::shared_ptr<engine::Texture> {
                painted.push_back({w, h});
                if (inner) return inner(w, h);
                return engine::Texture::FromCairo(w, h, [](cairo_t*) {});
            },
            engine::Color::black());
        art = rt->gameObject()->GetComponent<ShownArt>();
    }
    void Show(bool shown) { rt->gameObject()->SetActive(shown); }
};

engine::Transform* Canvas() {
    return app::scene::MakeCanvas("Probe", 10)->transform();
}

TEST(ShownArt, PaintedWhenFirstShownAtTheShownSizeAndLetGoWhenHidden) {
    HeadlessWorld world;  // 540 wide: half a reference unit a pixel
    Probe p(Canvas(), "Picture");
    world.RunFrames(3);
    EXPECT_TRUE(p.painted.empty());
    EXPECT_EQ(p.image->sprite, nullptr);

    p.Show(true);
    world.RunFrames(1);
    ASSERT_NE(p.image->sprite, nullptr);
    EXPECT_EQ(p.image->sprite->width(), 100);
    EXPECT_EQ(p.image->sprite->height(), 60);
    EXPECT_EQ(p.art->painted(), (ShownArt::Pixels{100, 60}));
    // Steady while nothing changes.
    world.RunFrames(3);
    EXPECT_EQ(p.painted.size(), 1u);

    p.Show(false);
    EXPECT_EQ(p.image->sprite, nullptr);
    p.Show(true);
    EXPECT_NE(p.image->sprite, nullptr);
    EXPECT_EQ(p.painted.size(), 2u);
}

TEST(ShownArt, AResizedWindowOrARectangleOfAnotherSizeIsPaintedAgainAtTheNewSize) {
    HeadlessWorld world;
    Probe p(Canvas(), "Picture");
    p.Show(true);
    world.RunFrames(1);
    ASSERT_EQ(p.art->painted(), (ShownArt::Pixels{100, 60}));

    world.renderer().Resize(1080, 2340);
    world.RunFrames(2);
    ASSERT_NE(p.image->sprite, nullptr);
    EXPECT_EQ(p.image->sprite->width(), 200);
    EXPECT_EQ(p.image->sprite->height(), 120);

    // A size that keeps changing is painted once it holds.
    for (float w : {220.0f, 240.0f, 260.0f, 280.0f, 300.0f}) {
        p.rt->SetSizeDelta({w, 100});
        world.RunFrames(1);
    }
    EXPECT_EQ(p.painted.size(), 2u);
    world.RunFrames(1);
    EXPECT_EQ(p.image->sprite->width(), 300);
    EXPECT_EQ(p.image->sprite->height(), 100);
    EXPECT_EQ(p.painted.size(), 3u);
}

TEST(ShownArt, APictureTheCacheLetGoIsPaintedAgainWhenShownAgain) {
    HeadlessWorld world;
    auto& cache = engine::Engine::Current().GetService<ShownArtCache>();
    cache.Clear();
    // Room for one 100 x 60 picture only.
    cache.SetBudget(100 * 60);
    engine::Transform* canvas = Canvas();
    Probe first(canvas, "First", app::scene::ShownSkinPicture(1));
    Probe second(canvas, "Second", app::scene::ShownSkinPicture(2));
    const auto key1 = app::art::ShopArt::SkinPictureKey(1, 100, 60);
    const auto key2 = app::art::ShopArt::SkinPictureKey(2, 100, 60);

    first.Show(true);
    world.RunFrames(1);
    const long long paints = cache.paints();
    first.Show(false);
    second.Show(true);
    world.RunFrames(1);
    EXPECT_TRUE(cache.Contains(key2));
    EXPECT_FALSE(cache.Contains(key1));
    EXPECT_LE(cache.pixels(), cache.budget());
    EXPECT_EQ(cache.paints(), paints + 1);

    second.Show(false);
    first.Show(true);
    world.RunFrames(1);
    EXPECT_EQ(cache.paints(), paints + 2);
    ASSERT_NE(first.image->sprite, nullptr);
    EXPECT_EQ(first.image->sprite->width(), 100);
    EXPECT_TRUE(cache.Contains(key1));
    EXPECT_FALSE(cache.Contains(key2));
}

TEST(ShownArt, WithoutARendererTheImageShowsItsPlainColour) {
    testsupport::HeadlessOptions o;
    o.render = false;
    HeadlessWorld world(o);
    engine::RectTransform* rt = app::scene::MakeFullScreen("Plain", Canvas());
    engine::Image* image =
        app::scene::AddShownArt(rt, app::scene::ShownSkinPicture(4), engine::Color(0.2f, 0.4f, 0.6f, 1));
    world.RunFrames(2);
    EXPECT_EQ(image->sprite, nullptr);
    EXPECT_EQ(image->color, engine::Color(0.2f, 0.4f, 0.6f, 1));
    EXPECT_TRUE(world.Errors().empty());
}

TEST(ShownArt, ArtPaintedAfterAFailedPaintingGetsItsTintBackAndOtherColoursStay) {
    HeadlessWorld world;
    bool fail = true;
    engine::RectTransform* rt = app::scene::MakeFullScreen("Tinted", Canvas());
    rt->gameObject()->SetActive(false);
    const engine::Color tint(0.5f, 0.8f, 0.2f, 1), fallback(0.1f, 0.1f, 0.1f, 1);
    engine::Image* image = app::scene::AddShownArt(
        rt,
        [&fail](int w, int h) -> std::shared_ptr<engine::Texture> {
            return fail ? nullptr : engine::Texture::FromCairo(w, h, [](cairo_t*) {});
        },
        fallback, false, tint);
    rt->gameObject()->SetActive(true);
    EXPECT_EQ(image->color, fallback);
    rt->gameObject()->SetActive(false);
    fail = false;
    rt->gameObject()->SetActive(true);
    ASSERT_NE(image->sprite, nullptr);
    EXPECT_EQ(image->color, tint);
    // A colour someone else gives the image (a switch's track) survives a repaint.
    const engine::Color other(0.9f, 0.3f, 0.3f, 1);
    image->color = other;
    rt->gameObject()->SetActive(false);
    rt->gameObject()->SetActive(true);
    EXPECT_EQ(image->color, other);
}

}  // namespace
}  // namespace screenstest
