#include "app/scene/ColourMarksSwitch.h"

#include "app/scene/ColourMarks.h"

namespace app::scene {

void ColourMarksSwitch::Awake() {
    if (Zest::Switch* sw = toggle.get(); sw && !changedId_)
        changedId_ = sw->OnChangedValue.Subscribe(this, [](bool on) { ColourMarks::Set(on); });
}

void ColourMarksSwitch::OnEnable() {
    Awake();
    Zest::Switch* sw = toggle.get();
    if (sw && sw->IsOn() != ColourMarks::On()) sw->SetIsOn(ColourMarks::On());
}

}  // namespace app::scene
