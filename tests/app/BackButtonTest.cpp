// The phone's back button (Escape) in the real scene: it closes the topmost open panel as its own close
// or decline button would, and does nothing when nothing is open or a full-screen ad covers the game.
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "kit/SoundController.h"
#include "popups/NoAdsPanel.h"
#include "popups/PopupContainer.h"
#include "screens/PauseScene.h"
#include "screens/WinScene.h"
#include "sdk/mediation/IronSource.h"
#include "shop/ShopManager.h"
#include "tests/app/screens/GameScreensWorld.h"
#include "zest/ZestGameConfig.h"
#include "zest/ZestKit.h"

namespace apptest {
namespace {

using screenstest::GameWorld;
using sdk::mediation::IronSource;
using sdk::mediation::ShowOutcome;

// A panel counts as open only if its group and all the parents of the group are active; an unset
// handle counts as closed.
bool Open(const engine::Handle<Zest::PopupContainer>& container) {
    return container && container->cvGroup && container->cvGroup->gameObject()->activeInHierarchy();
}
bool SettingsOpen() {
    return Open(Zest::PauseScene::SharedInstance()->container);
}
bool NoticeOpen() {
    return Open(Zest::NoAdsPanel::SharedInstance()->container);
}
// The shop is judged by its content object, as it is not looked up through a PopupContainer like
// the other two panels.
bool ShopOpen() {
    auto* shop = Zest::ShopManager::SharedInstance();
    return shop->content && shop->content->gameObject()->activeInHierarchy();
}

// The condition is tested before each frame and once more after the last, so one that already
// holds costs no frame and one that comes true in the final frame still counts.
bool RunUntil(GameWorld& w, const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        w.world.RunFrames(1);
    }
    return condition();
}

// The second after the press gives a closing panel time to disappear before the caller looks.
void Back(GameWorld& w) {
    w.world.input->PressKey(SDLK_ESCAPE);
    w.world.RunSeconds(1);
}

TEST(BackButton, ClosesTheTopmostPanelOnePressAtATime) {
    struct Case {
        const char* name;
        std::function<void()> open;
        // What is open after each press, topmost first; the last entry is after the last press.
        std::vector<std::vector<bool>> after;  // {notice, settings, shop}
    };
    // Each row of after stands for one press. NoticeOverSettings has two: the first closes the
    // notice and leaves the settings open, the second closes the settings.
    const std::vector<Case> cases = {
        {"Settings", [] { Zest::PauseScene::SharedInstance()->Show(); }, {{false, false, false}}},
        {"Shop", [] { Zest::ShopManager::SharedInstance()->Show(); }, {{false, false, false}}},
        {"NoticeOverSettings",
         [] {
             Zest::PauseScene::SharedInstance()->Show();
             Zest::NoAdsPanel::SharedInstance()->Show();
         },
         {{false, true, false}, {false, false, false}}},
        {"SettingsOverShop",
         [] {
             Zest::ShopManager::SharedInstance()->Show();
             Zest::PauseScene::SharedInstance()->Show();
         },
         {{false, false, true}, {false, false, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, so no panel stays open from the case before.
        GameWorld w(2);
        c.open();
        w.world.RunSeconds(1);
        for (const auto& open : c.after) {
            const int sounds = w.settings.soundController->PlayCount("button");
            Back(w);
            // As a press of the panel's own button.
            EXPECT_EQ(w.settings.soundController->PlayCount("button"), sounds + 1);
            // Comparing all three states at once also catches a press that closes the lower panel
            // first, or both together.
            EXPECT_EQ((std::vector<bool>{NoticeOpen(), SettingsOpen(), ShopOpen()}), open);
        }
    }
}

TEST(BackButton, IgnoredWhenNothingIsOpen) {
    GameWorld w(2);
    const int sounds = w.settings.soundController->PlayCount("button");
    Back(w);
    // An ignored press is silent too; a sound would mean that some button had taken it.
    EXPECT_EQ(w.settings.soundController->PlayCount("button"), sounds);
    EXPECT_EQ(Zest::GameController::GameState, Zest::GameState::READY);
    EXPECT_EQ(w.game->Level(), 2);
    EXPECT_FALSE(SettingsOpen() || ShopOpen() || NoticeOpen());
}

TEST(BackButton, IgnoredWhileAFullScreenAdShows) {
    GameWorld w(2);
    Zest::PauseScene::SharedInstance()->Show();
    // The outcome has to be queued before the video is asked for, so that the ad to come finds it.
    IronSource::Agent().QueueRewardedVideoShow(ShowOutcome::Watched);
    Zest::ZestKit::ShowRewardedVideo([](bool) {});
    w.world.RunFrames(2);
    ASSERT_TRUE(IronSource::Agent().IsFullScreenAdShowing());
    // The key is pressed directly, with two frames after it instead of Back's full second, to look
    // at the settings soon after the ad was seen showing.
    w.world.input->PressKey(SDLK_ESCAPE);
    w.world.RunFrames(2);
    EXPECT_TRUE(SettingsOpen());
    ASSERT_TRUE(RunUntil(
        w, [] { return !IronSource::Agent().IsFullScreenAdShowing(); }, 60 * 30));
    // The same key now closes the settings, which shows that the ad was what held back the earlier
    // press.
    Back(w);
    EXPECT_FALSE(SettingsOpen());
}

// The win screen's way back is its decline, once it is shown: the plain reward, then the next level.
TEST(BackButton, OnTheWinScreenDeclinesOnceTheDeclineShows) {
    GameWorld w(2);
    w.Win();
    Zest::WinScene* win = w.win;
    ASSERT_TRUE(win->IsShown());
    ASSERT_FALSE(w.Shown(win->btnNoThanks));
    // Pressed while the decline button is still hidden: the win screen must stay, with the video
    // offer usable.
    w.world.input->PressKey(SDLK_ESCAPE);
    w.world.RunFrames(2);
    EXPECT_TRUE(win->IsShown());
    EXPECT_TRUE(win->btnWatchRewardVideo->interactable);

    w.world.RunSeconds(2);
    ASSERT_TRUE(w.Shown(win->btnNoThanks));
    // Read after the win screen is up, so that the difference below is what came after the
    // decline.
    const int gems = w.game->Gem();
    Back(w);
    EXPECT_FALSE(w.Shown(win->btnNoThanks));
    // Declining also locks the video button, so the player cannot take both rewards.
    EXPECT_FALSE(win->btnWatchRewardVideo->interactable);
    // The next level gets at most 1200 frames to become ready; reading level and gems earlier
    // could catch them half-way.
    ASSERT_TRUE(RunUntil(
        w, [] { return Zest::GameController::GameState == Zest::GameState::READY; }, 60 * 20));
    EXPECT_EQ(w.game->Level(), 3);
    EXPECT_EQ(w.game->Gem(), gems + Zest::ZestGameConfig::RewardsPerLevel);
}

}  // namespace
}  // namespace apptest
