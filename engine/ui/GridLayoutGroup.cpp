/*
 * Rebuilds the whole grid from the current children and fields on each LateUpdate. SetLayout
 * counts the active children, settles how many columns and rows there are, aligns the resulting
 * block inside the padding, then walks the children again to place each one. No layout state is
 * kept between calls, so calling SetLayout directly gives the same result at once. Positions,
 * sizes and anchors are written only where they differ, so a settled grid causes no further
 * changes.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void GridLayoutGroup::Awake() {
    RectTransform::Of(gameObject());
}

void GridLayoutGroup::LateUpdate() {
    SetLayout();
}

void GridLayoutGroup::SetLayout() {
    auto* self = dynamic_cast<RectTransform*>(transform());
    if (!self) return;
    int count = 0;
    for (Transform* c : self->children())
        if (c->gameObject()->activeSelf()) ++count;
    // From here count is at least 1, which the clamps below need: std::clamp with an upper bound
    // under 1 would be undefined.
    if (count == 0) return;

    const Rect area = self->rect();
    const float stepX = cellSize.x + spacing.x, stepY = cellSize.y + spacing.y;
    int columns = 1, rows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        columns = std::max(1, constraintCount);
        // Division rounded up: 7 children in 3 columns give 6 / 3 + 1 = 3 rows.
        rows = (count - 1) / columns + 1;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = std::max(1, constraintCount);
        columns = (count - 1) / rows + 1;
    } else {
        // How many cells fit along one direction. Callers add one spacing to the space because n
        // cells have only n - 1 gaps: 320 units with cells of 100 and spacing 10 give 330 / 110 =
        // 3. The small addition keeps rounding error from losing a cell that fits exactly. A step
        // of zero or less has no limit, and the clamps below cut it to the child count.
        auto fit = [](float space, float step) {
            if (step <= 0) return INT_MAX;
            return std::max(1, int(std::floor((space + 0.001f) / step)));
        };
        columns = fit(area.width - padding.left - padding.right + spacing.x, stepX);
        rows = fit(area.height - padding.top - padding.bottom + spacing.y, stepY);
    }

    const bool horizontalFirst = startAxis == Axis::Horizontal;
    const int perLine = horizontalFirst ? columns : rows;
    int usedColumns, usedRows;
    if (horizontalFirst) {
        usedColumns = std::clamp(columns, 1, count);
        usedRows = std::clamp(rows, 1, (count - 1) / perLine + 1);
    } else {
        usedRows = std::clamp(rows, 1, count);
        usedColumns = std::clamp(columns, 1, (count - 1) / perLine + 1);
    }

    // The block of cells, placed by the alignment inside the padded rectangle.
    const float blockW = float(usedColumns) * cellSize.x + float(usedColumns - 1) * spacing.x;
    const float blockH = float(usedRows) * cellSize.y + float(usedRows - 1) * spacing.y;
    // Reads the anchor as an index into a three by three table: value 5 is column 2, row 1, so
    // alignX is 1 and alignY is 0.5.
    const float alignX = float(int(childAlignment) % 3) * 0.5f,
                alignY = float(int(childAlignment) / 3) * 0.5f;
    const float startX = padding.left + (area.width - blockW - padding.left - padding.right) * alignX;
    const float startY = padding.top + (area.height - blockH - padding.top - padding.bottom) * alignY;
    const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;

    int i = 0;
    for (Transform* c : self->children()) {
        if (!c->gameObject()->activeSelf()) continue;
        int col = horizontalFirst ? i % perLine : i / perLine;
        int row = horizontalFirst ? i / perLine : i % perLine;
        ++i;
        // Mirrored within the used cells, not the whole rectangle: with 3 used columns, column 0
        // becomes 2.
        if (fromRight) col = usedColumns - 1 - col;
        if (fromBottom) row = usedRows - 1 - row;
        // Offsets of the cell's top-left corner from the rectangle's top-left, y growing down.
        const float left = startX + stepX * float(col), down = startY + stepY * float(row);
        if (auto* rt = dynamic_cast<RectTransform*>(c)) {
            const Vector2 topLeft{0, 1};
            if (rt->anchorMin() != topLeft || rt->anchorMax() != topLeft) rt->SetAnchors(topLeft, topLeft);
            if (rt->sizeDelta() != cellSize) rt->SetSizeDelta(cellSize);
            Vector2 p = rt->pivot();
            // With both anchors at the top left, the position is that of the pivot, y growing up.
            // A 100 by 100 cell at left 0, down 0 with a centred pivot lands at (50, -50).
            Vector2 at{left + cellSize.x * p.x, -down - cellSize.y * (1 - p.y)};
            if (rt->anchoredPosition() != at) rt->SetAnchoredPosition(at);
        } else {
            Vector3 now = c->localPosition();
            Vector3 at{area.x + left + cellSize.x / 2, area.yMax() - down - cellSize.y / 2, now.z};
            if (now != at) c->SetLocalPosition(at);
        }
    }
}

}  // namespace engine
