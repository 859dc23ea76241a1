#include "app/scene/Widgets.h"

#include "engine/ui/CanvasScaler.h"

namespace app::scene {

using namespace engine;

Canvas* MakeCanvas(const std::string& name, int sortingOrder, Transform* parent) {
    return CanvasScaler::CreateCanvas(name, sortingOrder, CanvasScaler::ScaleMode::ScaleWithScreenSize,
                                      parent);
}

RectTransform* MakeRect(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pivot,
                        Vector2 position, Vector2 size) {
    return RectTransform::Create(name, parent, anchor, pivot, position, size);
}

RectTransform* MakeFullScreen(const std::string& name, Transform* parent) {
    return RectTransform::CreateStretched(name, parent);
}

Image* AddImage(RectTransform* rt, std::shared_ptr<Texture> sprite, Color color, bool raycastTarget) {
    auto* img = rt->gameObject()->AddComponent<Image>();
    img->sprite = std::move(sprite);
    img->color = color;
    img->raycastTarget = raycastTarget;
    return img;
}

Text* AddText(RectTransform* rt, const std::string& text, int fontSize, TextAnchor alignment, bool bold,
              Color color) {
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->alignment = alignment;
    t->fontStyle = bold ? FontStyle::Bold : FontStyle::Normal;
    t->color = color;
    t->shadow = true;
    t->raycastTarget = false;
    return t;
}

}  // namespace app::scene
