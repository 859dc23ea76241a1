// The rating prompt in the real scene: the game's dialog opened by the package, its answers, and the
// rate buttons of the settings and win screens.
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ProductInfo.h"
#include "app/scene/GameSceneBuilder.h"
#include "app/scene/RatingDialogBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/UrlOpener.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/CanvasGroup.h"
#include "kit/SoundController.h"
#include "popups/ZestAppRaterCustomUI.h"
#include "screens/PauseScene.h"
#include "screens/WinScene.h"
#include "sdk/apprating/AppRating.h"
#include "tests/app/RealScene.h"
#include "zest/ZestAnalytics.h"
#include "zest/ZestAppRater.h"

namespace {

using sdk::apprating::AppRating;
using testsupport::HeadlessOptions;
using testsupport::HeadlessWorld;
using testsupport::RealScene;
using Zest::AppRater::ZestAppRater;
using Zest::AppRater::ZestAppRaterCustomUI;

// The fake clock's starting value. Tests move time by adding to now, in the units of the delays
// passed to Initialize.
constexpr std::int64_t Install = 1'800'000'000;

// Launching happens while world is being constructed: onLaunch builds the scene and sets dialog,
// so each test body can use both straight away.
class RatingDialogTest : public ::testing::Test {
protected:
    RatingDialogTest() : world(Options()) {}

    HeadlessOptions Options() {
        HeadlessOptions o;
        o.tag = "rating";
        o.errorsFail = true;
        o.beforeLaunch = [] { RealScene::ResetProcessState(); };
        // The scene is built before the dialog. The two lambdas capture the fixture and read its
        // fields on each call, so a test changes the time or the connection by assigning to now or
        // online.
        o.onLaunch = [this](HeadlessWorld&) {
            scene = RealScene::Build();
            dialog = app::scene::BuildRatingDialog();
            AppRating::Instance().SetClock([this] { return now; });
            AppRating::Instance().SetReachability([this] { return online; });
        };
        return o;
    }

    // What the start-up does in the production mode.
    void InitializeAsTheStartUp(int minimumGamesPlayed = 10) {
        // With 60 and 86400, the conditional prompt may show from Install + 60, and after "Maybe
        // later" not again until 86400 has passed. ForceShow waits for neither.
        ZestAppRater::Initialize("1000000000", "com.zestgames.ballsort", 60, 86400, minimumGamesPlayed);
        ZestAppRater::SetCustomAlert(dialog);
    }

    // Open means active and fully faded in. A half-faded dialog is neither open nor closed, so
    // tests run half a second before asking.
    bool DialogOpen() const {
        auto* group = dialog->container->cvGroup.get();
        return group->gameObject()->activeInHierarchy() && group->alpha == 1;
    }
    // Not the opposite of DialogOpen: this turns true only when the group is inactive, not while
    // it is still fading.
    bool DialogClosed() const {
        auto* group = dialog->container->cvGroup.get();
        return !group->gameObject()->activeInHierarchy();
    }
    // A running total, so tests note it before a tap and compare the difference.
    int ButtonSounds() const { return Zest::SoundController::SharedInstance->PlayCount("button"); }

