#pragma once
// A sprite sorted by a point of its own rather than by its position. The camera looks down on the
// board, so depth falls as height rises: the glass parts drawn over the balls sort by the tube's top,
// just behind it, which puts them in front of every ball inside the tube and behind a ball held over it.
#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"

namespace app::scene {

class SortedSprite : public engine::Script<SortedSprite, engine::SpriteRenderer> {
public:
    engine::Vector3 sortingPoint{};   // in the object's local space (scaled with it)
    engine::Vector3 sortingOffset{};  // then moved by this, in world units

    engine::Vector3 SortingPosition() const override;
};

}  // namespace app::scene
