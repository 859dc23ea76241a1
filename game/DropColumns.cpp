#include "game/DropColumns.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Zest {

using engine::Rect;

namespace {

bool SameRow(const DropColumns::Tube& a, const DropColumns::Tube& b) {
    return std::abs(a.row - b.row) < DropColumns::RowTolerance;
}

}  // namespace

Rect DropColumns::Column(const std::vector<Tube>& tubes, int index) {
    if (index < 0 || index >= int(tubes.size())) return {};
    const Tube& self = tubes[std::size_t(index)];
    const Rect own = self.footprint;
    float left = own.x, right = own.xMax();
    // The nearest neighbours of the row on each side, and the lowest bottom of a row drawn above this one.
    float leftGap = std::numeric_limits<float>::max(), rightGap = leftGap;
    float top = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < tubes.size(); ++i) {
        if (int(i) == index) continue;
        const Rect other = tubes[i].footprint;
        if (!SameRow(tubes[i], self)) {
            if (other.y > own.y) top = std::min(top, other.y);
            continue;
        }
        if (other.center().x < own.center().x)
            leftGap = std::min(leftGap, std::max(0.0f, own.x - other.xMax()));
        else
            rightGap = std::min(rightGap, std::max(0.0f, other.x - own.xMax()));
    }
    // An end tube reaches as far out as it reaches in; a tube alone in its row keeps its footprint.
    const float none = std::numeric_limits<float>::max();
    if (leftGap == none) leftGap = rightGap == none ? 0 : rightGap;
    if (rightGap == none) rightGap = leftGap;
    left -= leftGap / 2;
    right += rightGap / 2;
    return {left, own.y, right - left, top - own.y};
}

int DropColumns::At(const std::vector<Tube>& tubes, engine::Vector2 point) {
    for (int i = 0; i < int(tubes.size()); ++i) {
        const Rect c = Column(tubes, i);
        // The bounds directly: a column's height may be infinite.
        if (point.x >= c.x && point.x < c.xMax() && point.y >= c.y && point.y < c.y + c.height) return i;
    }
    return -1;
}

}  // namespace Zest
