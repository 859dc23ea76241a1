#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/BallController.h"
#include "game/BallTemplateLibrary.h"
#include "game/LevelController.h"
#include "progress/PlayerProgress.h"
#include "tests/game/GameWorld.h"

namespace gametest {
namespace {

using Zest::BallController;

class StartSkinTest : public GameWorld {};

TEST_F(StartSkinTest, TheStoredSkinIsUsedOnlyWhenItsFolderExists) {
    std::vector<BallController*> skin0 = MakeSkin(2);
    BallController* other = MakeBallTemplate("Other");
    Zest::BallTemplateLibrary::SetLoader([&](const std::string& folder) {
        return folder == "Balls/2" ? std::vector<BallController*>{other} : skin0;
    });
    WriteResource("Balls/2/0.json", "{}");
    struct Case {
        int stored;
        BallController* first;
    };
    const Case cases[] = {{2, other}, {-3, skin0[0]}, {5, skin0[0]}, {0, skin0[0]}};
    for (const Case& c : cases) {
        Zest::PlayerProgress::SetSelectedSkin(c.stored);
        auto* made = engine::GameObject::Create("Level")->AddComponent<Zest::LevelController>();
        EXPECT_EQ(made->GetBallTemplate(0), c.first) << c.stored;
    }
}

}  // namespace
}  // namespace gametest
