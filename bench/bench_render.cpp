// One rendered frame, headless software renderer at the phone size: a board of 60 sprites (10 tubes,
// 50 balls) and an overlay canvas of 40 images (panels and buttons) and 20 texts, 2 of which change
// every frame (a coin counter and a timer), so 2 are rasterised again per frame and 18 come cached.
// Reported as milliseconds per frame.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/FullFrameCopy.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/CairoArt.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Builds one fixed scene, then times whole calls of engine.Frame() on it. Ball and Tube draw the
// sprite textures with cairo, Element places the canvas rectangles, and BM_RenderFrame assembles
// the scene, runs one untimed frame and then rewrites up to two texts before each timed one. The
// renderer has to be initialised before the scene is built, and a failed Init ends the benchmark
// there. FullFrameCopy is registered next to it as a measure to compare the frame times with.
std::shared_ptr<Texture> Ball(Color c) {
    return Texture::FromCairo(100, 100, [c](cairo_t* cr) {
        CairoArt::Circle(cr, {50, 50}, 46);
        CairoArt::FillRadial(cr, {36, 34}, 4, {50, 50}, 46,
                             {{0, Color::white()}, {0.25f, c}, {1, c * 0.6f + Color(0, 0, 0, 0.4f)}});
    });
}

std::shared_ptr<Texture> Tube() {
    return Texture::FromCairo(120, 480, [](cairo_t* cr) {
        CairoArt::RoundedRectangle(cr, {4, 4, 112, 472}, 40);
        CairoArt::Fill(cr, Color(1, 1, 1, 0.15f), true);
        CairoArt::Stroke(cr, Color(1, 1, 1, 0.7f), 6);
    });
}

// Anchors and pivot all sit at the top left corner, so position is the offset of the element's top
// left corner from its parent's, with negative y going down. As the two anchors coincide,
// sizeDelta is the size itself.
RectTransform* Element(const char* name, Transform* parent, Vector2 position, Vector2 size) {
    GameObject* go = GameObject::Create(name, parent);
    RectTransform* rt = RectTransform::Of(go);
    rt->SetAnchors({0, 1}, {0, 1});
    rt->SetPivot({0, 1});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

// Argument: how many texts change per frame (2 as in play; 0 shows the drawing alone).
void BM_RenderFrame(benchmark::State& state) {
    const int changing = int(state.range(0));
    Engine engine;
    Renderer& renderer = engine.GetService<Renderer>();
    RenderSettings settings;
    settings.headless = true;
    std::string error;
    if (!renderer.Init(settings, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    renderer.clearColor = Color::FromHex(0x1B2A4A);

    auto* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->orthographicSize = 11.4f;

    const Color palette[] = {Color::FromHex(0xE53935), Color::FromHex(0x1E88E5), Color::FromHex(0x43A047),
                             Color::FromHex(0xFDD835), Color::FromHex(0x8E24AA)};
    std::vector<std::shared_ptr<Texture>> balls;
    for (Color c : palette) balls.push_back(Ball(c));
    auto tube = Tube();
    for (int t = 0; t < 10; ++t) {
        const float x = -4.2f + float(t % 5) * 2.1f, y = t < 5 ? 3.5f : -4.5f;
        auto* box = GameObject::Create("Box");
        box->transform()->SetPosition({x, y, 0});
        auto* glass = box->AddComponent<SpriteRenderer>();
        glass->sprite = Sprite(tube);
        glass->size = {1.2f, 4.8f};
        glass->sortingOrder = 1;
        for (int b = 0; b < 5; ++b) {
            auto* ball = GameObject::Create("Ball", box->transform());
            ball->transform()->SetLocalPosition({0, -1.8f + float(b) * 0.9f, 0});
            auto* sr = ball->AddComponent<SpriteRenderer>();
            sr->sprite = Sprite(balls[std::size_t((t + b) % 5)]);
            sr->size = {0.9f, 0.9f};
        }
    }

    GameObject* canvasObject = GameObject::Create("Canvas");
    RectTransform::Of(canvasObject);
    auto* canvas = canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<CanvasScaler>();
    canvas->Refresh();
    auto button = Texture::FromCairo(64, 64, [](cairo_t* cr) {
        CairoArt::RoundedRectangle(cr, {0, 0, 64, 64}, 24);
        CairoArt::Fill(cr, Color::white());
    });
    for (int i = 0; i < 40; ++i) {
        RectTransform* rt = Element("Button", canvasObject->transform(),
                                    {float(i % 4) * 260 + 20, -(float(i / 4) * 190 + 40)}, {240, 120});
        auto* image = rt->gameObject()->AddComponent<Image>();
        image->sprite = button;
        image->type = Image::Type::Sliced;
        image->border = {24, 24, 24, 24};
        image->color = i % 3 ? Color::FromHex(0x3D5AFE) : Color::FromHex(0xFFB300);
    }
    std::vector<Text*> texts;
    for (int i = 0; i < 20; ++i) {
        RectTransform* rt = Element("Text", canvasObject->transform(),
                                    {float(i % 2) * 520 + 40, -(float(i / 2) * 190 + 50)}, {480, 100});
        auto* text = rt->gameObject()->AddComponent<Text>();
        text->text = "Level " + std::to_string(i + 1);
        text->fontSize = 56;
        text->shadow = true;
        texts.push_back(text);
    }
    int frame = 0;
    engine.Frame();  // the cached texts are rasterised once, before measuring

    for (auto _ : state) {
        // Texts that change per frame, as a coin counter and a timer would.
        if (changing > 0) texts[0]->text = std::to_string(1000 + frame);
        if (changing > 1) texts[1]->text = "0:" + std::to_string(10 + frame % 50);
        // With nothing changing the frame would not be drawn: drawn anyway, to show the drawing alone.
        if (changing == 0) renderer.Invalidate();
        engine.Frame();
        ++frame;
    }
    state.counters["texts_rasterised_per_frame"] = benchmark::Counter(
        double(texts[0]->rasterizations() + texts[1]->rasterizations()) / double(frame + 1));
}

// The yardstick, measured in the same run.
BENCHMARK(bench::FullFrameCopy)->Unit(benchmark::kMillisecond)->MinTime(1.0);

BENCHMARK(BM_RenderFrame)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
