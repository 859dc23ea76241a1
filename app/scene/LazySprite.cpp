#include "app/scene/LazySprite.h"

#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"

namespace app::scene {

void LazySprite::Paint() {
    if (!make) return;
    auto* image = gameObject()->GetComponent<engine::Image>();
    if (!image) return;
    if (!image->sprite) {
        image->sprite = make();
        if (!image->sprite) image->color = fallback;
    }
    // Painted once; the image keeps it from here on.
    make = nullptr;
}

}  // namespace app::scene
