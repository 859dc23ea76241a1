#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "support/TempDataFolder.h"
#include "tests/app/screens/ScreensWorld.h"

namespace screenstest {
namespace {

using Zest::SoundController;

const std::vector<std::string> GameSounds = {"button",         "level_win",   "level_failed", "coin_reward",
                                             "treasure_found", "explosion",   "ball_pick",    "ball_drop",
                                             "denied",         "ball_return", "shop_tick",    "extra_tube"};

TEST(SoundController, EveryGameSoundHasASourceWithItsClip) {
    ScreensWorld w;
    SoundController* sound = SoundController::SharedInstance.get();
    ASSERT_EQ(sound, w.screens.soundController);
    for (const std::string& name : GameSounds) {
        SCOPED_TRACE(name);
        ASSERT_EQ(sound->audioSourceDic.count(name), 1u);
        engine::AudioSource* source = sound->audioSourceDic.at(name).get();
        ASSERT_NE(source->clip(), nullptr);
        // Short effects, none of them started by being created.
        EXPECT_GT(source->clip()->length(), 0.05f);
        EXPECT_LT(source->clip()->length(), 2.0f);
        EXPECT_FALSE(source->isPlaying());
        EXPECT_FALSE(source->playOnAwake());
    }
}

TEST(SoundController, PlaySoundSetsLoopAndVolumeAndRestarts) {
    ScreensWorld w;
    SoundController* sound = w.screens.soundController;
    engine::AudioSource* win = sound->audioSourceDic.at("level_win").get();
    sound->PlaySound("level_win", true, 0.5f);
    EXPECT_TRUE(win->isPlaying());
    EXPECT_TRUE(win->loop());
    EXPECT_EQ(win->volume(), 0.5f);
    sound->StopSound("level_win");
    EXPECT_FALSE(win->isPlaying());

    SoundController::Play("level_win");
    EXPECT_FALSE(win->loop());
    EXPECT_EQ(win->volume(), 1);
    EXPECT_EQ(sound->PlayCount("level_win"), 2);

    // Names without a sound are ignored.
    int raised = 0;
    sound->OnSoundPlayed.Subscribe([&](const std::string&) { ++raised; });
    sound->PlaySound("fanfare", false, 1);
    sound->StopSound("fanfare");
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(sound->PlayCount("fanfare"), 0);
}

TEST(SoundController, AnAssetThatIsNoSoundGetsASilentSource) {
    const testsupport::TempDataFolder resources("sounds");
    std::filesystem::create_directories(resources / "Sounds");
    std::filesystem::copy_file(std::string(BALLSORT_SOURCE_DIR) + "/resources/Sounds/button.wav",
                               resources / "Sounds" / "button.wav");
    std::ofstream(resources / "Sounds" / "credits.json") << "{}";
    testsupport::HeadlessOptions options;
    options.resources = resources.string();
    ScreensWorld w(options);
    SoundController* sound = w.screens.soundController;
    ASSERT_EQ(sound->audioSourceDic.size(), 2u);
    engine::AudioSource* credits = sound->audioSourceDic.at("credits").get();
    EXPECT_EQ(credits->clip(), nullptr);
    sound->PlaySound("credits", false, 1);
    EXPECT_FALSE(credits->isPlaying());
    EXPECT_NE(sound->audioSourceDic.at("button")->clip(), nullptr);
}

}  // namespace
}  // namespace screenstest
