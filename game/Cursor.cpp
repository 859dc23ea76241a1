/*
 * On every update, converts the pointer's screen position, with z as depth, into the object's
 * world position.
 */
#include "game/Cursor.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"

namespace Zest {

void Cursor::Update() {
    engine::Vector2 pointer = engine::Input::Get().mousePosition();
    transform()->SetPosition(mainCamera->ScreenToWorldPoint({pointer.x, pointer.y, z}));
}

}  // namespace Zest
