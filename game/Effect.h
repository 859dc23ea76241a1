#pragma once
// A debug key for recording promotional clips: A shows the close icon.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Zest {

class Effect : public engine::Script<Effect> {
public:
    engine::Handle<engine::GameObject> particle;
    engine::Handle<engine::GameObject> install;
    engine::Handle<engine::GameObject> iconClose;

    void Update() override;
};

}  // namespace Zest
