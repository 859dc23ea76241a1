#include "app/scene/ColourMarks.h"

#include "engine/storage/SettingsStore.h"

namespace app::scene {

bool ColourMarks::On() {
    return engine::SettingsStore::GetInt(SettingKey, 0) != 0;
}

void ColourMarks::Set(bool on) {
    engine::SettingsStore::SetInt(SettingKey, on ? 1 : 0);
}

void ColourMarks::Show() {
    engine::SpriteRenderer* renderer = mark.get();
    if (!renderer) return;
    const bool on = On();
    if (renderer->enabled() != on) renderer->SetEnabled(on);
}

}  // namespace app::scene
