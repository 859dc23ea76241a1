/*
 * Places the rim at the pipe's base plus its y scale and offset, and skips writes that change
 * nothing.
 */
#include "app/art/TubeRim.h"

namespace app::art {

void TubeRim::Follow() {
    engine::Transform* p = pipe.get();
    if (!p) return;
    engine::Vector3 base = p->localPosition();
    engine::Vector3 target{base.x, base.y + p->localScale().y + offset, base.z};
    if (!(transform()->localPosition() == target)) transform()->SetLocalPosition(target);
}

}  // namespace app::art
