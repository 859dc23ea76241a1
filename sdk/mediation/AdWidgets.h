#pragma once
// Builders for the stand-in's own ad screens. The look is deliberately plain and grey, so an ad can
// never be mistaken for the game's interface.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace sdk::mediation::widgets {

inline constexpr engine::Color Backdrop = engine::Color::FromHex(0x121212);
inline constexpr engine::Color Panel = engine::Color::FromHex(0xECEFF1);
inline constexpr engine::Color Ink = engine::Color::FromHex(0x37474F);
inline constexpr engine::Color Badge = engine::Color::FromHex(0xFFC107);
inline constexpr engine::Color Track = engine::Color::FromHex(0xB0BEC5);
inline constexpr engine::Color Progress = engine::Color::FromHex(0x00C853);
inline constexpr engine::Color BannerStripColor = engine::Color::FromHex(0xE0E0E0);

// An overlay canvas at the root of the live scene.
engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder, engine::CanvasScaler::ScaleMode mode);
engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                                engine::Vector2 pivot, engine::Vector2 position, engine::Vector2 size);
engine::RectTransform* MakeStretched(const std::string& name, engine::Transform* parent);
engine::Image* AddImage(engine::RectTransform* rt, engine::Color color, bool raycastTarget);
engine::Text* AddText(engine::RectTransform* rt, const std::string& text, int fontSize, engine::Color color,
                      bool bold = false);

// The centre of an element as a screen point (output pixels, origin bottom left), as input takes it.
engine::Vector2 ScreenPointOf(const engine::RectTransform* rt);

}  // namespace sdk::mediation::widgets
