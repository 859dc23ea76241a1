// The program's scene makes its shared instances itself, part by part in its one order, and nothing in
// the game asks for one before its part is built; a second run in this process makes fresh ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppRun.h"
#include "base/SharedInstances.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "flow/GameController.h"
#include "game/CameraController.h"
#include "game/GameCanvas.h"
#include "kit/SoundController.h"
#include "popups/NoAdsPanel.h"
#include "screens/GameScene.h"
#include "screens/LoseScene.h"
#include "screens/PauseScene.h"
#include "screens/StartScene.h"
#include "screens/TutorialController.h"
#include "screens/WinScene.h"
#include "shop/ShopManager.h"
#include "shop/ShopTutorialController.h"
#include "zest/ZestBehaviour.h"
#include "zest/ads/ExponentialBackoff.h"

namespace apptest {
namespace {

struct SceneRun {
    std::vector<std::string> madeBeforeTheFirstFrame, madeWhenReady;
    bool askedEarlyFoundNone = false;
    std::vector<int> ids;  // of every shared instance, once the game is ready
    int missing = -1;      // shared instances found empty once the game is ready
};

SceneRun RunOnce(const AppRunFolder& folder) {
    SceneRun r;
    const int code = folder.Run({"--headless", "--offline", "--frames", "1200"}, [&] {
        r.madeBeforeTheFirstFrame = Zest::SharedInstances::Made();
        r.askedEarlyFoundNone = Zest::GameController::SharedInstance() == nullptr;
        engine::Engine::Current().AddSystem(engine::Phase::Tweens, [&] {
            if (r.missing >= 0 || Zest::GameController::GameState != Zest::GameState::READY) return;
            r.madeWhenReady = Zest::SharedInstances::Made();
            const engine::Component* all[] = {
                Zest::Ads::ExponentialBackoff::SharedInstance(),
                Zest::ZestBehaviour::SharedInstance(),
                Zest::GameCanvas::SharedInstance(),
                Zest::CameraController::SharedInstance.get(),
                Zest::GameController::SharedInstance(),
                Zest::SoundController::SharedInstance.get(),
                Zest::PauseScene::SharedInstance(),
                Zest::NoAdsPanel::SharedInstance(),
                Zest::GameScene::SharedInstance.get(),
                Zest::StartScene::SharedInstance.get(),
                Zest::TutorialController::SharedInstance(),
                Zest::LoseScene::SharedInstance.get(),
                Zest::ShopManager::SharedInstance(),
                Zest::ShopTutorialController::SharedInstance(),
                Zest::WinScene::SharedInstance.get(),
            };
            r.missing = 0;
            for (const engine::Component* c : all) {
                if (!c) ++r.missing;
                r.ids.push_back(c ? c->GetInstanceID() : 0);
            }
        });
    });
    EXPECT_EQ(code, 0);
    return r;
}

TEST(SharedInstances, TheSceneMakesEachInItsOrderAndASecondRunMakesFreshOnes) {
    engine::Log::SetEchoToStderr(false);
    engine::LogCapture log;
    AppRunFolder folder("shared");
    const SceneRun first = RunOnce(folder);

    // The publisher's start-up runs from the first frame; the board and the screens come behind the
    // loading screen, one part a frame.
    EXPECT_EQ(first.madeBeforeTheFirstFrame,
              (std::vector<std::string>{"Zest::Ads::ExponentialBackoff", "Zest::ZestBehaviour"}));
    EXPECT_TRUE(first.askedEarlyFoundNone);
    EXPECT_EQ(first.madeWhenReady,
              (std::vector<std::string>{"Zest::Ads::ExponentialBackoff", "Zest::ZestBehaviour",
                                        // board
                                        "Zest::CameraController", "Zest::GameCanvas", "Zest::GameController",
                                        // settings
                                        "Zest::SoundController", "Zest::PauseScene", "Zest::NoAdsPanel",
                                        // game screens
                                        "Zest::GameScene", "Zest::StartScene", "Zest::TutorialController",
                                        "Zest::LoseScene",
                                        // shop
                                        "Zest::ShopManager", "Zest::ShopTutorialController",
                                        // win screen
                                        "Zest::WinScene"}));
    EXPECT_EQ(first.missing, 0);
    // The one early question above is the only one: nothing in the game asks before its part is built.
    std::vector<std::string> early;
    for (const std::string& line : log.Lines(engine::LogChannel::Error))
        if (line.find("asked for before") != std::string::npos) early.push_back(line);
    ASSERT_EQ(early.size(), 1u);
    EXPECT_NE(early[0].find("Zest::GameController"), std::string::npos);

    const SceneRun second = RunOnce(folder);
    EXPECT_EQ(second.madeBeforeTheFirstFrame, first.madeBeforeTheFirstFrame);
    EXPECT_TRUE(second.askedEarlyFoundNone) << "the first run's flow is still found";
    EXPECT_EQ(second.madeWhenReady, first.madeWhenReady);
    EXPECT_EQ(second.missing, 0);
    ASSERT_EQ(second.ids.size(), first.ids.size());
    for (std::size_t i = 0; i < first.ids.size(); ++i)
        EXPECT_NE(second.ids[i], first.ids[i]) << first.madeWhenReady[i];
}

}  // namespace
}  // namespace apptest
