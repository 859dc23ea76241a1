#include "app/scene/GameSceneBuilder.h"

#include "app/scene/LoadingScreen.h"
#include "app/scene/SceneBackdrop.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "game/GameController.h"
#include "sdk/gameanalytics/GameAnalytics.h"
#include "zest/ZestBehaviour.h"

namespace app::scene {

using namespace engine;

void BuildGameScene(const SceneOptions& options) {
    Engine::Current().GetService<EventSystem>();
    GameObject::Create("Backdrop")->AddComponent<SceneBackdrop>();

    GameObject* gaTemplate = GameObject::CreateTemplate("GameAnalytics");
    gaTemplate->AddComponent<sdk::gameanalytics::GameAnalytics>();
    GameObject* loading = LoadingScreen::Build();

    GameObject* zestObject = GameObject::Create("ZestBehaviour");
    auto* zest = zestObject->AddComponent<Zest::ZestBehaviour>();
    zest->DevMode = options.prototype ? Zest::DevelopmentMode::Prototype : Zest::DevelopmentMode::Production;
    zest->gameAnalyticsTemplate = gaTemplate;
    zest->startGameLoadingCanvas = loading;
    zest->setupFinishedAndStartGame = [] {
        Zest::GameController::SharedInstance()->SetupFinishedAndStartGame();
    };
}

}  // namespace app::scene
