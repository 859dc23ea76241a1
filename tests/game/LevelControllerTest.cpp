#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "engine/core/Random.h"
#include "game/LevelController.h"
#include "progress/PlayerProgress.h"
#include "tests/game/GameWorld.h"

namespace gametest {
namespace {

class LevelControllerTest : public GameWorld {
protected:
    void SetUp() override {
        MakeSkin(2);
        MakeBoard();
    }
    int Offers(int levelsSinceKey, int draws) {
        Zest::PlayerProgress::SetTrackLevelShowChestTreasure(levelsSinceKey);
        int offered = 0;
        for (int i = 0; i < draws; ++i) offered += level->ShouldShowChestTreasure() ? 1 : 0;
        return offered;
    }
};

TEST_F(LevelControllerTest, SkinFoldersAreNumbered) {
    EXPECT_EQ(Zest::LevelController::GetBallsFolder(2), "Balls/2");
    EXPECT_EQ(Zest::LevelController::GetBallsFolder(0), "Balls/0");
}

TEST_F(LevelControllerTest, TemplatesComeFromTheFolderOfSkinZero) {
    EXPECT_EQ(level->BallTemplates().size(), 2u);
    EXPECT_NE(level->GetBallTemplate(1), nullptr);
    EXPECT_EQ(level->GetBallTemplate(2), nullptr);
}

// The chance of a chest key by the levels since the last one: never within a level, then 0.2, 0.4 and 0.6,
// always from five on. Over many draws the share lands on the chance (within four standard deviations
// of the binomial count; exactly for 0 and 1).
TEST_F(LevelControllerTest, ChestKeyChanceByTheLevelsSinceTheLastOne) {
    constexpr int Draws = 20000;
    const std::pair<int, double> cases[] = {{0, 0.0}, {1, 0.0}, {2, 0.2}, {3, 0.4},
                                            {4, 0.6}, {5, 1.0}, {9, 1.0}};
    engine::Random::InitState(23);
    for (auto [levelsSinceKey, chance] : cases) {
        SCOPED_TRACE(levelsSinceKey);
        const double share = double(Offers(levelsSinceKey, Draws)) / Draws;
        EXPECT_NEAR(share, chance, 4 * std::sqrt(chance * (1 - chance) / Draws));
    }
}

}  // namespace
}  // namespace gametest
