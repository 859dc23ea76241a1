#include "app/scene/GridRelayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace app::scene {

void GridRelayout::LateUpdate() {
    engine::GridLayoutGroup* layout = grid.get();
    // While the grid is switched on it lays itself out.
    if (!layout || layout->enabled()) return;
    std::vector<int> now;
    for (engine::Transform* child : layout->transform()->children())
        if (child->gameObject()->activeSelf()) now.push_back(child->GetInstanceID());
    auto* rect = dynamic_cast<engine::RectTransform*>(layout->transform());
    const engine::Vector2 size = rect ? rect->size() : engine::Vector2{};
    if (now == children_ && size == size_) return;
    children_ = std::move(now);
    size_ = size;
    layout->SetLayout();
}

}  // namespace app::scene
