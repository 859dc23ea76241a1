#pragma once
#include <string>

#include "engine/core/GameObject.h"

namespace Zest {

class CommonExtention {
public:
    // True when the object's layer is the one the engine's layer table gives for this name.
    static bool CompareLayer(const engine::GameObject* go, const std::string& layerName) {
        return go && go->layer() == engine::LayerMask::NameToLayer(layerName);
    }
};

}  // namespace Zest
