/*
 * Turns a local point plus a world offset into the sprite's sorting position.
 */
#include "app/scene/SortedSprite.h"

#include "engine/core/Transform.h"

namespace app::scene {

engine::Vector3 SortedSprite::SortingPosition() const {
    return transform()->TransformPoint(sortingPoint) + sortingOffset;
}

}  // namespace app::scene
