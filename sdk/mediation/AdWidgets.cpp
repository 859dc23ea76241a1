/*
 * Thin helpers that create canvases, rectangles, images and labels for the ad screens and convert
 * an element's place into input coordinates. They keep no state and return plain pointers to
 * objects that belong to the scene.
 */
#include "sdk/mediation/AdWidgets.h"

namespace sdk::mediation::widgets {

using namespace engine;

Canvas* MakeCanvas(const std::string& name, int sortingOrder, CanvasScaler::ScaleMode mode) {
    return CanvasScaler::CreateCanvas(name, sortingOrder, mode);
}

RectTransform* MakeRect(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pivot,
                        Vector2 position, Vector2 size) {
    return RectTransform::Create(name, parent, anchor, pivot, position, size);
}

RectTransform* MakeStretched(const std::string& name, Transform* parent) {
    return RectTransform::CreateStretched(name, parent);
}

Image* AddImage(RectTransform* rt, Color color, bool raycastTarget) {
    auto* image = rt->gameObject()->AddComponent<Image>();
    image->color = color;
    image->raycastTarget = raycastTarget;
    return image;
}

Text* AddText(RectTransform* rt, const std::string& text, int fontSize, Color color, bool bold) {
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = TextAnchor::MiddleCenter;
    t->fontStyle = bold ? FontStyle::Bold : FontStyle::Normal;
    // Labels let presses through to the button they sit on.
    t->raycastTarget = false;
    return t;
}

Vector2 ScreenPointOf(const RectTransform* rt) {
    // Brings the layout up to date first, so an element created or resized in this frame is
    // measured where it will be drawn.
    if (Canvas* canvas = Canvas::RootCanvasOf(rt)) canvas->Refresh();
    Vector2 centre = rt->PixelRect().center();
    // The rectangle counts y from the top, input counts it from the bottom: on a 1920-pixel-high
    // output, a centre at 100 becomes 1820.
    return {centre.x, Canvas::ScreenSize().y - centre.y};
}

}  // namespace sdk::mediation::widgets
