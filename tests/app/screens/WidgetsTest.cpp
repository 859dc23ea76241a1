#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scene/Widgets.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "popups/PopupContainer.h"
#include "screens/IQSlider.h"
#include "tests/app/screens/ScreensWorld.h"
#include "tests/popups/PopupFrame.h"
#include "zest/ZestGameConfig.h"

namespace screenstest {
namespace {

using engine::CanvasGroup;

using testsupport::MakePopupFrame;

TEST(PopupContainer, HideOnAHiddenFrameStillCallsBackAfterTheFade) {
    ScreensWorld w;
    Zest::PopupContainer* frame = MakePopupFrame();
    int called = 0;
    frame->Hide([&] { ++called; });
    w.RunSeconds(0.2);
    EXPECT_EQ(called, 0);
    w.RunSeconds(0.2);
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(frame->cvGroup->gameObject()->activeSelf());
    w.RunSeconds(1);
    EXPECT_EQ(called, 1);
}

TEST(PopupContainer, ShowStartsFromTransparentAndHideSwitchesTheContentOff) {
    ScreensWorld w;
    Zest::PopupContainer* frame = MakePopupFrame();
    CanvasGroup* group = frame->cvGroup.get();
    group->alpha = 0.7f;
    std::vector<std::string> calls;
    frame->Show([&] { calls.push_back("shown"); });
    EXPECT_TRUE(group->gameObject()->activeInHierarchy());
    EXPECT_EQ(group->alpha, 0);
    w.RunSeconds(0.15);
    EXPECT_GT(group->alpha, 0.3f);
    EXPECT_LT(group->alpha, 0.7f);
    EXPECT_TRUE(calls.empty());
    w.RunSeconds(0.2);
    EXPECT_EQ(calls, std::vector<std::string>{"shown"});
    EXPECT_EQ(group->alpha, 1);

    frame->Hide([&] {
        // The content is off by the time the caller hears of it.
        calls.push_back(group->gameObject()->activeSelf() ? "hidden while on" : "hidden");
    });
    w.RunSeconds(0.35);
    EXPECT_EQ(calls, (std::vector<std::string>{"shown", "hidden"}));
    EXPECT_EQ(group->alpha, 0);

    // Without a callback, and with a fade time the scene chose.
    frame->ANIM_TIME = 1;
    frame->Show();
    w.RunSeconds(0.5);
    EXPECT_LT(group->alpha, 1);
    w.RunSeconds(0.6);
    EXPECT_EQ(group->alpha, 1);
}

TEST(NoAdsPanel, ShowFadesTheNoticeIn) {
    ScreensWorld w;
    auto* group = w.screens.noAdsPanel->container->cvGroup.get();
    EXPECT_FALSE(group->gameObject()->activeInHierarchy());
    Zest::NoAdsPanel::SharedInstance()->Show();
    w.RunSeconds(0.4);
    EXPECT_TRUE(group->gameObject()->activeInHierarchy());
    EXPECT_EQ(group->alpha, 1);
    EXPECT_EQ(Zest::NoAdsPanel::SharedInstance(), w.screens.noAdsPanel);
}

TEST(IconNoticeMoney, VisibleFromTheShopItemPriceOn) {
    static_assert(Zest::ZestGameConfig::ShopUnlockItemPrice == 300);
    ScreensWorld w;
    struct Case {
        int gems;
        float alpha;
    };
    for (const Case c : {Case{299, 0}, Case{300, 1}, Case{0, 0}, Case{5000, 1}, Case{299, 0}}) {
        w.game->SetGem(c.gems);
        EXPECT_EQ(w.badge->cv->alpha, c.alpha) << c.gems;
    }
}

TEST(IconNoticeMoney, FollowsTheCoinsWhileOffAndReadsThemWhenOn) {
    ScreensWorld w;
    w.game->SetGem(300);
    w.badge->gameObject()->SetActive(false);
    w.game->SetGem(299);
    EXPECT_EQ(w.badge->cv->alpha, 0);
    // Stored without the event: only switching the badge on reads it.
    engine::SettingsStore::SetInt(Zest::GameController::GemKey, 300);
    EXPECT_EQ(w.badge->cv->alpha, 0);
    w.badge->gameObject()->SetActive(true);
    EXPECT_EQ(w.badge->cv->alpha, 1);
}

TEST(IconNoticeMoney, ShowsForSavedCoinsAtStartAndTakesNoPresses) {
    ScreensWorld w;
    engine::SettingsStore::SetInt(Zest::GameController::GemKey, 300);
    w.Restart();
    EXPECT_EQ(w.badge->cv->alpha, 1);
    EXPECT_FALSE(w.badge->cv->blocksRaycasts);
}

struct SliderRig {
    engine::Slider* slider;
    engine::Text* text;
    Zest::IQSlider* iq;
};

SliderRig MakeSlider() {
    SliderRig rig{};
    engine::Canvas* canvas = app::scene::MakeCanvas("IQ", 0);
    auto* sliderRect =
        app::scene::MakeRect("Slider", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {600, 60});
    rig.slider = sliderRect->gameObject()->AddComponent<engine::Slider>();
    rig.slider->maxValue = 200;
    auto* textRect =
        app::scene::MakeRect("Text", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100}, {600, 80});
    rig.text = textRect->gameObject()->AddComponent<engine::Text>();
    rig.iq = canvas->gameObject()->AddComponent<Zest::IQSlider>();
    rig.iq->iqSlider = rig.slider;
    rig.iq->txtIQ = rig.text;
    return rig;
}

TEST(IQSlider, CaptionShowsTheValueCutToAWholeNumber) {
    ScreensWorld w;
    SliderRig rig = MakeSlider();
    struct Case {
        float value;
        const char* text;
    };
    for (const Case c :
         {Case{99.9f, "IQ = 99"}, Case{0, "IQ = 0"}, Case{120, "IQ = 120"}, Case{0.99f, "IQ = 0"}}) {
        rig.slider->SetValue(c.value);
        w.RunFrames(1);
        EXPECT_EQ(rig.text->text, c.text) << c.value;
    }
}

TEST(IQSlider, ReleasingSpaceStartsTheVideo) {
    ScreensWorld w;
    SliderRig rig = MakeSlider();
    int videos = 0;
    rig.iq->video = [&] { ++videos; };
    w.input->KeyDown(SDLK_SPACE);
    w.RunFrames(3);
    EXPECT_EQ(videos, 0);
    w.input->KeyUp(SDLK_SPACE);
    EXPECT_EQ(videos, 1);
    w.RunFrames(3);
    EXPECT_EQ(videos, 1);
    // Other keys do nothing.
    w.input->PressKey(SDLK_RETURN);
    EXPECT_EQ(videos, 1);
}

}  // namespace
}  // namespace screenstest
