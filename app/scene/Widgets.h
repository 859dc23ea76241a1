#pragma once
// Small builders for the scene assembly's interface trees, in the 1080 x 1920 reference units.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include "app/art/ArtCache.h"
#include "app/art/UiArt.h"

namespace engine {
class Button;
class Texture;
}  // namespace engine

namespace Zest {
class PopupAnimation;
class PopupContainer;
}  // namespace Zest

namespace app::scene {

// An overlay canvas scaled from the portrait reference, matching width or height as the window asks.
engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder, engine::Transform* parent = nullptr);

// A rectangle anchored at one point of its parent.
engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                                engine::Vector2 pivot, engine::Vector2 position, engine::Vector2 size);
// A rectangle covering its parent.
engine::RectTransform* MakeFullScreen(const std::string& name, engine::Transform* parent);

engine::Image* AddImage(engine::RectTransform* rt, std::shared_ptr<engine::Texture> sprite,
                        engine::Color color = engine::Color::white(), bool raycastTarget = false);

engine::Text* AddText(engine::RectTransform* rt, const std::string& text, int fontSize,
                      engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter, bool bold = false,
                      engine::Color color = engine::Color::white());

// Art is drawn only when a renderer is up; without one the widgets get plain colours.
bool CanDraw();
// A cached drawing, or none without a renderer.
std::shared_ptr<engine::Texture> Art(const std::string& key, const art::ArtCache::Maker& make);
// An image whose art `make` paints the first time its object is shown (`fallback` without a renderer).
// Only for an object not shown yet: one already shown paints at its next update.
engine::Image* AddLazyImage(engine::RectTransform* rt, std::function<std::shared_ptr<engine::Texture>()> make,
                            engine::Color fallback, bool raycastTarget = false);
// The panel look on a rectangle of any size, taking presses (a plain colour without a renderer).
engine::Image* AddPanelImage(engine::RectTransform* rt);
std::shared_ptr<engine::Texture> RoundedBox(engine::Vector2 size, float radius, engine::Color color);
std::shared_ptr<engine::Texture> Icon(art::IconKind kind, int px,
                                      engine::Color color = engine::Color::white());

// A one-line bold label: it never wraps, so its rendered size is the text's own.
engine::Text* AddLabel(engine::RectTransform* rt, const std::string& text, int fontSize,
                       engine::TextAnchor alignment, engine::Color color = engine::Color::white());

// A rectangle centred `fromTop` (or `fromBottom`) units from that edge of its parent, `x` off its middle.
engine::RectTransform* FromTop(const std::string& name, engine::Transform* parent, float x, float fromTop,
                               engine::Vector2 size);
engine::RectTransform* FromBottom(const std::string& name, engine::Transform* parent, float x,
                                  float fromBottom, engine::Vector2 size);
// The rectangle of a drawn button's face (above its darker lower edge), for the button's label.
engine::RectTransform* FaceRect(const std::string& name, engine::RectTransform* button);

// A rounded button with a centred label on its face.
engine::Button* MakeTextButton(const std::string& name, engine::RectTransform* rt, art::ButtonStyle style,
                               const std::string& label, int fontSize);

// A rounded button with an icon on its face, in the style's text colour.
engine::Button* MakeIconButton(const std::string& name, engine::RectTransform* rt, art::ButtonStyle style,
                               art::IconKind icon);

// The dark backdrop of a popup-style screen: it covers its parent, takes every press and darkens the
// whole window, the sides beside the portrait column too.
engine::Image* AddBackdrop(engine::RectTransform* parent);
// A popup's panel, centred in its parent.
engine::RectTransform* AddPopupPanel(const std::string& name, engine::Transform* parent,
                                     engine::Vector2 size);

// Every popup is built the one way: a full-screen canvas of its own, inactive until the caller has set
// its components' fields, the backdrop and a centred panel, opened and closed by the popup frame
// (PopupContainer: backdrop and panel fade together)...
struct Popup {
    engine::GameObject* root;
    Zest::PopupContainer* container;
    engine::RectTransform* panel;
};
Popup MakePopup(const std::string& name, int sortingOrder, engine::Vector2 panelSize);
// ... or, for the developer popups, by its pop-up animation (PopupAnimation: the backdrop fades, the
// panel pops up beside it).
struct AnimatedPopup {
    engine::GameObject* root;
    Zest::PopupAnimation* animation;
    engine::RectTransform* panel;
};
AnimatedPopup MakeAnimatedPopup(const std::string& name, int sortingOrder, engine::Vector2 panelSize);

}  // namespace app::scene
