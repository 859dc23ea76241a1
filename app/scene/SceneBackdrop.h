#pragma once
// The game's background: the palette's vertical gradient behind the world. It also keeps the portrait
// game in a phone-shaped column on outputs wider than a phone, and paints the sides beside it with the
// same gradient (its colours at every height match those inside).
#include <memory>

#include "engine/core/Component.h"

namespace engine {
class Texture;
}

namespace app::scene {

class SceneBackdrop : public engine::Script<SceneBackdrop> {
public:
    SceneBackdrop() = default;
    SceneBackdrop(const SceneBackdrop& other) : Script(other), widestAspect(other.widestAspect) {}
    // Wider than this (width / height), the game keeps a centred column of this shape.
    float widestAspect = 9.0f / 16.0f;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<engine::Texture> gradient_;
    int pass_ = 0, surround_ = 0;
};

}  // namespace app::scene
