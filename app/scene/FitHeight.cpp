#include "app/scene/FitHeight.h"

#include <algorithm>

namespace app::scene {

void FitHeight::Fit() {
    engine::RectTransform* t = target.get();
    const auto* parent = t ? static_cast<const engine::RectTransform*>(t->parent()) : nullptr;
    if (!t || !parent) return;
    const float room = parent->size().y - clearTop - clearBottom;
    const float tall = t->size().y;
    if (room <= 0 || tall <= 0) return;
    const float scale = std::min(1.0f, room / tall);
    if (t->localScale().x != scale) t->SetLocalScale({scale, scale, 1});
    engine::Vector2 p = t->anchoredPosition();
    const float middle = (clearBottom - clearTop) / 2;
    if (p.y != middle) {
        p.y = middle;
        t->SetAnchoredPosition(p);
    }
}

}  // namespace app::scene
