#include "popups/UICompatibility.h"

// The gesture header leaves these to its includer.
#include "engine/input/TouchGestures.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"

namespace Zest {

void UICompatibility::SetCompatibility(bool flag) {
    engine::TouchGestures::Get().SetUICompatibility(flag);
}

}  // namespace Zest
