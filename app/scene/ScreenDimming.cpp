#include "app/scene/ScreenDimming.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"

namespace app::scene {

namespace {
// The running scene's backdrops; they go with its engine.
struct LiveBackdrops : engine::Service {
    std::vector<engine::Handle<engine::Image>> all;
};
}  // namespace

std::vector<engine::Handle<engine::Image>>& ScreenDimming::Backdrops() {
    return engine::Engine::Current().GetService<LiveBackdrops>().all;
}

void ScreenDimming::Add(engine::Image* backdrop) {
    auto& all = Backdrops();
    // Backdrops of screens gone since are dropped here, so the list keeps the live ones only.
    std::erase_if(all, [](const engine::Handle<engine::Image>& h) { return !h; });
    all.emplace_back(backdrop);
}

float ScreenDimming::Strongest() {
    float strongest = 0;
    for (const auto& handle : Backdrops()) {
        const engine::Image* image = handle.get();
        if (!image || !image->enabled() || !image->gameObject()->activeInHierarchy()) continue;
        float alpha = image->color.a;
        for (const engine::Transform* t = image->transform(); t && alpha > 0; t = t->parent())
            if (const auto* group = t->gameObject()->GetComponent<engine::CanvasGroup>())
                alpha *= group->alpha;
        strongest = std::max(strongest, alpha);
    }
    return strongest;
}

}  // namespace app::scene
