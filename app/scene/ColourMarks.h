#pragma once
// The player's colour marks: a free setting that shows a numeral on every ball of every skin, for
// players who cannot tell some colours apart. Sits on a ball's mark and shows it while the setting is
// on; the setting is kept in the settings store.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"

namespace app::scene {

class ColourMarks : public engine::Script<ColourMarks> {
public:
    static constexpr const char* SettingKey = "COLOUR_MARKS";

    engine::Handle<engine::SpriteRenderer> mark;

    static bool On();
    static void Set(bool on);

    void OnEnable() override { Show(); }
    void Update() override { Show(); }

private:
    void Show();
};

}  // namespace app::scene
