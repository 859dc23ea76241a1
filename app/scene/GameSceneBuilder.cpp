#include "app/scene/GameSceneBuilder.h"

#include "app/art/Palette.h"
#include "app/scene/BoardScene.h"
#include "app/scene/DailyScreensBuilder.h"
#include "app/scene/GameScreensBuilder.h"
#include "app/scene/LoadingScreen.h"
#include "app/scene/PublisherStartUp.h"
#include "app/scene/RatingDialogBuilder.h"
#include "app/scene/SceneBackdrop.h"
#include "app/scene/SettingsScreenBuilder.h"
#include "app/scene/ShopScreenBuilder.h"
#include "app/scene/StagedBuild.h"
#include "app/scene/Widgets.h"
#include "app/scene/WinScreenBuilder.h"
#include "daily/DailyChallenge.h"
#include "daily/DailyDate.h"
#include "daily/DailyStreak.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "flow/GameController.h"
#include "game/LevelController.h"
#include "popups/ZestAppRaterCustomUI.h"
#include "progress/PlayerProgress.h"
#include "sdk/gameanalytics/GameAnalytics.h"
#include "sdk/mediation/BannerStrip.h"
#include "zest/ZestBehaviour.h"
#include "zest/ads/BannerBackground.h"

#include <memory>

namespace app::scene {

using namespace engine;

std::vector<std::function<void()>> GameScenePartSteps(const std::shared_ptr<GameSceneParts>& into) {
    return {
        [into] { into->board = BuildBoardScene(); },
        [into] { into->settings = BuildSettingsScreens(); },
        [into] { into->screens = BuildGameScreens(into->board.gameController, into->board.winParticle); },
        [into] { into->shop = BuildShopScreens(into->board.gameController); },
        [into] { into->win = BuildWinScreen(into->board.gameController); },
    };
}

void BuildGameScene(const SceneOptions& options) {
    Engine::Current().GetService<EventSystem>();
    GameObject::Create("Backdrop")->AddComponent<SceneBackdrop>();
    // The board and the screens are built behind the loading screen, one part a frame, in their order.
    auto* staged = GameObject::Create("StagedBuild")->AddComponent<StagedBuild>();
    auto parts = std::make_shared<GameSceneParts>();
    for (auto& step : GameScenePartSteps(parts)) staged->Add(std::move(step));
    // The daily challenge's screens, joined to the flow; they make no shared instance.
    auto daily = std::make_shared<Handle<Zest::DailyChallenge>>();
    staged->Add([parts, daily] { *daily = BuildDailyScreens(parts->board.gameController); });
    // The first board's objects made now, so the hand-over's load reuses them as later loads do.
    staged->Add([parts] {
        if (parts->board.gameController) parts->board.gameController->Prewarm(Zest::PlayerProgress::Level());
    });

    GameObject* gaTemplate = GameObject::CreateTemplate("GameAnalytics");
    gaTemplate->AddComponent<sdk::gameanalytics::GameAnalytics>();
    GameObject* loading = LoadingScreen::Build();

    // Behind the banner strip: a bar of the background's colour, visible exactly while a banner shows.
    GameObject* bannerBackground = GameObject::CreateTemplate("BannerBackground");
    RectTransform::Of(bannerBackground);
    bannerBackground->AddComponent<Canvas>()->sortingOrder = sdk::mediation::BannerStrip::SortingOrder - 1;
    sdk::mediation::BannerStrip::ScaleInPoints(*bannerBackground->AddComponent<CanvasScaler>());
    bannerBackground->AddComponent<Zest::Ads::BannerBackground>();
    RectTransform* strip =
        MakeRect("Strip", bannerBackground->transform(), {0.5f, 0}, {0.5f, 0}, {0, 0}, {0, 0});
    strip->SetAnchors({0, 0}, {1, 0});
    strip->SetSizeDelta({0, float(sdk::mediation::BannerStrip::HeightPoints)});
    AddImage(strip, nullptr, app::art::Palette::BackgroundBottom, true);

    Zest::ZestBehaviour* zest = MakePublisherStartUp();
    zest->DevMode = options.prototype ? Zest::DevelopmentMode::Prototype : Zest::DevelopmentMode::Production;
    zest->gameAnalyticsTemplate = gaTemplate;
    zest->bannerBackgroundTemplate = bannerBackground;
    zest->startGameLoadingCanvas = loading;
    zest->appRaterUI = BuildRatingDialog();
    zest->setupFinishedAndStartGame = [daily, openDaily = options.daily] {
        // However slow the frames were, the game flow starts on the whole scene.
        StagedBuild::FinishAll();
        if (Zest::GameController* game = Zest::GameController::SharedInstance())
            game->SetupFinishedAndStartGame();
        // A day won already has nothing to open: the run goes on with the levels.
        if (openDaily && *daily && !Zest::DailyStreak::Won(Zest::DailyDate::Today())) (*daily)->Open();
    };
}

}  // namespace app::scene
