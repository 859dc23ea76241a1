#include "app/scene/PlayRowSpacing.h"

#include "engine/core/GameObject.h"

namespace app::scene {

void PlayRowSpacing::LateUpdate() {
    if (buttons.size() < 2 || !buttons.front() || !buttons.back()) return;
    if (!buttons.front()->gameObject()->activeSelf() || !buttons.back()->gameObject()->activeSelf()) return;
    std::vector<engine::RectTransform*> shown;
    for (const auto& b : buttons)
        if (b && b->gameObject()->activeSelf()) shown.push_back(b.get());
    const float step = 2 * halfWidth / float(shown.size() - 1);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        engine::Vector2 p = shown[i]->anchoredPosition();
        const float x = -halfWidth + step * float(i);
        if (p.x == x) continue;
        p.x = x;
        shown[i]->SetAnchoredPosition(p);
    }
}

}  // namespace app::scene
