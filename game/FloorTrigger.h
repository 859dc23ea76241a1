#pragma once
// Removes balls that fall into its trigger volume.
#include "engine/core/Component.h"

namespace Zest {

class FloorTrigger : public engine::Script<FloorTrigger> {
public:
    void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace Zest
