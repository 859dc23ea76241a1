#include "app/scene/SceneBackdrop.h"

#include "app/art/Palette.h"
#include "app/scene/ScreenDimming.h"
#include "engine/render/CairoArt.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace app::scene {

using namespace engine;

void SceneBackdrop::OnEnable() {
    auto& renderer = Engine::Current().GetService<Renderer>();
    if (!renderer.initialized()) return;
    if (!gradient_)
        gradient_ = Texture::FromCairo(4, 512, [](cairo_t* cr) {
            CairoArt::RoundedRectangle(cr, {0, 0, 4, 512}, 0);
            CairoArt::FillLinear(cr, {0, 0}, {0, 512}, art::Palette::BackgroundTop,
                                 art::Palette::BackgroundBottom);
        });
    if (!gradient_) return;
    auto texture = gradient_;
    auto state = [texture](StateHash& h) {
        texture->HashState(h);
        return true;
    };
    pass_ = renderer.AddPass(
        RenderOrder::World - 10,
        [texture](Renderer& r) {
            r.DrawTexture(*texture, {0, 0, float(r.pixelWidth()), float(r.pixelHeight())}, Color::white());
        },
        state);
    // A popup's backdrop dims the sides too.
    surround_ = renderer.AddPass(
        RenderOrder::Surround,
        [texture](Renderer& r) {
            const Rect all{0, 0, float(r.outputWidth()), float(r.outputHeight())};
            r.DrawTexture(*texture, all, Color::white());
            if (const float dim = ScreenDimming::Strongest(); dim > 0) r.FillRect(all, Color(0, 0, 0, dim));
        },
        [texture](StateHash& h) {
            texture->HashState(h);
            h.Add(ScreenDimming::Strongest());
            return true;
        });
    renderer.SetGameAreaShape(widestAspect, widestAspect);
}

void SceneBackdrop::OnDisable() {
    // The engine may already be gone at teardown; the ids are cleared either way.
    if (Engine::HasCurrent()) {
        auto& renderer = Engine::Current().GetService<Renderer>();
        if (pass_) renderer.RemovePass(pass_);
        if (surround_) renderer.RemovePass(surround_);
        renderer.SetGameAreaShape(0, 0);
    }
    pass_ = surround_ = 0;
}

}  // namespace app::scene
