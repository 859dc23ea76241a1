#pragma once
// Keeps its object under the pointer, at a fixed depth in front of the camera.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"

namespace Zest {

class Cursor : public engine::Script<Cursor> {
public:
    engine::Handle<engine::Camera> mainCamera;
    float z = 10;

    void Update() override;
};

}  // namespace Zest
