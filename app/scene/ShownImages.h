#pragma once
// Images whose art is painted while they are shown, at the pixel size they are shown at (ShownArt),
// for screens that a run may never open: the shop, its unlock offer and the chest bonus.
#include <functional>
#include <memory>
#include <string>

#include "app/art/UiArt.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "screens/ShownArt.h"

namespace app::scene {

using ShownPainter = Zest::ShownArt::Painter;

// `tint` is the image's colour over the art; `fallback` its colour without a renderer.
engine::Image* AddShownArt(engine::RectTransform* rt, ShownPainter paint, engine::Color fallback,
                           bool raycastTarget = false, engine::Color tint = engine::Color::white());

// Every painter gives none without a renderer.
// A rounded box designed at `size` units with `radius`, painted at the shown size, the radius in step with
// its height.
ShownPainter ShownRoundedBox(engine::Vector2 size, float radius, engine::Color color);
ShownPainter ShownButton(art::ButtonStyle style);
// Square icons and pictures: painted at the smaller side.
ShownPainter ShownIcon(art::IconKind kind, engine::Color color = engine::Color::white());
ShownPainter ShownSquare(std::shared_ptr<engine::Texture> (*paint)(int pixelSize));
// A skin's picture (a small pile of its balls).
ShownPainter ShownSkinPicture(int skin);

}  // namespace app::scene
