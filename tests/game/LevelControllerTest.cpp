#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "game/LevelController.h"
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
        game->SetTrackLevelShowChestTreasure(levelsSinceKey);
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

TEST_F(LevelControllerTest, ChestKeyIsNeverOfferedSoonAfterTheLastOne) {
    engine::Random::InitState(7);
    EXPECT_EQ(Offers(0, 200), 0);
    EXPECT_EQ(Offers(1, 200), 0);
}

TEST_F(LevelControllerTest, ChestKeyIsAlwaysOfferedAfterFiveLevels) {
    engine::Random::InitState(7);
    EXPECT_EQ(Offers(5, 200), 200);
    EXPECT_EQ(Offers(9, 200), 200);
}

TEST_F(LevelControllerTest, ChestKeyChanceRisesWithTheLevelsSinceTheLastOne) {
    engine::Random::InitState(11);
    const int two = Offers(2, 2000), three = Offers(3, 2000), four = Offers(4, 2000);
    EXPECT_GT(two, 0);
    EXPECT_LT(two, three);
    EXPECT_LT(three, four);
    EXPECT_LT(four, 2000);
}

// Each offer is one draw of the engine's generator against the rule's chance: replaying the same seeded
// draws gives exactly the offers of 0.2, 0.4 and 0.6, and over many draws the share lands on the chance.
TEST_F(LevelControllerTest, ChestKeyChanceIsTwoFourAndSixTenthsAfterTwoThreeAndFourLevels) {
    constexpr int Draws = 20000;
    const std::pair<int, float> chances[] = {{2, 0.2f}, {3, 0.4f}, {4, 0.6f}};
    for (auto [levelsSinceKey, chance] : chances) {
        SCOPED_TRACE(levelsSinceKey);
        engine::Random::InitState(23);
        std::vector<bool> expected;
        for (int i = 0; i < Draws; ++i) expected.push_back(engine::Random::value() < chance);
        engine::Random::InitState(23);
        game->SetTrackLevelShowChestTreasure(levelsSinceKey);
        int offered = 0;
        for (int i = 0; i < Draws; ++i) {
            const bool offer = level->ShouldShowChestTreasure();
            ASSERT_EQ(offer, expected[std::size_t(i)]) << "draw " << i;
            offered += offer ? 1 : 0;
        }
        // Four standard deviations of the binomial count at most.
        EXPECT_NEAR(double(offered) / Draws, chance, 4 * std::sqrt(chance * (1 - chance) / Draws));
    }
}

}  // namespace
}  // namespace gametest