    std::int64_t now = Install;
    bool online = true;
    RealScene scene;
    ZestAppRaterCustomUI* dialog = nullptr;
    // Must stay the last member. Its constructor runs onLaunch, which writes scene and dialog;
    // declared earlier, their own initialisers would run afterwards and wipe what was built. It is
    // also destroyed first, while the fields the lambdas read still exist.
    HeadlessWorld world;
};

TEST_F(RatingDialogTest, ShowsTheTextsAndTheThreeAnswers) {
    InitializeAsTheStartUp();
    // The dialog under a holder, something made after it there: the dialog still comes to the front when
    // shown (this scene gives it a canvas of its own at the root, where the canvas order decides).
    engine::Transform* parent = engine::GameObject::Create("Holder")->transform();
    dialog->transform()->SetParent(parent, false);
    engine::GameObject::Create("LaterPanel")->transform()->SetParent(parent, false);
    ASSERT_NE(parent->children().back(), dialog->transform());
    ZestAppRater::ForceShow();
    world.RunSeconds(0.5);
    ASSERT_TRUE(DialogOpen());
    EXPECT_EQ(parent->children().back(), dialog->transform());
    EXPECT_EQ(dialog->titleText->text, "Rate us!");
    EXPECT_EQ(dialog->messageText->text, "Do you enjoy the game?");
    struct Case {
        engine::Button* button;
        const char* label;
    } cases[] = {{dialog->positiveButton.get(), "Rate now"},
                 {dialog->neutralButton.get(), "Maybe later"},
                 {dialog->negativeButton.get(), "No, thanks"}};
    for (const auto& c : cases) {
        EXPECT_TRUE(c.button->gameObject()->activeInHierarchy()) << c.label;
        EXPECT_EQ(c.button->GetComponentInChildren<engine::Text>(true)->text, c.label);
    }
}

TEST_F(RatingDialogTest, AnAlertWithoutANeutralButtonOrTitleHidesThoseWidgets) {
    sdk::apprating::Alert alert;
    alert.message = "m";
    alert.positive = sdk::apprating::AlertButton{"yes", nullptr};
    // A button with no label still counts as a button: it stays visible with an empty text. Only
    // an absent button, like the neutral one here, is hidden.
    alert.negative = sdk::apprating::AlertButton{std::nullopt, nullptr};
    dialog->Show(alert);
    world.RunSeconds(0.5);
    EXPECT_FALSE(dialog->titleText->gameObject()->activeSelf());
    EXPECT_EQ(dialog->titleText->text, "");
    EXPECT_TRUE(dialog->messageText->gameObject()->activeSelf());
    EXPECT_FALSE(dialog->neutralButton->gameObject()->activeSelf());
    EXPECT_TRUE(dialog->negativeButton->gameObject()->activeSelf());
    EXPECT_EQ(dialog->negativeButton->GetComponentInChildren<engine::Text>(true)->text, "");
}

TEST_F(RatingDialogTest, AClickPlaysTheSoundAndClosesTheDialogBeforeTheHandlerRuns) {
    std::vector<std::string> order;
    dialog->SetOnDismiss([&] { order.push_back("dismissed"); });
    sdk::apprating::Alert alert;
    alert.positive = sdk::apprating::AlertButton{"go", [&] { order.push_back("handler"); }};
    dialog->Show(alert);
    world.RunSeconds(0.5);
    const int sounds = ButtonSounds();
    // Both callbacks have run by the time Tap returns; they do not wait for the dialog to finish
    // closing, which is checked half a second later.
    world.Tap(dialog->positiveButton->transform());
    EXPECT_EQ(ButtonSounds(), sounds + 1);
    // Dismiss (the fade out and the package's dismiss callback) comes first.
    EXPECT_EQ(order, (std::vector<std::string>{"dismissed", "handler"}));
    world.RunSeconds(0.5);
    EXPECT_TRUE(DialogClosed());
}

TEST_F(RatingDialogTest, RateNowOpensTheStorePageAndEveryAnswerPlaysTheSound) {
    struct Case {
        const char* answer;
        // A pointer to member, so the table can name a button and the loop reads it from the
        // dialog in each round.
        engine::Handle<engine::Button> ZestAppRaterCustomUI::*button;
        std::vector<std::string> urls;
    } cases[] = {
        {"rate", &ZestAppRaterCustomUI::positiveButton, {"market://details?id=com.zestgames.ballsort"}},
        {"later", &ZestAppRaterCustomUI::neutralButton, {}},
        {"no", &ZestAppRaterCustomUI::negativeButton, {}},
    };
    InitializeAsTheStartUp();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // Opened addresses pile up in a shared opener. Without clearing, the store page from the
        // "rate" round would still be listed in the "later" round, which expects none.
        engine::UrlOpener::Get().ClearOpenedUrls();
        ZestAppRater::ForceShow();
        world.RunSeconds(0.5);
        ASSERT_TRUE(DialogOpen());
        const int sounds = ButtonSounds();
        world.Tap((dialog->*c.button)->transform());
        world.RunSeconds(0.5);
        EXPECT_TRUE(DialogClosed());
        EXPECT_EQ(ButtonSounds(), sounds + 1);
        EXPECT_EQ(engine::UrlOpener::Get().openedUrls(), c.urls);
    }
}

