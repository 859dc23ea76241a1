#include "app/scene/SoundIcon.h"

#include "app/scene/ShownImages.h"
#include "screens/ShownArt.h"

namespace app::scene {

void SoundIcon::Show() {
    const Zest::Switch* sw = toggle.get();
    engine::Image* image = icon.get();
    if (!sw || !image) return;
    const int on = sw->IsOn() ? 1 : 0;
    if (on == shown_) return;
    shown_ = on;
    if (Zest::ShownArt* art = Zest::ShownArt::Of(image))
        art->SetPainter(ShownIcon(on ? art::IconKind::SoundOn : art::IconKind::SoundOff));
}

}  // namespace app::scene
