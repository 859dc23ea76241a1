#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"
#include "engine/storage/SettingsStore.h"
#include "engine/tween/TweenManager.h"
#include "kit/Switch.h"
#include "tests/app/screens/ScreensWorld.h"
#include "zest/ZestGameConfig.h"
#include "zest/ZestKit.h"

namespace screenstest {
namespace {

using engine::SettingsStore;
using engine::UrlOpener;
using Zest::ZestGameConfig;
using Zest::ZestKit;

// What a button's action can change, read at one moment.
struct Observed {
    std::vector<std::string> urls;
    bool ratingForced = false;
    bool muted = false;
    int vibration = 1;
    int tweens = 0;
    bool operator==(const Observed&) const = default;
};

Observed Observe(ScreensWorld& w, const engine::LogCapture& log) {
    return {UrlOpener::Get().openedUrls(), log.Contains("ForceShow"), w.screens.soundController->IsMute(),
            SettingsStore::GetInt("ZestKit_Vibration", 1), engine::TweenManager::Current().activeCount()};
}

bool NoticeHidden(ScreensWorld& w) {
    auto* group = w.screens.noAdsPanel->container->cvGroup.get();
    return !group->gameObject()->activeInHierarchy() && group->alpha == 0;
}

struct ButtonCase {
    const char* name;
    std::function<void(ScreensWorld&)> open;
    std::function<engine::Transform*(ScreensWorld&)> button;
    // Checked a second after the press.
    std::function<void(ScreensWorld&, const Observed&)> effect;
};

void OpenSettings(ScreensWorld& w) {
    w.ShowSettings();
}

TEST(PauseScene, EveryButtonPlaysTheButtonSoundBeforeItsAction) {
    const std::vector<ButtonCase> cases = {
        {"btnRate", OpenSettings, [](ScreensWorld& w) { return w.screens.pauseScene->btnRate->transform(); },
         [](ScreensWorld& w, const Observed& o) {
             EXPECT_TRUE(o.ratingForced);
             EXPECT_TRUE(w.SettingsHidden());
         }},
        {"btnResume", OpenSettings,
         [](ScreensWorld& w) { return w.screens.pauseScene->btnResume->transform(); },
         [](ScreensWorld& w, const Observed& o) {
             EXPECT_FALSE(o.ratingForced);
             EXPECT_TRUE(o.urls.empty());
             EXPECT_TRUE(w.SettingsHidden());
         }},
        {"btnInstagram", OpenSettings,
         [](ScreensWorld& w) { return w.screens.pauseScene->btnInstagram->transform(); },
         [](ScreensWorld& w, const Observed& o) {
             EXPECT_EQ(o.urls, std::vector<std::string>{ZestGameConfig::InstagramURL()});
             EXPECT_TRUE(w.SettingsHidden());
         }},
        {"btnFacebook", OpenSettings,
         [](ScreensWorld& w) { return w.screens.pauseScene->btnFacebook->transform(); },
         [](ScreensWorld& w, const Observed& o) {
             EXPECT_EQ(o.urls, std::vector<std::string>{ZestGameConfig::FacebookURL()});
             EXPECT_TRUE(w.SettingsHidden());
         }},
        {"switchSound", OpenSettings,
         [](ScreensWorld& w) { return w.screens.pauseScene->switchSound->transform(); },
         [](ScreensWorld& w, const Observed& o) {
             EXPECT_TRUE(o.muted);
             EXPECT_EQ(SettingsStore::GetInt("SAVE_SOUND_KEY"), 1);
             for (auto& [name, source] : w.screens.soundController->audioSourceDic)
                 EXPECT_TRUE(source->mute());
             EXPECT_TRUE(w.SettingsVisible());
         }},
        {"switchVibration", OpenSettings,
         [](ScreensWorld& w) { return w.screens.pauseScene->switchVibration->transform(); },
         [](ScreensWorld& w, const Observed& o) {
             EXPECT_EQ(o.vibration, 0);
             EXPECT_FALSE(ZestKit::GetVibration());
             EXPECT_FALSE(o.muted);
             EXPECT_TRUE(w.SettingsVisible());
         }},
        {"NoAdsPanel.btnClose",
         [](ScreensWorld& w) {
             w.screens.noAdsPanel->Show();
             w.RunSeconds(0.5);
         },
         [](ScreensWorld& w) { return w.screens.noAdsPanel->btnClose->transform(); },
         [](ScreensWorld& w, const Observed&) { EXPECT_TRUE(NoticeHidden(w)); }},
    };

    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScreensWorld w;
        engine::LogCapture log;
        c.open(w);
        // Every fade and slide of the opening is over.
        w.RunSeconds(1);
        const Observed before = Observe(w, log);
        std::vector<Observed> atSound;
        w.screens.soundController->OnSoundPlayed.Subscribe([&](const std::string& name) {
            if (name == "button") atSound.push_back(Observe(w, log));
        });

        w.Tap(c.button(w));
        w.RunSeconds(1);

        ASSERT_EQ(atSound.size(), 1u);
        EXPECT_EQ(w.screens.soundController->PlayCount("button"), 1);
        // Nothing of the action had happened yet when the sound started.
        EXPECT_TRUE(atSound[0] == before);
        c.effect(w, Observe(w, log));
    }
}

TEST(PauseScene, SwitchesStartFromTheSavedSettings) {
    ScreensWorld w;
    w.RunSeconds(0.5);
    // A first run: sound on, vibration on (its default), the mute setting written at once.
    EXPECT_TRUE(w.screens.pauseScene->switchSound->IsOn());
    EXPECT_TRUE(w.screens.pauseScene->switchVibration->IsOn());
    EXPECT_TRUE(SettingsStore::HasKey("SAVE_SOUND_KEY"));
    EXPECT_EQ(SettingsStore::GetInt("SAVE_SOUND_KEY", -1), 0);

    ZestKit::SetVibration(false);
    w.Restart();
    w.RunSeconds(0.5);
    EXPECT_FALSE(w.screens.pauseScene->switchVibration->IsOn());
    EXPECT_TRUE(w.screens.pauseScene->switchSound->IsOn());
}

TEST(PauseScene, MuteSurvivesARestartAndTheSoundSwitchThenShowsOff) {
    ScreensWorld w;
    w.ShowSettings();
    w.RunSeconds(0.5);
    w.Tap(w.screens.pauseScene->switchSound->transform());
    w.RunSeconds(0.5);
    ASSERT_TRUE(w.screens.soundController->IsMute());

    w.Restart();
    w.RunSeconds(0.5);
    EXPECT_TRUE(w.screens.soundController->IsMute());
    for (auto& [name, source] : w.screens.soundController->audioSourceDic)
        EXPECT_TRUE(source->mute()) << name;
    Zest::Switch* sound = w.screens.pauseScene->switchSound.get();
    EXPECT_FALSE(sound->IsOn());
    EXPECT_FLOAT_EQ(sound->imgCheckmark->anchoredPosition().x, sound->offPosX);
    EXPECT_EQ(sound->imgBackground->color, sound->bgColorOff);

    // Turning it back on plays again and is saved as 0.
    w.ShowSettings();
    w.Tap(sound->transform());
    w.RunSeconds(0.5);
    EXPECT_FALSE(w.screens.soundController->IsMute());
    EXPECT_EQ(SettingsStore::GetInt("SAVE_SOUND_KEY", -1), 0);
}

TEST(PauseScene, HiddenScreenTakesNoPresses) {
    ScreensWorld w;
    w.RunSeconds(0.5);
    w.Tap(w.screens.pauseScene->btnInstagram->transform());
    w.RunSeconds(0.5);
    EXPECT_TRUE(UrlOpener::Get().openedUrls().empty());
    EXPECT_EQ(w.screens.soundController->PlayCount("button"), 0);
}

}  // namespace
}  // namespace screenstest