TEST_F(RatingDialogTest, TheTenthGameAndLaterHighScoresPromptOnceTheDelayIsOver) {
    InitializeAsTheStartUp(10);
    // The delay is just over, so from here only the game count, the high score and the cooldown
    // decide. 9 is under the minimum of 10 even with a high score; 10 meets it exactly and needs
    // none; 11 needs one and has none; 25 has one.
    now += 60;
    struct Case {
        int count;
        bool highscore, shown;
    } cases[] = {{9, true, false}, {10, false, true}, {11, false, false}, {25, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        Zest::Analytics::ZestAnalytics::OnGamePlayed.Invoke(c.count, c.highscore);
        world.RunSeconds(0.5);
        EXPECT_EQ(DialogOpen(), c.shown);
        // An open prompt must be answered before the next case, or the 11th game would find it
        // still showing. Moving the clock past the cooldown then leaves the 25th free to prompt.
        if (DialogOpen()) {
            world.Tap(dialog->neutralButton->transform());
            world.RunSeconds(0.5);
            now += 86400;  // the cooldown of "Maybe later"
        }
    }
}

TEST_F(RatingDialogTest, OfflineOrWithinTheCooldownTheConditionalShowDoesNothing) {
    InitializeAsTheStartUp(10);
    // With the delay over, being offline is the only thing that can stop the first attempt; the
    // second differs only in online.
    now += 60;
    online = false;
    ZestAppRater::TryToShow();
    world.RunSeconds(0.5);
    EXPECT_FALSE(DialogOpen());
    online = true;
    ZestAppRater::TryToShow();
    world.RunSeconds(0.5);
    ASSERT_TRUE(DialogOpen());
    world.Tap(dialog->neutralButton->transform());
    world.RunSeconds(0.5);
    // One short of the 86400 cooldown, counted from the answer, as the clock stood still in
    // between.
    now += 86399;
    ZestAppRater::TryToShow();
    world.RunSeconds(0.5);
    EXPECT_FALSE(DialogOpen());
}

TEST_F(RatingDialogTest, ShowingAgainWhileOpenReplacesTheContentOfTheOneDialog) {
    InitializeAsTheStartUp();
    ZestAppRater::ForceShow();
    world.RunSeconds(0.5);
    sdk::apprating::Alert other;
    other.title = "Other";
    // This alert has a title but no buttons, so the first alert's positive button must disappear
    // as well as its title.
    dialog->Show(other);
    world.RunSeconds(0.5);
    EXPECT_TRUE(DialogOpen());
    EXPECT_EQ(dialog->titleText->text, "Other");
    EXPECT_FALSE(dialog->positiveButton->gameObject()->activeSelf());
    EXPECT_EQ(engine::Scene::Current().FindObjectsOfType<ZestAppRaterCustomUI>().size(), 1u);
}

TEST_F(RatingDialogTest, AShowRightAfterAnAnswerEndsOpen) {
    InitializeAsTheStartUp();
    ZestAppRater::ForceShow();
    world.RunSeconds(0.5);
    world.Tap(dialog->neutralButton->transform());
    // If the interrupted fade-out still ran to its end, it would deactivate the dialog just shown
    // again.
    world.RunSeconds(0.1);  // the dialog is fading out
    ZestAppRater::ForceShow();
    world.RunSeconds(0.5);
    EXPECT_TRUE(DialogOpen());
}

TEST_F(RatingDialogTest, TheSettingsAndWinScreensRateButtonsOpenTheDialog) {
    InitializeAsTheStartUp();
    scene.settings.pauseScene->Show();
    world.RunSeconds(0.5);
    world.Tap(scene.settings.pauseScene->btnRate->transform());
    world.RunSeconds(0.5);
    EXPECT_TRUE(DialogOpen());
    world.Tap(dialog->neutralButton->transform());
    world.RunSeconds(0.5);
    ASSERT_TRUE(DialogClosed());

    // The handler is called directly because the win screen is not showing. The clock has not
    // moved since "Maybe later", so this also shows that the cooldown does not hold back a rate
    // button.
    scene.win->HandleOnButton_RateClick();
    world.RunSeconds(0.5);
    EXPECT_TRUE(DialogOpen());
}

// Over the settings screen the back key answers the dialog first, with the answer that decides nothing
// for good ("later"), and leaves the screen under it open; the next press closes that.
TEST_F(RatingDialogTest, TheBackKeyAnswersLaterAndLeavesTheScreenUnderItOpen) {
    InitializeAsTheStartUp();
    scene.settings.pauseScene->Show();
    ZestAppRater::ForceShow();
    world.RunSeconds(0.5);
    ASSERT_TRUE(DialogOpen());
    const int sounds = ButtonSounds();
    auto settingsOpen = [this] {
        return scene.settings.pauseScene->container->cvGroup->gameObject()->activeInHierarchy();
    };
    world.input->PressKey(SDLK_ESCAPE);
    world.RunSeconds(0.5);
    EXPECT_TRUE(DialogClosed());
    EXPECT_EQ(ButtonSounds(), sounds + 1);
    EXPECT_TRUE(engine::SettingsStore::HasKey(AppRating::PostponedAtKey));
    EXPECT_FALSE(engine::SettingsStore::HasKey(AppRating::DeclinedKey));
    EXPECT_TRUE(settingsOpen());
    world.input->PressKey(SDLK_ESCAPE);
    world.RunSeconds(0.5);
    EXPECT_FALSE(settingsOpen());
}

TEST_F(RatingDialogTest, BeforeInitializeForceShowShowsNothing) {
    // The dialog is handed over, so only the missing Initialize can keep it from showing.
    ZestAppRater::SetCustomAlert(dialog);
    ZestAppRater::ForceShow();
    world.RunSeconds(0.5);
    EXPECT_FALSE(DialogOpen());
    EXPECT_TRUE(world.log.Contains(engine::LogChannel::Warning, "no store address"));
}

}  // namespace

namespace {

// The whole game scene as the program builds it: the production start-up hands the package the dialog.
TEST(RatingDialogInTheGameScene, TheStartUpGivesThePackageTheGamesDialog) {
    HeadlessOptions o;
    o.tag = "rating-scene";
    o.beforeLaunch = [] {
        RealScene::ResetProcessState();
        // The store address is made from the product's package identifier.
        engine::Application::SetInfo(app::ProductInfo());
    };
    o.onLaunch = [](HeadlessWorld&) { app::scene::BuildGameScene({}); };
    HeadlessWorld world(o);
    world.RunSeconds(1);
    auto* dialog = engine::Scene::Current().FindObjectOfType<ZestAppRaterCustomUI>();
    ASSERT_TRUE(dialog);
    // This test calls neither Initialize nor SetCustomAlert itself; the address and the dialog
    // shown below come from the start-up run during the first second.
    EXPECT_EQ(AppRating::Instance().storeAddress(), "market://details?id=com.zestgames.ballsort");
    ZestAppRater::ForceShow();
    world.RunSeconds(0.5);
    EXPECT_TRUE(dialog->container->cvGroup->gameObject()->activeInHierarchy());
    EXPECT_EQ(dialog->titleText->text, "Rate us!");
}

}  // namespace
