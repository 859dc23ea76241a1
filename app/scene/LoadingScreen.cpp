#include "app/scene/LoadingScreen.h"

#include <cmath>

#include "app/art/Palette.h"
#include "app/scene/Widgets.h"
#include "engine/core/Time.h"
#include "engine/render/CairoArt.h"
#include "engine/render/Texture.h"

namespace app::scene {

using namespace engine;

void LoadingScreen::Update() {
    elapsed_ += Time::realDeltaTime();
    // Eases towards the end without reaching it: the screen closes when the values are in.
    progress_ = 0.95f * (1.0f - std::exp(-2.2f * elapsed_ / expectedSeconds));
    if (auto* fill = progressFill.get()) fill->fillAmount = progress_;
    for (int i = 0; i < 3; ++i) {
        if (!dots[i]) continue;
        float phase = elapsed_ * 6.0f - float(i) * 0.8f;
        float lift = std::max(0.0f, std::sin(phase)) * 26.0f;
        Vector2 p = dots[i]->anchoredPosition();
        dots[i]->SetAnchoredPosition({p.x, -120.0f + lift});
    }
}

GameObject* LoadingScreen::Build() {
    Canvas* canvas = MakeCanvas("startGameLoadingCanvas", 1000);
    GameObject* root = canvas->gameObject();
    auto* screen = root->AddComponent<LoadingScreen>();

    // Four pixels of width are enough because the gradient changes only from top to bottom.
    auto background = Texture::FromCairo(4, 256, [](cairo_t* cr) {
        CairoArt::RoundedRectangle(cr, {0, 0, 4, 256}, 0);
        CairoArt::FillLinear(cr, {0, 0}, {0, 256}, art::Palette::BackgroundTop,
                             art::Palette::BackgroundBottom);
    });
    // The backdrop takes input so nothing under the loading screen can be pressed.
    AddImage(MakeFullScreen("Background", root->transform()), background, Color::white(), true);

    // Three balls of the classic skin bouncing above the title.
    auto ball = Texture::FromCairo(96, 96, [](cairo_t* cr) {
        // Drawn in white and grey so that one texture serves all three balls, each tinted by its
        // image colour.
        CairoArt::Circle(cr, {48, 48}, 44);
        CairoArt::FillRadial(
            cr, {34, 32}, 4, {48, 48}, 46,
            {{0, Color(1, 1, 1, 1)}, {0.35f, Color(1, 1, 1, 1)}, {1, Color(0.55f, 0.55f, 0.55f, 1)}});
    });
    const Color dotColors[3] = {art::Palette::Classic[0], art::Palette::Classic[1], art::Palette::Classic[2]};
    for (int i = 0; i < 3; ++i) {
        auto* rt = MakeRect("Ball" + std::to_string(i), root->transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                            {float(i - 1) * 120.0f, -120.0f}, {96, 96});
        AddImage(rt, ball, dotColors[i]);
        screen->dots[i] = rt;
    }

    auto* title = MakeRect("Title", root->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 160}, {1000, 200});
    AddText(title, "Ball Sort", 150, TextAnchor::MiddleCenter, true, art::Palette::Text);
    auto* studio = MakeRect("Studio", root->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 30}, {1000, 80});
    AddText(studio, "Zest Games", 54, TextAnchor::MiddleCenter, false, art::Palette::Coins);

    // Progress bar near the bottom: a rounded track and a fill that grows from the left.
    const Vector2 barSize{720, 44};
    auto track = Texture::FromCairo(int(barSize.x), int(barSize.y), [barSize](cairo_t* cr) {
        CairoArt::RoundedRectangle(cr, {0, 0, barSize.x, barSize.y}, barSize.y / 2);
        CairoArt::Fill(cr, Color(1, 1, 1, 1));
    });
    auto* bar = MakeRect("Progress", root->transform(), {0.5f, 0}, {0.5f, 0.5f}, {0, 360}, barSize);
    AddImage(bar, track, art::Palette::TubeGlassFill);
    auto* fillRect = MakeFullScreen("Fill", bar);
    // The fill reuses the track's texture, so both share the same rounded outline.
    auto* fill = AddImage(fillRect, track, art::Palette::PrimaryButton);
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillAmount = 0;
    screen->progressFill = fill;
    auto* label = MakeRect("Loading", root->transform(), {0.5f, 0}, {0.5f, 0.5f}, {0, 440}, {720, 70});
    AddText(label, "Loading...", 44, TextAnchor::MiddleCenter, false, art::Palette::Text);

    root->SetActive(false);
    return root;
}

}  // namespace app::scene
