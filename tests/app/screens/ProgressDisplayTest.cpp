// The game display follows the saved progress whoever stores it (the flow, a screen, the shop): the value
// is stored, then shown, then the flow's coin event is raised - once per store, also after a restart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/storage/SettingsStore.h"
#include "flow/GameController.h"
#include "progress/PlayerProgress.h"
#include "screens/GameScene.h"
#include "tests/app/screens/GameScreensWorld.h"

namespace screenstest {
namespace {

using Zest::GameController;
using Zest::PlayerProgress;

TEST(ProgressDisplay, StoredThenShownThenAnnounced) {
    GameWorld w(2);
    Zest::GameScene* s = w.screens.gameScene;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        if (run == 1) {
            w.Relaunch();
            s = w.screens.gameScene;
        }
        std::vector<std::string> seen;  // store and display at each raise
        GameController::OnGemChanged.Subscribe(w.game, [&seen, s](int gem) {
            seen.push_back(std::to_string(engine::SettingsStore::GetInt("GAME_GEM", -1)) + "/" +
                           s->txtGem->text + "/" + std::to_string(gem));
        });
        PlayerProgress::ChangeBalance(Zest::Ledger::Balance::Coins, 77 - PlayerProgress::Gem(),
                                      Zest::Ledger::Reason::Adjust);
        EXPECT_EQ(seen, std::vector<std::string>{"77/77/77"});
        w.game->SetGem(78);
        EXPECT_EQ(seen.back(), "78/78/78");
        EXPECT_EQ(seen.size(), 2u);

        PlayerProgress::SetLevel(6);
        EXPECT_EQ(s->txtCurrentLevel->text, "7");
        PlayerProgress::SetBestScore(12);
        EXPECT_EQ(s->txtBest->text, "12");
        PlayerProgress::ChangeBalance(Zest::Ledger::Balance::Keys, 2 - PlayerProgress::ChestTreasureKeys(),
                                      Zest::Ledger::Reason::Adjust);
        EXPECT_EQ(s->GetNextChestTreasureKey(), s->chestTreasureKeys[2]->transform());

        // The set-up runs once a run: a second call stores, shows and announces nothing.
        w.game->SetupFinishedAndStartGame();
        EXPECT_EQ(seen.size(), 2u);
        EXPECT_EQ(s->txtCurrentLevel->text, "7");
    }
}

}  // namespace
}  // namespace screenstest
