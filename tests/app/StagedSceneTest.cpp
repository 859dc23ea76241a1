// The program's scene is built part by part behind the loading screen, the game flow first. Once the
// game starts it must be wired as a whole: the display's buttons reach the flow and the shop, and a skin
// picked in the shop reaches the board.
#include <gtest/gtest.h>

#include "AppRun.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "flow/GameController.h"
#include "game/LevelController.h"
#include "screens/GameScene.h"
#include "screens/WinScene.h"
#include "shop/ShopManager.h"

namespace apptest {
namespace {

TEST(StagedScene, TheWholeSceneIsWiredWhenTheGameStarts) {
    engine::Log::SetEchoToStderr(false);
    AppRunFolder run("staged");
    bool displayWired = false, winWired = false, shopOpened = false, skinReachedTheBoard = false;
    int frame = 0, readyAt = -1;
    std::unique_ptr<engine::InputDriver> input;
    const int code = run.Run({"--headless", "--offline", "--frames", "1500"}, [&] {
        input = std::make_unique<engine::InputDriver>();
        engine::Engine::Current().AddSystem(engine::Phase::Tweens, [&] {
            ++frame;
            // Nothing asks for a shared instance before the game starts: before its part of the scene is
            // built there is none.
            if (readyAt < 0) {
                if (Zest::GameController::GameState == Zest::GameState::READY) readyAt = frame;
                return;
            }
            Zest::GameController* game = Zest::GameController::SharedInstance();
            Zest::GameScene* display = Zest::GameScene::SharedInstance.get();
            Zest::ShopManager* shop = Zest::ShopManager::SharedInstance();
            if (frame == readyAt + 120) {
                displayWired =
                    display && display->OnShopClicked.HasSubscribers() &&
                    display->OnResetLevelClicked.HasSubscribers() &&
                    display->OnSkipRewarded.HasSubscribers() && display->OnUndoClicked.HasSubscribers() &&
                    display->OnUndoRewarded.HasSubscribers() && display->OnAddTubeRewarded.HasSubscribers();
                winWired = game->WinScene && game->WinScene->OnRetryClicked.HasSubscribers();
                if (display) input->TapElement(engine::RectTransform::Of(display->btnShop->gameObject()));
            }
            if (frame == readyAt + 200) {
                shopOpened = shop->content && shop->content->gameObject()->activeInHierarchy();
                Zest::BallController* before = game->LevelController->GetBallTemplate(0);
                shop->OnShopItemSelected.Invoke(1);
                skinReachedTheBoard = game->LevelController->GetBallTemplate(0) != before;
            }
        });
    });
    EXPECT_EQ(code, 0);
    ASSERT_GT(readyAt, 0) << "the game never started";
    EXPECT_TRUE(displayWired);
    EXPECT_TRUE(winWired);
    EXPECT_TRUE(shopOpened) << "the shop button did not open the shop";
    EXPECT_TRUE(skinReachedTheBoard);
}

}  // namespace
}  // namespace apptest
