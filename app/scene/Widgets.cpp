#include "app/scene/Widgets.h"

#include <cairo.h>

#include "app/art/Palette.h"
#include "app/scene/LazySprite.h"
#include "app/scene/ScreenDimming.h"
#include "app/scene/ShownImages.h"
#include "engine/core/Engine.h"
#include "engine/render/CairoArt.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "popups/PopupAnimation.h"
#include "popups/PopupContainer.h"

namespace app::scene {

using namespace engine;
using art::ButtonStyle;
using art::IconKind;
using art::Palette;
using art::UiArt;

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

// A null sprite is allowed and leaves a plain box of `color`; the popup backdrop and the fallbacks
// rely on this.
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
    // Shadow on and presses off are set for every text here; callers override them on the returned
    // object, as MakeTextButton does with the shadow.
    t->shadow = true;
    t->raycastTarget = false;
    return t;
}

bool CanDraw() {
    auto* renderer = Engine::Current().FindService<Renderer>();
    return renderer && renderer->initialized();
}

std::shared_ptr<Texture> Art(const std::string& key, const art::ArtCache::Maker& make) {
    return CanDraw() ? art::ArtCache::Fetch(key, make) : nullptr;
}

Image* AddLazyImage(RectTransform* rt, std::function<std::shared_ptr<Texture>()> make, Color fallback,
                    bool raycastTarget) {
    if (!CanDraw()) return AddImage(rt, nullptr, fallback, raycastTarget);
    // White leaves the painted art untinted; the fallback colour travels with the LazySprite
    // instead.
    Image* image = AddImage(rt, nullptr, Color::white(), raycastTarget);
    auto* lazy = rt->gameObject()->AddComponent<LazySprite>();
    lazy->make = std::move(make);
    lazy->fallback = fallback;
    return image;
}

Image* AddPanelImage(RectTransform* rt) {
    // The panel colour serves the early return below; once the drawing is set, the colour goes
    // back to white so the art is not tinted.
    Image* image = AddImage(rt, nullptr, Palette::Panel, true);
    if (!CanDraw()) return image;
    // Nine slices of one small drawing: a panel's middle and edges are uniform, so it looks the same
    // as a drawing of the whole panel at a fraction of the memory.
    const UiArt::Sliced sliced = UiArt::SlicedPanel();
    image->sprite = sliced.texture;
    image->type = Image::Type::Sliced;
    image->border = sliced.border;
    image->color = Color::white();
    return image;
}

std::shared_ptr<Texture> RoundedBox(Vector2 size, float radius, Color color) {
    // The key spells out size, radius and colour, so equal boxes share one texture. Values are cut
    // to whole numbers: a channel of 0.5 is written as 127.
    const std::string key = "rounded box " + std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)) +
                            " " + std::to_string(int(radius)) + " " + std::to_string(int(color.r * 255)) +
                            "," + std::to_string(int(color.g * 255)) + "," +
                            std::to_string(int(color.b * 255)) + "," + std::to_string(int(color.a * 255));
    return Art(key, [=] {
        return Texture::FromCairo(int(size.x), int(size.y), [=](cairo_t* cr) {
            CairoArt::RoundedRectangle(cr, {0, 0, size.x, size.y}, radius);
            CairoArt::Fill(cr, color);
        });
    });
}

std::shared_ptr<Texture> Icon(IconKind kind, int px, Color color) {
    return CanDraw() ? UiArt::Icon(kind, px, color) : nullptr;
}

Text* AddLabel(RectTransform* rt, const std::string& text, int fontSize, TextAnchor alignment, Color color) {
    Text* label = AddText(rt, text, fontSize, alignment, true, color);
    label->horizontalOverflow = HorizontalWrapMode::Overflow;
    return label;
}

// The anchor is the middle of the parent's top edge and y grows upwards, so the distance is
// negated: 90 from the top becomes y = -90. The centred pivot makes it the distance to the
// rectangle's centre.
RectTransform* FromTop(const std::string& name, Transform* parent, float x, float fromTop, Vector2 size) {
    return MakeRect(name, parent, {0.5f, 1}, {0.5f, 0.5f}, {x, -fromTop}, size);
}

RectTransform* FromBottom(const std::string& name, Transform* parent, float x, float fromBottom,
                          Vector2 size) {
    return MakeRect(name, parent, {0.5f, 0}, {0.5f, 0.5f}, {x, fromBottom}, size);
}

