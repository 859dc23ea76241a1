#include <gtest/gtest.h>

#include <vector>

#include "kit/Switch.h"
#include "tests/app/screens/ScreensWorld.h"

namespace screenstest {
namespace {

TEST(Switch, TwoPressesWithinTheSlideFlipItOnce) {
    ScreensWorld w;
    w.ShowSettings();
    Zest::Switch* sw = w.screens.pauseScene->switchVibration.get();
    ASSERT_TRUE(sw->IsOn());
    std::vector<bool> changes;
    sw->OnChangedValue.Subscribe([&](bool value) { changes.push_back(value); });

    // Each tap is two frames: the second lands well inside the 0.4 s slide.
    w.Tap(sw->transform());
    w.Tap(sw->transform());
    EXPECT_EQ(changes, std::vector<bool>{false});
    EXPECT_FALSE(sw->IsOn());
    EXPECT_EQ(w.screens.soundController->PlayCount("button"), 1);

    // Once the knob has arrived the switch takes presses again.
    w.RunSeconds(0.4);
    EXPECT_FALSE(sw->IsAnimating());
    EXPECT_FLOAT_EQ(sw->imgCheckmark->anchoredPosition().x, sw->offPosX);
    EXPECT_EQ(sw->imgBackground->color, sw->bgColorOff);
    w.Tap(sw->transform());
    w.RunSeconds(0.5);
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
    EXPECT_FLOAT_EQ(sw->imgCheckmark->anchoredPosition().x, sw->onPosX);
    EXPECT_EQ(sw->imgBackground->color, sw->bgColorOn);
}

TEST(Switch, ValueSetFromCodeSlidesWithoutRaisingTheEvent) {
    ScreensWorld w;
    w.RunSeconds(0.5);
    Zest::Switch* sw = w.screens.pauseScene->switchSound.get();
    int raised = 0;
    sw->OnChangedValue.Subscribe([&](bool) { ++raised; });

    sw->SetIsOn(false);
    EXPECT_TRUE(sw->IsAnimating());
    w.RunSeconds(0.2);
    // Midway the knob is between its two places.
    const float x = sw->imgCheckmark->anchoredPosition().x;
    EXPECT_LT(x, sw->onPosX);
    EXPECT_GT(x, sw->offPosX);
    w.RunSeconds(0.25);
    EXPECT_FALSE(sw->IsAnimating());
    EXPECT_FLOAT_EQ(sw->imgCheckmark->anchoredPosition().x, sw->offPosX);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(w.screens.soundController->PlayCount("button"), 0);
}

}  // namespace
}  // namespace screenstest
