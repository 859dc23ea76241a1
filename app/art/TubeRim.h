#pragma once
// Keeps a tube's rim on the top of its pipe. The pipe is stretched to the box's capacity through its
// local y scale, so the rim cannot be its child without being stretched too; it is the pipe's
// sibling and follows it here, once placed and then every frame.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace app::art {

class TubeRim : public engine::Script<TubeRim> {
public:
    engine::Handle<engine::Transform> pipe;  // a sibling, 1 unit tall before its scale
    float offset = 0;                        // above the pipe's top

    void Start() override { Follow(); }
    void LateUpdate() override { Follow(); }
    void Follow();
};

}  // namespace app::art
