/*
 * Runs the interface tween shortcuts on real components and checks the values they leave behind.
 * Tweens are started together, Frames() moves time on, and the components' fields are read midway
 * and after the end. The second test covers a null target and one destroyed while its tween runs.
 */
#include "engine/ui/UiTweens.h"

#include <gtest/gtest.h>

#include "../tween/TweenWorld.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace engine::testing {
namespace {

class UiTweensTest : public TweenWorld {};

TEST_F(UiTweensTest, EachShortcutEndsExactlyOnItsValue) {
    GameObject* go = GameObject::Create("panel");
    // Done before the label is created, because this call replaces the object's transform and the
    // label needs the new one as its parent.
    RectTransform* rect = RectTransform::Of(go);
    auto* group = go->AddComponent<CanvasGroup>();
    auto* image = go->AddComponent<Image>();
    auto* text = GameObject::Create("label", rect)->AddComponent<Text>();
    image->fillAmount = 0;

    Tweens::DOFade(group, 0.25f, 0.5f);
    Tweens::DOFade(text, 0, 0.5f);
    Tweens::DOFillAmount(image, 0.75f, 0.5f);
    Tweens::DOColor(image, Color{1, 0, 0, 1}, 0.5f);
    Tweens::DOAnchorPos(rect, {30, -40}, 0.5f);
    // Fifteen frames leave the half-second fade strictly between its ends; twenty more carry it
    // past its finish.
    Frames(15);
    EXPECT_GT(group->alpha, 0.25f);
    EXPECT_LT(group->alpha, 1.0f);
    Frames(20);
    EXPECT_FLOAT_EQ(group->alpha, 0.25f);
    EXPECT_FLOAT_EQ(text->color.a, 0);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.75f);
    EXPECT_FLOAT_EQ(image->color.g, 0);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 30);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, -40);

    // Moves y alone, so x must still be 30 from the earlier tween, even with a size tween running
    // on the same rect.
    Tweens::DOAnchorPosY(rect, 10, 0.2f);
    Tweens::DOSizeDelta(rect, {5, 6}, 0.2f);
    Frames(20);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 30);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 10);
    EXPECT_FLOAT_EQ(rect->sizeDelta().x, 5);
}

TEST_F(UiTweensTest, MissingTargetGivesNoTweenAndADestroyedOneStopsIt) {
    // The cast picks the CanvasGroup overload, as a bare nullptr would fit several.
    EXPECT_FALSE(Tweens::DOFade(static_cast<CanvasGroup*>(nullptr), 0, 1).IsActive());
    GameObject* go = GameObject::Create("panel");
    auto* group = go->AddComponent<CanvasGroup>();
    bool completed = false;
    Tweens::DOFade(group, 0, 0.5f).OnComplete([&] { completed = true; });
    Frames(5);
    Destroy(go);
    // Well beyond the tween's half second, so a completion callback would have fired by now had
    // the tween lived on.
    Frames(60);
    EXPECT_FALSE(completed);
}

}  // namespace
}  // namespace engine::testing
