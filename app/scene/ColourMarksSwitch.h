#pragma once
// The settings row that turns the colour marks on and off: shows the stored setting whenever the
// settings screen opens, and stores what the player chooses.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "kit/Switch.h"

namespace app::scene {

class ColourMarksSwitch : public engine::Script<ColourMarksSwitch> {
public:
    engine::Handle<Zest::Switch> toggle;

    void Awake() override;
    void OnEnable() override;

private:
    int changedId_ = 0;
};

}  // namespace app::scene
