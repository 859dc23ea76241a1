#pragma once
// Small builders for the scene assembly's interface trees, in the 1080 x 1920 reference units.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
class Texture;
}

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

}  // namespace app::scene
