/*
 * Shared behaviour of drawable elements: the tinted colour, the outline, the rectangular hit test
 * and a hash of what affects their look. The drawing and any further hashed state come from Draw
 * and HashContent.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasPainter.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

Color Graphic::drawColor() const {
    return {color.r * stateTint_.r, color.g * stateTint_.g, color.b * stateTint_.b, color.a * stateTint_.a};
}

void Graphic::Render(CanvasPainter& painter) {
    if (auto* outline = GetComponent<Outline>(); outline && outline->enabled()) {
        const Vector2 d = outline->effectDistance;
        // An outline is four shifted copies, one per diagonal: a distance of (2, 1) draws at (2,
        // 1), (2, -1), (-2, 1) and (-2, -1).
        const Vector2 offsets[4] = {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
        for (Vector2 o : offsets) {
            painter.SetEffect(o, outline->effectColor, outline->useGraphicAlpha);
            Draw(painter);
        }
        painter.ClearEffect();
    }
    // Drawn last, so the graphic covers its outline.
    Draw(painter);
}

bool Graphic::HitTest(Vector2 localPoint) const {
    RectTransform* rt = rectTransform();
    if (!rt) return false;
    Rect r = rt->rect();
    return localPoint.x >= r.x && localPoint.x <= r.xMax() && localPoint.y >= r.y && localPoint.y <= r.yMax();
}

bool Graphic::HashState(StateHash& h) const {
    h.Add(color);
    h.Add(stateTint_);
    RectTransform* rt = rectTransform();
    // Whether a part exists is hashed too, so gaining or losing it changes the sequence fed to the
    // hash.
    h.Add(rt != nullptr);
    if (rt) h.Add(rt->rect());
    auto* outline = GetComponent<Outline>();
    const bool outlined = outline && outline->enabled();
    h.Add(outlined);
    if (outlined) {
        h.Add(outline->effectColor);
        h.Add(outline->effectDistance);
        h.Add(outline->useGraphicAlpha);
    }
    return HashContent(h);
}

void Graphic::Awake() {
    RectTransform::Of(gameObject());
}

}  // namespace engine
