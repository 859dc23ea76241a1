// The program's start-up: the loading screen is up in the first frame with only the start-up's own
// objects behind it; the board and the screens follow a part a frame and are all there when the game
// flow takes over. Art of screens not shown yet is painted when they first show.
#include <gtest/gtest.h>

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
#include "shop/ShopManager.h"
#include "shop/ShopTutorialController.h"
#include "support/HeadlessWorld.h"
#include "support/RealScene.h"
#include "zest/ZestAppRaterCustomUI.h"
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

engine::Image* PanelImage(const app::scene::Popup& popup) {
    return popup.panel->gameObject()->GetComponent<engine::Image>();
}

TEST(StagedStartTest, APopupPanelIsPaintedWhenThePopupFirstShows) {
    HeadlessWorld world;
    const app::scene::Popup popup = app::scene::MakePopup("Probe", 10, PanelSize);
    popup.root->SetActive(true);
    world.RunFrames(2);
    engine::Image* image = PanelImage(popup);
    EXPECT_EQ(image->sprite, nullptr);

    popup.panel->parent()->gameObject()->SetActive(true);
    ASSERT_NE(image->sprite, nullptr);
    EXPECT_EQ(image->sprite, app::art::UiArt::Panel(int(PanelSize.x), int(PanelSize.y)));
    EXPECT_EQ(image->color, engine::Color::white());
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

TEST(StagedStartTest, WithoutARendererTheLazyArtIsItsPlainColour) {
    HeadlessOptions o;
    o.render = false;
    HeadlessWorld world(o);
    const app::scene::Popup popup = app::scene::MakePopup("Probe", 10, PanelSize);
    popup.root->SetActive(true);
    popup.panel->parent()->gameObject()->SetActive(true);
    world.RunFrames(1);
    EXPECT_EQ(PanelImage(popup)->sprite, nullptr);
    EXPECT_EQ(PanelImage(popup)->color, app::art::Palette::Panel);
}

}  // namespace
