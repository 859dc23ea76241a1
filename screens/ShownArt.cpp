#include "screens/ShownArt.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Zest {

void ShownArt::SetPainter(Painter painter) {
    paint = std::move(painter);
    painted_ = {};
    if (!paint) return;
    if (gameObject()->activeInHierarchy())
        Paint();
    else
        Release();
}

ShownArt* ShownArt::Of(engine::Image* image) {
    if (!image) return nullptr;
    if (auto* art = image->GetComponent<ShownArt>()) return art;
    return image->gameObject()->AddComponent<ShownArt>();
}

ShownArt::Pixels ShownArt::PixelSize(const engine::RectTransform* rt) {
    return PixelSize(rt, rt ? engine::Canvas::RootCanvasOf(rt) : nullptr);
}

ShownArt::Pixels ShownArt::PixelSize(const engine::RectTransform* rt, const engine::Canvas* canvas) {
    if (!rt) return {1, 1};
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    const engine::Rect r = rt->rect();
    const auto px = [scale](float units) { return std::max(1, int(std::lround(units * scale))); };
    return {px(r.width), px(r.height)};
}

ShownArt::Pixels ShownArt::CurrentSize() {
    if (!rect_ || !canvas_) {
        rect_ = dynamic_cast<const engine::RectTransform*>(transform());
        canvas_ = rect_ ? engine::Canvas::RootCanvasOf(rect_) : nullptr;
    }
    return PixelSize(rect_, canvas_.get());
}

void ShownArt::LateUpdate() {
    if (!paint) return;
    const Pixels size = CurrentSize();
    if (size == painted_) return;
    // A size that changes frame after frame (a tween) is painted once it holds; until then the image
    // stretches what it has.
    if (size == settling_) Paint();
    settling_ = size;
}

void ShownArt::Paint() {
    if (!paint) return;
    auto* image = GetComponent<engine::Image>();
    if (!image) return;
    // Shown again: perhaps under another canvas.
    canvas_ = nullptr;
    const Pixels size = CurrentSize();
    image->sprite = paint(size.width, size.height);
    if (!image->sprite) {
        image->color = fallback;
        fellBack_ = true;
    } else if (fellBack_) {
        image->color = tint;
        fellBack_ = false;
    }
    painted_ = size;
}

void ShownArt::Release() {
    if (!paint) return;
    // The painter's cache decides how long the drawing stays; hidden, the image holds none of it.
    if (auto* image = GetComponent<engine::Image>()) image->sprite = nullptr;
    painted_ = {};
}

}  // namespace Zest
