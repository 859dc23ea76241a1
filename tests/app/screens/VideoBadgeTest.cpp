// The rewarded-video buttons of the display carry the video mark: a white play mark on a green dot in
// their upper right corner, drawn over the button and taking no presses from it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/art/Palette.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "screens/GameScene.h"
#include "support/LayoutCheck.h"
#include "support/PixelMatch.h"
#include "tests/app/screens/GameScreensWorld.h"

namespace screenstest {
namespace {

using app::art::Palette;
using engine::Rect;

TEST(VideoBadge, OnEveryRewardedVideoButtonOfTheDisplay) {
    GameWorld w(2);
    Zest::GameScene* s = w.screens.gameScene;
    w.game->StartGame();
    w.world.RunSeconds(0.5);
    struct Case {
        const char* name;
        engine::Button* button;
    };
    for (const Case& c : {Case{"skip", s->btnSkip.get()}, Case{"hint", s->btnHint.get()}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(w.Shown(static_cast<engine::Component*>(c.button)));
        engine::Transform* badge = testsupport::Child(c.button->transform(), "VideoBadge");
        ASSERT_NE(badge, nullptr);
        const Rect b = static_cast<engine::RectTransform*>(badge)->PixelRect();
        const Rect button = testsupport::PixelRectOf(c.button);
        // In the button's upper right quarter, and not a target of its own.
        EXPECT_GT(b.x + b.width / 2, button.x + button.width / 2);
        EXPECT_LT(b.y + b.height / 2, button.y + button.height / 2);
        EXPECT_FALSE(badge->gameObject()->GetComponent<engine::Image>()->raycastTarget);
        // Left of the play mark the dot is green; in the middle the mark is white.
        const int y = int(b.y + b.height / 2);
        EXPECT_TRUE(testsupport::ColorNear(w.world.Pixel(int(b.x + b.width * 0.25f), y), Palette::VideoButton,
                                           0.08f));
        EXPECT_TRUE(testsupport::ColorNear(w.world.Pixel(int(b.x + b.width * 0.52f), y),
                                           Palette::VideoButtonMark, 0.08f));
    }
    // A press on the mark is a press on the button.
    const int sounds = w.settings.soundController->PlayCount("button");
    w.world.Tap(testsupport::Child(s->btnSkip->transform(), "VideoBadge"));
    EXPECT_EQ(w.settings.soundController->PlayCount("button"), sounds + 1);
}

}  // namespace
}  // namespace screenstest
