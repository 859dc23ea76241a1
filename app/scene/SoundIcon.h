#pragma once
// The sound row's icon follows its switch: a speaker with waves while the sound is on, a struck-out one
// while it is muted.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "kit/Switch.h"

namespace app::scene {

class SoundIcon : public engine::Script<SoundIcon> {
public:
    engine::Handle<Zest::Switch> toggle;
    engine::Handle<engine::Image> icon;

    void OnEnable() override { Show(); }
    void Update() override { Show(); }

private:
    void Show();
    int shown_ = -1;  // the value the icon shows: -1 none yet
};

}  // namespace app::scene
