#include "app/scene/GridRelayout.h"

#include <algorithm>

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
    if (itemWidth > 0 && rect) Fit(int(children_.size()), size.x);
    layout->SetLayout();
}

void GridRelayout::Fit(int children, float width) {
    engine::GridLayoutGroup& layout = *grid;
    if (!gotPreferred_) {
        preferredCell_ = layout.cellSize;
        preferredSpacing_ = layout.spacing;
        gotPreferred_ = true;
    }
    layout.cellSize = preferredCell_;
    layout.spacing = preferredSpacing_;
    int columns = 0;
    if (layout.constraint == engine::GridLayoutGroup::Constraint::FixedRowCount && layout.constraintCount > 0)
        columns = (children + layout.constraintCount - 1) / layout.constraintCount;
    else if (layout.constraint == engine::GridLayoutGroup::Constraint::FixedColumnCount)
        columns = std::min(children, layout.constraintCount);
    if (columns < 2) return;
    const float pitch = preferredCell_.x + preferredSpacing_.x;
    const float fitting = (width - 2 * sideMargin - itemWidth) / float(columns - 1);
    if (fitting >= pitch || fitting <= 0) return;
    // Cells and gaps shrink alike, so the items keep their places in their cells.
    const float k = fitting / pitch;
    layout.cellSize.x = preferredCell_.x * k;
    layout.spacing.x = preferredSpacing_.x * k;
}

}  // namespace app::scene