// The button must have a fixed size, since sizeDelta is read as its full size. The face is
// measured downwards from the top of the drawing, while the result is an offset upwards from the
// button's centre. For a button 200 high whose face covers 0 to 180, `up` is 100 - 90 = 10.
RectTransform* FaceRect(const std::string& name, RectTransform* button) {
    const Vector2 size = button->sizeDelta();
    const Rect face = UiArt::ButtonFace(int(size.x), int(size.y));
    const float up = size.y / 2 - (face.y + face.height / 2);
    return MakeRect(name, button, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, up}, {face.width, face.height});
}

namespace {

// Painted when the button first shows, at its shown size: most buttons sit on screens a run rarely opens.
Button* MakeButtonBase(RectTransform* rt, ButtonStyle style) {
    // The background takes the presses for the whole button; the label or icon laid over it takes
    // none.
    AddShownArt(rt, ShownButton(style), UiArt::ButtonColor(style), true);
    return rt->gameObject()->AddComponent<Button>();
}

}  // namespace

Button* MakeTextButton(const std::string& name, RectTransform* rt, ButtonStyle style,
                       const std::string& label, int fontSize) {
    Button* button = MakeButtonBase(rt, style);
    Text* text = AddLabel(FaceRect(name + "Label", rt), label, fontSize, TextAnchor::MiddleCenter,
                          UiArt::ButtonTextColor(style));
    // Dark text on a light face reads better without a shadow.
    text->shadow = !Palette::IsLight(UiArt::ButtonColor(style));
    return button;
}

Button* MakeIconButton(const std::string& name, RectTransform* rt, ButtonStyle style, IconKind icon) {
    Button* button = MakeButtonBase(rt, style);
    // On a fresh `rt` this is the first child, and BuildWinScreen finds the play mark by that
    // index.
    RectTransform* face = FaceRect(name + "Icon", rt);
    // The icon is a square of 70% of the face height, so a face 160 high gives 112. The centred
    // pivot keeps it in the middle when it is resized.
    const float px = face->sizeDelta().y * 0.7f;
    face->SetSizeDelta({px, px});
    AddShownArt(face, ShownIcon(icon, UiArt::ButtonTextColor(style)), Color::white());
    return button;
}

Image* AddBackdrop(RectTransform* parent) {
    Image* backdrop = AddImage(MakeFullScreen("Backdrop", parent), nullptr, Palette::PanelBackdrop, true);
    ScreenDimming::Add(backdrop);
    return backdrop;
}

RectTransform* AddPopupPanel(const std::string& name, Transform* parent, Vector2 size) {
    RectTransform* panel = MakeRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    AddPanelImage(panel);
    return panel;
}

namespace {

// A popup's own canvas; components get their fields before they are created.
GameObject* PopupRoot(const std::string& name, int sortingOrder) {
    GameObject* root = MakeCanvas(name, sortingOrder)->gameObject();
    root->SetActive(false);
    return root;
}

// The faded group of a popup, closed: transparent and switched off.
CanvasGroup* ClosedGroup(RectTransform* rt) {
    auto* group = rt->gameObject()->AddComponent<CanvasGroup>();
    group->alpha = 0;
    rt->gameObject()->SetActive(false);
    return group;
}

}  // namespace

Popup MakePopup(const std::string& name, int sortingOrder, Vector2 panelSize) {
    GameObject* root = PopupRoot(name, sortingOrder);
    RectTransform* frame = MakeFullScreen("Frame", root->transform());
    CanvasGroup* group = ClosedGroup(frame);
    AddBackdrop(frame);
    RectTransform* panel = AddPopupPanel("Panel", frame, panelSize);
    auto* container = root->AddComponent<Zest::PopupContainer>();
    container->cvGroup = group;
    return {root, container, panel};
}

AnimatedPopup MakeAnimatedPopup(const std::string& name, int sortingOrder, Vector2 panelSize) {
    GameObject* root = PopupRoot(name, sortingOrder);
    // The backdrop is the mask: it fades on its own while the panel beside it pops.
    RectTransform* maskRect = MakeFullScreen("maskPanel", root->transform());
    auto* mask = maskRect->gameObject()->AddComponent<CanvasGroup>();
    AddBackdrop(maskRect);
    RectTransform* panel = AddPopupPanel("popupPanel", root->transform(), panelSize);
    auto* animation = root->AddComponent<Zest::PopupAnimation>();
    animation->maskPanel = mask;
    animation->popupPanel = panel;
    return {root, animation, panel};
}

}  // namespace app::scene
