// The free colour marks: a switch in the settings puts a numeral on every ball of every skin, and takes
// it off again; the choice is kept.
#include <gtest/gtest.h>

#include <string>

#include "app/scene/ColourMarks.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/SettingsStore.h"
#include "kit/Switch.h"
#include "screens/GameScene.h"
#include "screens/PauseScene.h"
#include "tests/app/screens/GameScreensWorld.h"

namespace {

using screenstest::GameWorld;

// How many balls of the board show a mark, and how many balls there are.
std::pair<int, int> MarkedBalls(GameWorld& w) {
    int marked = 0, balls = 0;
    for (const auto& box : w.board.levelController->Boxes())
        for (Zest::BallController* ball : box->GetBalls()) {
            ++balls;
            const engine::Transform* mark = ball->transform()->Find("Sprite")->Find("Mark");
            if (mark && mark->gameObject()->GetComponent<engine::SpriteRenderer>()->enabled()) ++marked;
        }
    return {marked, balls};
}

TEST(ColourMarks, TheSettingsSwitchPutsANumeralOnEveryBallAndItIsKept) {
    GameWorld w(2);
    w.world.RunSeconds(0.5);
    auto [marked, balls] = MarkedBalls(w);
    ASSERT_GT(balls, 0);
    EXPECT_EQ(marked, 0);

    w.Tap(w.screens.gameScene->btnPause.get());
    w.world.RunSeconds(0.5);
    engine::Transform* row =
        w.settings.pauseScene->transform()->Find("Frame")->Find("Panel")->Find("switchColourMarks");
    ASSERT_NE(row, nullptr);
    const Zest::Switch* sw = row->gameObject()->GetComponent<Zest::Switch>();
    EXPECT_FALSE(sw->IsOn());
    // And it looks off: the knob on the left.
    EXPECT_FLOAT_EQ(sw->imgCheckmark->anchoredPosition().x, sw->offPosX);
    w.world.Tap(row);
    w.world.RunSeconds(0.5);
    EXPECT_EQ(engine::SettingsStore::GetInt(app::scene::ColourMarks::SettingKey), 1);
    std::tie(marked, balls) = MarkedBalls(w);
    EXPECT_EQ(marked, balls);

    // Kept: the next launch starts with the marks on, and the switch shows it.
    w.Relaunch();
    w.world.RunSeconds(0.5);
    std::tie(marked, balls) = MarkedBalls(w);
    EXPECT_EQ(marked, balls);
    w.Tap(w.screens.gameScene->btnPause.get());
    w.world.RunSeconds(0.8);
    row = w.settings.pauseScene->transform()->Find("Frame")->Find("Panel")->Find("switchColourMarks");
    EXPECT_TRUE(row->gameObject()->GetComponent<Zest::Switch>()->IsOn());
    w.world.Tap(row);
    w.world.RunSeconds(0.5);
    std::tie(marked, balls) = MarkedBalls(w);
    EXPECT_EQ(marked, 0);
}

}  // namespace
