#pragma once
// A pick-up that disappears when the player or a losing obstacle runs into it.
#include "engine/core/Component.h"

namespace Zest {

class GemController : public engine::Script<GemController> {
public:
    void OnCollisionEnter(engine::Collider* other) override;
};

}  // namespace Zest
