#include "app/scene/GridRelayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/BoxController.h"

namespace app::scene {

using engine::Vector2;
using engine::Vector3;

namespace {

Vector2 ScreenOf(const engine::Camera& camera, Vector3 world) {
    const Vector3 s = camera.WorldToScreenPoint(world);
    return {s.x, s.y};
}

}  // namespace

engine::Rect GridRelayout::FreeBand() const {
    const engine::Camera* cam = camera.get();
    if (!cam) return {};
    const float width = float(cam->pixelWidth()), height = float(cam->pixelHeight());
    const float unit = referenceWidth > 0 ? width / referenceWidth : 1;
    const float left = width * sideMargin;
    const float banner = bannerHeight * unit;
    float bottom = std::max(clearBottom * unit, banner), top = height - clearTop * unit;
    // A screen too short for the strips (a landscape window) gets the board over its whole height above
    // the banner rather than none at all.
    if (top <= bottom) {
        bottom = std::min(banner, height / 2);
        top = height;
    }
    return {left, bottom, width - 2 * left, top - bottom};
}

void GridRelayout::LateUpdate() {
    engine::GridLayoutGroup* layout = grid.get();
    // While the grid is switched on it lays itself out.
    if (!layout || layout->enabled()) return;
    std::vector<int> now;
    std::vector<Item> items;
    // A box of the board before is still a child until the end of the frame.
    for (engine::Transform* child : layout->transform()->children())
        if (child->gameObject()->activeSelf() && !child->gameObject()->destroyPending()) {
            now.push_back(child->GetInstanceID());
            items.push_back({child, child->GetComponent<Zest::BoxController>()});
        }
    auto* rect = dynamic_cast<engine::RectTransform*>(layout->transform());
    const Vector2 size = rect ? rect->size() : Vector2{};
    const engine::Camera* cam = camera.get();
    const Vector2 pixels = cam ? Vector2{float(cam->pixelWidth()), float(cam->pixelHeight())} : Vector2{};
    if (now == children_ && size == size_ && pixels == pixels_) return;
    children_ = std::move(now);
    size_ = size;
    pixels_ = pixels;
    if (!items.empty()) Relayout(items);
}

void GridRelayout::Extent(const Zest::BoxController& box, float& low, float& high) {
    const engine::Transform* t = box.transform();
    // The pipe is one unit tall before it is stretched to the capacity.
    const engine::Transform* pipe = box.Pipe();
    const float top = pipe ? t->InverseTransformPoint(pipe->TransformPoint({0, 1, 0})).y : 0;
    low = -box.footprintBelow;
    high = top + box.footprintAbove;
}

void GridRelayout::Relayout(const std::vector<Item>& items) {
    engine::GridLayoutGroup& layout = *grid;
    if (!gotPreferred_) {
        preferredCell_ = layout.cellSize;
        preferredSpacing_ = layout.spacing;
        gotPreferred_ = true;
    }
    layout.cellSize = preferredCell_;
    layout.spacing = preferredSpacing_;
    const int count = int(items.size());
    int columns = count;
    if (layout.constraint == engine::GridLayoutGroup::Constraint::FixedRowCount && layout.constraintCount > 0)
        columns = (count + layout.constraintCount - 1) / layout.constraintCount;
    else if (layout.constraint == engine::GridLayoutGroup::Constraint::FixedColumnCount)
        columns = std::min(count, layout.constraintCount);
    columns = std::max(columns, 1);
    const int rows = (count + columns - 1) / columns;

    // A bounce in progress would put its box back where the old layout had it.
    for (const Item& item : items) {
        engine::Tweens::Kill(item.t);
        item.t->SetLocalScale({1, 1, 1});
    }
    float low = 0, high = 0;
    bool first = true;
    for (const Item& item : items) {
        if (!item.box) continue;
        float l = 0, h = 0;
        Extent(*item.box, l, h);
        low = first ? l : std::min(low, l);
        high = first ? h : std::max(high, h);
        first = false;
    }

    scale_ = 1;
    const engine::Camera* cam = camera.get();
    if (layout.startAxis != engine::GridLayoutGroup::Axis::Horizontal) {
        layout.SetLayout();
        return;
    }
    if (!cam || itemWidth <= 0) {
        Arrange(items, columns);
        return;
    }
    // Screen pixels per unit: along the grid (across a row, and from row to row) and along an upright box.
    const engine::Transform* g = layout.transform();
    const Vector2 origin = ScreenOf(*cam, g->TransformPoint({0, 0, 0}));
    const float acrossGrid = std::abs(ScreenOf(*cam, g->TransformPoint({1, 0, 0})).x - origin.x);
    const float alongGrid = std::abs(ScreenOf(*cam, g->TransformPoint({0, 1, 0})).y - origin.y);
    const engine::Transform* b = items.front().t;
    const Vector2 base = ScreenOf(*cam, b->TransformPoint({0, 0, 0}));
    const float acrossBox = std::abs(ScreenOf(*cam, b->TransformPoint({1, 0, 0})).x - base.x);
    const float upBox = std::abs(ScreenOf(*cam, b->TransformPoint({0, 1, 0})).y - base.y);
    if (acrossGrid < 1e-4f || alongGrid < 1e-4f || acrossBox < 1e-4f || upBox < 1e-4f) {
        Arrange(items, columns);
        return;
    }

    // The board at scale 1, in pixels.
    const float itemW = itemWidth * acrossBox, itemH = (high - low) * upBox;
    const float rowStep = itemH + rowGap * upBox;
    const float columnStep = (preferredCell_.x + preferredSpacing_.x) * acrossGrid;
    const float boardW = float(columns - 1) * columnStep + itemW;
    const float boardH = float(rows - 1) * rowStep + itemH;
    const engine::Rect band = FreeBand();
    float k = maxScale;
    if (boardW > 0) k = std::min(k, band.width / boardW);
    if (boardH > 0) k = std::min(k, band.height / boardH);
    k = std::max(k, minScale);
    scale_ = k;

    // Cells and gaps scale with the boxes, so each box keeps its place in its cell.
    layout.cellSize = {preferredCell_.x * k, rowStep / alongGrid * k};
    layout.spacing = {preferredSpacing_.x * k, 0};
    for (const Item& item : items) item.t->SetLocalScale({k, k, k});
    Arrange(items, columns);
    Centre(items, low, high);
}

void GridRelayout::Arrange(const std::vector<Item>& items, int columns) {
    const engine::GridLayoutGroup& layout = *grid;
    auto* rect = dynamic_cast<engine::RectTransform*>(layout.transform());
    const Vector2 middle = rect ? rect->rect().center() : Vector2{};
    const bool fromRight = layout.startCorner == engine::GridLayoutGroup::Corner::UpperRight ||
                           layout.startCorner == engine::GridLayoutGroup::Corner::LowerRight;
    const bool fromBottom = layout.startCorner == engine::GridLayoutGroup::Corner::LowerLeft ||
                            layout.startCorner == engine::GridLayoutGroup::Corner::LowerRight;
    const Vector2 pitch = layout.cellSize + layout.spacing;
    const int count = int(items.size());
    const int rows = (count + columns - 1) / columns;
    for (int i = 0; i < count; ++i) {
        const int row = i / columns, column = i % columns;
        // Each row centred on its own, so a shorter last row sits in the middle under the others.
        const int inRow = std::min(columns, count - row * columns);
        float x = (float(column) - float(inRow - 1) / 2) * pitch.x;
        float y = (float(rows - 1) / 2 - float(row)) * pitch.y;
        if (fromRight) x = -x;
        if (fromBottom) y = -y;
        engine::Transform* t = items[std::size_t(i)].t;
        t->SetLocalPosition({middle.x + x, middle.y + y, t->localPosition().z});
    }
}

void GridRelayout::Centre(const std::vector<Item>& items, float low, float high) {
    const engine::Camera& cam = *camera;
    // The board's height on screen, then the shift that puts its middle in the middle of the free band.
    float minY = 0, maxY = 0;
    bool first = true;
    for (const Item& item : items)
        for (float x : {-itemWidth / 2, itemWidth / 2})
            for (float y : {low, high}) {
                const Vector2 s = ScreenOf(cam, item.t->TransformPoint({x, y, 0}));
                minY = first ? s.y : std::min(minY, s.y);
                maxY = first ? s.y : std::max(maxY, s.y);
                first = false;
            }
    const engine::Rect band = FreeBand();
    const float dy = band.center().y - (minY + maxY) / 2;
    const engine::Transform* g = grid->transform();
    const Vector2 origin = ScreenOf(cam, g->TransformPoint({0, 0, 0}));
    const float alongGrid = ScreenOf(cam, g->TransformPoint({0, 1, 0})).y - origin.y;
    if (std::abs(alongGrid) < 1e-4f) return;
    // Across, each row is already centred on the grid's middle, which the camera faces when it is home;
    // the camera may be out on its level-change move while a board is built, so its view must not shift
    // the board sideways. Only the height is fitted to the band.
    const Vector3 move{0, dy / alongGrid, 0};
    for (const Item& item : items) item.t->SetLocalPosition(item.t->localPosition() + move);
}

}  // namespace app::scene
