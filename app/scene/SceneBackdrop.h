#pragma once
// The game's background: the palette's vertical gradient over the whole output, drawn before the world.
#include <memory>

#include "engine/core/Component.h"

namespace engine {
class Texture;
}

namespace app::scene {

class SceneBackdrop : public engine::Script<SceneBackdrop> {
public:
    SceneBackdrop() = default;
    SceneBackdrop(const SceneBackdrop& other) : Script(other) {}
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<engine::Texture> gradient_;
    int pass_ = 0;
};

}  // namespace app::scene
