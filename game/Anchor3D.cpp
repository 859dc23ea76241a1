/*
 * Start turns the stored screen point into a world position and takes only its x; Calculate goes
 * the other way.
 */
#include "game/Anchor3D.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace Zest {

void Anchor3D::Start() {
    engine::Camera* camera = engine::Camera::main();
    // With a width of 1080, a stored 100 becomes 980, counted from the left.
    if (Side == SideEnum::Right) Pos16x9.x = float(camera->pixelWidth()) - Pos16x9.x;
    engine::Vector3 world = camera->ScreenToWorldPoint(Pos16x9);
    engine::Vector3 p = transform()->position();
    transform()->SetPosition({world.x, p.y, p.z});
}

void Anchor3D::Calculate() {
    engine::Camera* camera = engine::Camera::main();
    Pos16x9 = camera->WorldToScreenPoint(transform()->position());
    if (Side == SideEnum::Right) Pos16x9.x = float(camera->pixelWidth()) - Pos16x9.x;
}

}  // namespace Zest
