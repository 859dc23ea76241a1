#include "app/scene/BallTemplateFactory.h"

#include <exception>
#include <optional>
#include <stdexcept>

#include "app/art/BallArt.h"
#include "app/art/Palette.h"
#include "app/scene/BoardLayout.h"
#include "app/scene/ColourMarks.h"
#include "app/scene/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/Resources.h"
#include "game/BallController.h"
#include "game/Tags.h"

namespace app::scene {

using engine::GameObject;
using engine::Vector3;

namespace {

// A description that cannot be read still takes its place, so the ids after it keep their looks.
art::BallTemplateDescription ReadDescription(const std::string& path) {
    std::optional<std::string> text = engine::Resources::LoadText(path);
    try {
        if (!text) throw std::runtime_error("Ball template " + path + ": cannot be read");
        return art::BallTemplateDescription::Parse(*text, path);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(e.what()) + "; a plain ball stands in for it.");
        art::BallTemplateDescription plain;
        plain.Look.color = engine::Color(0.6f, 0.6f, 0.6f);
        plain.Look.accent = engine::Color(0.8f, 0.8f, 0.8f);
        return plain;
    }
}

}  // namespace

Zest::BallController* BallTemplateFactory::Make(const art::BallTemplateDescription& d,
                                                const std::string& name, int id) {
    GameObject* root = GameObject::CreateTemplate(name);
    root->SetTag(Zest::Tags::Ball);
    root->SetLayer(engine::LayerMask::NameToLayer("Ball"));
    root->transform()->SetLocalEulerAngles(d.LocalRotation);
    root->transform()->SetLocalScale(d.LocalScale);
    auto* ball = root->AddComponent<Zest::BallController>();
    ball->BallHeight = d.BallHeight;
    ball->BallStartY = d.BallStartY;
    ball->BallDistance = d.BallDistance;
    ball->RotateAxis = d.RotateAxis;
    ball->ScaleAxis = d.ScaleAxis;
    root->AddComponent<engine::SphereCollider>()->radius = art::BallArt::Radius;

    // The sprite faces the camera, so the ball looks round from above.
    GameObject* sprite = GameObject::Create("Sprite", root->transform());
    sprite->SetLayer(root->layer());
    sprite->transform()->SetLocalEulerAngles({BoardLayout::CameraPitch, 0, 0});
    const float scale = BoardLayout::BallSpriteScale;
    sprite->transform()->SetLocalScale({scale, scale, scale});
    auto* renderer = sprite->AddComponent<engine::SpriteRenderer>();
    renderer->sortingOrder = 2;
    renderer->size = {1, 1};
    if (CanDraw()) {
        const int pixels = BoardLayout::ArtPixelsPerUnit;
        renderer->sprite = engine::Sprite(art::BallArt::Draw(d.Look, pixels), float(pixels));
    }

    // The colour mark over the picture, for players who tell colours apart with difficulty.
    if (id >= 0 && d.Look.symbol == art::BallLook::Symbol::None) {
        art::BallLook mark = d.Look;
        mark.symbol = art::BallLook::Symbol::Numeral;
        mark.numeral = id + 1;
        mark.accent = art::Palette::IsLight(d.Look.color) ? art::Palette::Dark : engine::Color::white();
        GameObject* over = GameObject::Create("Mark", sprite->transform());
        over->SetLayer(root->layer());
        auto* painted = over->AddComponent<engine::SpriteRenderer>();
        painted->sortingOrder = renderer->sortingOrder + 1;
        painted->size = {1, 1};
        if (CanDraw())
            painted->sprite = engine::Sprite(art::BallArt::DrawMark(mark, BoardLayout::ArtPixelsPerUnit),
                                             float(BoardLayout::ArtPixelsPerUnit));
        // Shown by ColourMarks while the setting is on.
        painted->SetEnabled(false);
        over->AddComponent<ColourMarks>()->mark = painted;
    }

    // The lifted ball's halo, just behind it; shown by the ball.
    GameObject* glow = GameObject::Create("Glow", root->transform());
    glow->SetLayer(root->layer());
    glow->transform()->SetLocalEulerAngles({BoardLayout::CameraPitch, 0, 0});
    auto* halo = glow->AddComponent<engine::SpriteRenderer>();
    halo->sortingOrder = renderer->sortingOrder - 1;
    halo->size = {BoardLayout::GlowSize, BoardLayout::GlowSize};
    if (CanDraw())
        halo->sprite = engine::Sprite(art::BallArt::DrawGlow(BoardLayout::ArtPixelsPerUnit),
                                      float(BoardLayout::ArtPixelsPerUnit));
    glow->SetActive(false);
    ball->glow = glow;
    return ball;
}

std::vector<Zest::BallController*> BallTemplateFactory::Load(const std::string& folder) {
    auto& kept = engine::Engine::Current().GetService<BallTemplateFactory>().folders_[folder];
    bool whole = !kept.empty();
    for (const auto& ball : kept) whole = whole && bool(ball);
    if (!whole) {
        kept.clear();
        int id = 0;
        for (const std::string& path : engine::Resources::LoadAllPaths(folder)) {
            const std::string name = "Ball_" + path.substr(path.rfind('/') + 1);
            kept.emplace_back(Make(ReadDescription(path), name, id++));
        }
    }
    std::vector<Zest::BallController*> out;
    for (const auto& ball : kept) out.push_back(ball.get());
    return out;
}

}  // namespace app::scene
