#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "popups/PopupContainer.h"
#include "support/HeadlessWorld.h"
#include "tests/popups/PopupFrame.h"

namespace {

using engine::CanvasGroup;

using testsupport::MakePopupFrame;

testsupport::HeadlessOptions Quiet() {
    testsupport::HeadlessOptions o;
    o.render = false;
    o.tag = "popup-container";
    return o;
}

TEST(PopupContainerTurnaround, AShowDuringTheHideFadeEndsShownAndEachCallbackRunsOnce) {
    testsupport::HeadlessWorld w(Quiet());
    Zest::PopupContainer* frame = MakePopupFrame();
    CanvasGroup* group = frame->cvGroup.get();
    std::vector<std::string> calls;
    frame->Show();
    w.RunSeconds(0.5);
    frame->Hide([&] { calls.push_back("hidden"); });
    w.RunSeconds(0.15);
    const float midway = group->alpha;
    ASSERT_GT(midway, 0);
    ASSERT_LT(midway, 1);
    frame->Show([&] { calls.push_back("shown"); });
    // It turns round from where the fade was, without a blink.
    EXPECT_GE(group->alpha, midway - 0.01f);
    w.RunSeconds(1);
    EXPECT_TRUE(group->gameObject()->activeInHierarchy());
    EXPECT_EQ(group->alpha, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"hidden", "shown"}));
}

TEST(PopupContainerTurnaround, AHideDuringTheShowFadeEndsHidden) {
    testsupport::HeadlessWorld w(Quiet());
    Zest::PopupContainer* frame = MakePopupFrame();
    CanvasGroup* group = frame->cvGroup.get();
    int shown = 0, hidden = 0;
    frame->Show([&] { ++shown; });
    w.RunSeconds(0.1);
    frame->Hide([&] { ++hidden; });
    w.RunSeconds(1);
    EXPECT_FALSE(group->gameObject()->activeSelf());
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 1);
}

}  // namespace
