// The program's start-up: the loading screen is up in the first frame with only the start-up's own
// objects behind it; the board and the screens follow a part a frame and are all there when the game
// flow takes over. Art of screens not shown yet is painted when they first show.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/art/Palette.h"
#include "app/art/UiArt.h"
#include "app/scene/GameSceneBuilder.h"
#include "app/scene/LoadingScreen.h"
#include "app/scene/StagedBuild.h"
#include "app/scene/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Texture.h"
#include "flow/GameController.h"
#include "popups/ZestAppRaterCustomUI.h"
#include "shop/ShopManager.h"
#include "shop/ShopTutorialController.h"
#include "support/HeadlessWorld.h"
#include "support/PixelMatch.h"
#include "tests/app/RealScene.h"
#include "zest/ZestBehaviour.h"

namespace {

using engine::FindObjectOfType;
using testsupport::HeadlessOptions;
using testsupport::HeadlessWorld;
using testsupport::RealScene;

HeadlessOptions GameSceneOptions() {
    HeadlessOptions o;
    o.tag = "stagedstart";
    o.beforeLaunch = [] { RealScene::ResetProcessState(); };
    o.onLaunch = [](HeadlessWorld&) { app::scene::BuildGameScene({}); };
    return o;
}

bool WholeSceneBuilt() {
    return FindObjectOfType<Zest::GameController>() && FindObjectOfType<Zest::ShopManager>() &&
           FindObjectOfType<Zest::ShopTutorialController>();
}

TEST(StagedStartTest, TheFirstFrameHasTheLoadingScreenAndTheRestFollowsBehindIt) {
    HeadlessWorld world(GameSceneOptions());
    // Built before the first frame: the start-up and what it reaches in its first run.
    EXPECT_NE(FindObjectOfType<Zest::ZestBehaviour>(), nullptr);
    EXPECT_NE(FindObjectOfType<Zest::AppRater::ZestAppRaterCustomUI>(), nullptr);
    EXPECT_EQ(FindObjectOfType<Zest::GameController>(), nullptr);

    world.RunFrames(1);
    EXPECT_NE(FindObjectOfType<app::scene::LoadingScreen>(), nullptr);
    EXPECT_EQ(FindObjectOfType<Zest::GameController>(), nullptr);

    // A part a frame, long before the loading screen's two seconds are over.
    world.RunFrames(10);
    EXPECT_TRUE(WholeSceneBuilt());
    EXPECT_NE(FindObjectOfType<app::scene::LoadingScreen>(), nullptr);
    EXPECT_EQ(FindObjectOfType<app::scene::StagedBuild>(), nullptr);

    // The hand-over finds the whole scene and starts the game flow.
    ASSERT_TRUE(
        world.RunUntil([] { return Zest::GameController::GameState != Zest::GameState::NONE; }, 60 * 20));
    EXPECT_EQ(FindObjectOfType<app::scene::LoadingScreen>(), nullptr);
}

TEST(StagedStartTest, FinishingTheBuildRunsEveryPartLeftAtOnce) {
    HeadlessWorld world(GameSceneOptions());
    ASSERT_FALSE(WholeSceneBuilt());
    app::scene::StagedBuild::FinishAll();
    EXPECT_TRUE(WholeSceneBuilt());
    // Nothing is built twice by the frames after it.
    world.RunFrames(10);
    EXPECT_EQ(engine::Scene::Current().FindObjectsOfType<Zest::GameController>().size(), 1u);
}

constexpr engine::Vector2 PanelSize{300, 200};

// The screen points of a panel centred on a 540-wide screen (half its canvas size) where slices meet:
// a block at each corner, past the rounded part, and a cut across each edge.
std::vector<std::pair<int, int>> SeamPoints(const HeadlessWorld& world, engine::Vector2 size) {
    const int w = int(size.x / 2), h = int(size.y / 2);
    const int left = (world.width() - w) / 2, top = (world.height() - h) / 2;
    std::vector<std::pair<int, int>> points;
    for (int d = -2; d < 30; d += 2)
        for (int e = -2; e < 30; e += 2) {
            points.emplace_back(left + d, top + e);
            points.emplace_back(left + w - 1 - d, top + h - 1 - e);
        }
    for (int d = -2; d < 12; ++d) {
        points.emplace_back(left + w / 2, top + d);
        points.emplace_back(left + d, top + h / 2);
    }
    return points;
}

TEST(StagedStartTest, ASlicedPanelLooksLikeTheWholePanelDrawn) {
    for (const engine::Vector2 size : {engine::Vector2{860, 640}, engine::Vector2{1000, 1760}}) {
        SCOPED_TRACE(std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
        HeadlessWorld world;
        engine::Canvas* canvas = app::scene::MakeCanvas("Probe", 10);
        engine::RectTransform* rt =
            app::scene::MakeRect("Panel", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
        engine::Image* image = app::scene::AddPanelImage(rt);
        ASSERT_EQ(image->type, engine::Image::Type::Sliced);
        world.RunFrames(1);
        const std::vector<std::pair<int, int>> points = SeamPoints(world, size);
        std::vector<engine::Color> sliced;
        for (auto [x, y] : points) sliced.push_back(world.Pixel(x, y));

        image->sprite = app::art::UiArt::Panel(int(size.x), int(size.y));
        image->type = engine::Image::Type::Simple;
        world.RunFrames(1);
        for (std::size_t i = 0; i < points.size(); ++i)
            EXPECT_TRUE(
                testsupport::ColorNear(world.Pixel(points[i].first, points[i].second), sliced[i], 2.5f / 255))
                << points[i].first << "," << points[i].second;
    }
}

TEST(StagedStartTest, ArtForAnObjectAlreadyShownIsPaintedAtItsNextUpdate) {
    HeadlessWorld world;
    engine::RectTransform* rt =
        app::scene::MakeFullScreen("Shown", app::scene::MakeCanvas("Probe", 10)->transform());
    engine::Image* image = app::scene::AddLazyImage(
        rt, [] { return app::art::UiArt::Panel(int(PanelSize.x), int(PanelSize.y)); },
        engine::Color::black());
    world.RunFrames(1);
    EXPECT_NE(image->sprite, nullptr);
}

TEST(StagedStartTest, LazyArtIsPaintedWhenItsObjectFirstShows) {
    HeadlessWorld world;
    engine::RectTransform* rt =
        app::scene::MakeFullScreen("Hidden", app::scene::MakeCanvas("Probe", 10)->transform());
    rt->gameObject()->SetActive(false);
    engine::Image* image = app::scene::AddLazyImage(
        rt, [] { return app::art::UiArt::Panel(int(PanelSize.x), int(PanelSize.y)); },
        engine::Color::black());
    world.RunFrames(2);
    EXPECT_EQ(image->sprite, nullptr);

    rt->gameObject()->SetActive(true);
    ASSERT_NE(image->sprite, nullptr);
    EXPECT_EQ(image->sprite, app::art::UiArt::Panel(int(PanelSize.x), int(PanelSize.y)));
    EXPECT_EQ(image->color, engine::Color::white());
}

TEST(StagedStartTest, WithoutARendererTheLazyArtIsItsPlainColour) {
    HeadlessOptions o;
    o.render = false;
    HeadlessWorld world(o);
    engine::RectTransform* rt =
        app::scene::MakeFullScreen("Shown", app::scene::MakeCanvas("Probe", 10)->transform());
    engine::Image* image = app::scene::AddLazyImage(
        rt, [] { return app::art::UiArt::Panel(int(PanelSize.x), int(PanelSize.y)); },
        app::art::Palette::Panel);
    world.RunFrames(1);
    EXPECT_EQ(image->sprite, nullptr);
    EXPECT_EQ(image->color, app::art::Palette::Panel);
}

}  // namespace
