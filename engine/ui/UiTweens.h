#pragma once
// Tween shortcuts for the interface's animated properties, beside the classes they animate. Each returns
// a Tween handle to chain options on, like the transform shortcuts:
//
//     Tweens::DOFade(group, 0, 0.3f).OnComplete([go] { go->SetActive(false); });
//     Tweens::DOAnchorPos(panel, {0, -200}, 0.5f).SetEase(Ease::OutBack);
//
// The target is the component itself: when it is destroyed the tween dies without calling back. A missing
// target (nullptr) gives a handle to no tween.
#include "engine/core/Math.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace engine::Tweens {

// Opacity of a canvas group's whole subtree.
inline Tween DOFade(CanvasGroup* group, float endValue, float duration) {
    if (!group) return {};
    return To(
        group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, endValue, duration);
}

// Opacity of one image or text (its colour's alpha).
inline Tween DOFade(Graphic* graphic, float endValue, float duration) {
    if (!graphic) return {};
    return To(
        graphic, [graphic] { return graphic->color.a; }, [graphic](float a) { graphic->color.a = a; },
        endValue, duration);
}

inline Tween DOColor(Graphic* graphic, Color endValue, float duration) {
    if (!graphic) return {};
    return To(
        graphic, [graphic] { return graphic->color; }, [graphic](Color c) { graphic->color = c; }, endValue,
        duration);
}

inline Tween DOFillAmount(Image* image, float endValue, float duration) {
    if (!image) return {};
    return To(
        image, [image] { return image->fillAmount; }, [image](float f) { image->fillAmount = f; }, endValue,
        duration);
}

inline Tween DOValue(Slider* slider, float endValue, float duration) {
    if (!slider) return {};
    return To(
        slider, [slider] { return slider->value(); }, [slider](float v) { slider->SetValue(v); }, endValue,
        duration);
}

inline Tween DOAnchorPos(RectTransform* rect, Vector2 endValue, float duration) {
    if (!rect) return {};
    return To(
        rect,
        [rect] {
            const Vector2 p = rect->anchoredPosition();
            return Vector3{p.x, p.y, 0};
        },
        [rect](Vector3 p) { rect->SetAnchoredPosition({p.x, p.y}); }, Vector3{endValue.x, endValue.y, 0},
        duration);
}

inline Tween DOAnchorPosX(RectTransform* rect, float endValue, float duration) {
    if (!rect) return {};
    return To(
        rect, [rect] { return rect->anchoredPosition().x; },
        [rect](float x) { rect->SetAnchoredPosition({x, rect->anchoredPosition().y}); }, endValue, duration);
}

inline Tween DOAnchorPosY(RectTransform* rect, float endValue, float duration) {
    if (!rect) return {};
    return To(
        rect, [rect] { return rect->anchoredPosition().y; },
        [rect](float y) { rect->SetAnchoredPosition({rect->anchoredPosition().x, y}); }, endValue, duration);
}

inline Tween DOSizeDelta(RectTransform* rect, Vector2 endValue, float duration) {
    if (!rect) return {};
    return To(
        rect,
        [rect] {
            const Vector2 s = rect->sizeDelta();
            return Vector3{s.x, s.y, 0};
        },
        [rect](Vector3 s) { rect->SetSizeDelta({s.x, s.y}); }, Vector3{endValue.x, endValue.y, 0}, duration);
}

}  // namespace engine::Tweens
