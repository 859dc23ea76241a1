#include "app/scene/ColourMarksSwitch.h"

#include "app/scene/ColourMarks.h"
#include "engine/tween/Tweens.h"

namespace app::scene {

void ColourMarksSwitch::Awake() {
    if (Zest::Switch* sw = toggle.get(); sw && !changedId_)
        changedId_ = sw->OnChangedValue.Subscribe(this, [](bool on) { ColourMarks::Set(on); });
}

void ColourMarksSwitch::OnEnable() {
    Awake();
    Zest::Switch* sw = toggle.get();
    if (!sw) return;
    // Shown as stored at once, not slid there while the screen opens.
    sw->SetIsOn(ColourMarks::On());
    if (engine::RectTransform* knob = sw->imgCheckmark.get()) engine::Tweens::Kill(knob, true);
    if (engine::Image* track = sw->imgBackground.get()) engine::Tweens::Kill(track, true);
}

}  // namespace app::scene
