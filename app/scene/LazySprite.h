#pragma once
// Paints an image's art the first time its object is shown, not when the screen is built: art of a
// screen that is never opened costs neither time nor memory.
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Texture;
}

namespace app::scene {

class LazySprite : public engine::Script<LazySprite> {
public:
    std::function<std::shared_ptr<engine::Texture>()> make;
    // The image's colour when the art cannot be painted, as a screen built without a renderer shows.
    engine::Color fallback = engine::Color::white();

    void OnEnable() override { Paint(); }
    // For an object that was shown before `make` was given.
    void Update() override { Paint(); }

private:
    void Paint();
};

}  // namespace app::scene
