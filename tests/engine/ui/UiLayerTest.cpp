// Canvases kept as retained layers must look exactly as drawn directly: after every kind of change
// the cached frame is compared with the same frame drawn with caching off.
#include <SDL.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/render/CairoArt.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfacePass.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "support/VirtualDisplay.h"

using namespace engine;
using uitest::UiScene;

namespace {

constexpr int kWidth = 270, kHeight = 585;

std::shared_ptr<Texture> Rounded(Color c, float alpha) {
    return Texture::FromCairo(64, 64, [c, alpha](cairo_t* cr) {
        CairoArt::RoundedRectangle(cr, {2, 2, 60, 60}, 20);
        CairoArt::Fill(cr, c.WithAlpha(alpha), true);
    });
}

// Colours running across the frame, so that what the layer leaves through differs from pixel to pixel.
std::shared_ptr<Texture> Rainbow() {
    return Texture::FromCairo(128, 256, [](cairo_t* cr) {
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 128, 256);
        cairo_pattern_add_color_stop_rgb(p, 0, 1, 1, 1);
        cairo_pattern_add_color_stop_rgb(p, 0.3, 0.9, 0.1, 0.3);
        cairo_pattern_add_color_stop_rgb(p, 0.6, 0.1, 0.8, 0.2);
        cairo_pattern_add_color_stop_rgb(p, 1, 0, 0, 0);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
    });
}

// A popup as the game builds one: a translucent full-screen backdrop, a panel, a label with a soft
// shadow, a faded badge and a button with an outline, over a canvas of running colours.
struct LayerScene : UiScene {
    Canvas* canvas = MakeCanvas();
    Canvas* under = MakeCanvas(-1);
    InterfacePass& pass = engine.GetService<InterfacePass>();
    Image* backdrop = nullptr;
    Image* panel = nullptr;
    Image* badge = nullptr;
    Text* label = nullptr;
    CanvasGroup* group = nullptr;
    RectTransform* button = nullptr;
    std::shared_ptr<Texture> soft = Rounded(Color::FromHex(0x3D5AFE), 0.6f);
    std::shared_ptr<Texture> solid = Rounded(Color::FromHex(0xFFB300), 1);

    explicit LayerScene(bool headless = true) : UiScene(kWidth, kHeight, headless) {
        renderer.clearColor = Color::FromHex(0x1B2A4A);
        MakeFullScreen("Colours", under->transform())->gameObject()->AddComponent<Image>()->sprite =
            Rainbow();
        backdrop = MakeFullScreen("Backdrop", canvas->transform())->gameObject()->AddComponent<Image>();
        backdrop->color = Color(0, 0, 0, 0.6f);
        RectTransform* p =
            MakeRect("Panel", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 900});
        panel = p->gameObject()->AddComponent<Image>();
        panel->sprite = soft;
        panel->type = Image::Type::Sliced;
        panel->border = {24, 24, 24, 24};
        group = p->gameObject()->AddComponent<CanvasGroup>();
        RectTransform* l = MakeRect("Label", p, {0.5f, 1}, {0.5f, 1}, {0, -60}, {700, 160});
        label = l->gameObject()->AddComponent<Text>();
        label->text = "Level 12";
        label->fontSize = 90;
        label->alignment = TextAnchor::MiddleCenter;
        label->shadow = true;
        RectTransform* b = MakeRect("Badge", p, {0.5f, 0.5f}, {0.5f, 0.5f}, {-200, 0}, {180, 180});
        badge = b->gameObject()->AddComponent<Image>();
        badge->sprite = solid;
        badge->color = Color(1, 1, 1, 0.7f);
        button = MakeRect("Button", p, {0.5f, 0}, {0.5f, 0}, {0, 80}, {400, 140});
        auto* face = button->gameObject()->AddComponent<Image>();
        face->sprite = solid;
        face->color = Color::FromHex(0x00C853);
        button->gameObject()->AddComponent<Outline>()->effectDistance = {4, -4};
    }

    std::vector<Color> Pixels() {
        std::vector<Color> out;
        out.reserve(std::size_t(renderer.pixelWidth()) * std::size_t(renderer.pixelHeight()));
        for (int y = 0; y < renderer.pixelHeight(); ++y)
            for (int x = 0; x < renderer.pixelWidth(); ++x) out.push_back(renderer.ReadPixel(x, y));
        return out;
    }

    // A window's frame as it was shown: its surface, as the last frame left it (reading pixels through
    // the renderer draws the frame again).
    std::vector<Color> ShownPixels() {
        std::vector<Color> out;
        SDL_Surface* s = renderer.outputSurface();
        EXPECT_NE(s, nullptr);
        if (!s || s->format->BytesPerPixel != 4) return out;
        for (int y = 0; y < renderer.pixelHeight(); ++y)
            for (int x = 0; x < renderer.pixelWidth(); ++x) {
                const Uint32 p = static_cast<const Uint32*>(
                    s->pixels)[std::size_t(y) * std::size_t(s->pitch / 4) + std::size_t(x)];
                Uint8 r, g, b;
                SDL_GetRGB(p, s->format, &r, &g, &b);
                out.push_back({r / 255.0f, g / 255.0f, b / 255.0f, 1});
            }
        return out;
    }

    // The frame as the cache drew it, and the same frame drawn directly; `shown`: as a window showed
    // them.
    void ExpectMatchesDirect(const std::string& what, bool shown = false) {
        engine.Frame();
        const std::vector<Color> cached = shown ? ShownPixels() : Pixels();
        pass.caching = false;
        renderer.RenderFrame();
        const std::vector<Color> direct = shown ? ShownPixels() : Pixels();
        pass.caching = true;
        ASSERT_EQ(cached.size(), direct.size());
        int worst = 0, over = 0;
        std::size_t at = 0;
        for (std::size_t i = 0; i < cached.size(); ++i) {
            const Color a = cached[i], b = direct[i];
            const float d = std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
            const int levels = int(std::lround(d * 255));
            if (levels > 1) ++over;
            if (levels > worst) {
                worst = levels;
                at = i;
            }
        }
        const int w = renderer.pixelWidth();
        // Each of SDL's blits truncates, so where translucent elements are stacked several deep (a label's
        // shadow and glyph edges on a panel on a dimmer) the frame drawn directly bends a little away
        // from any compositing of them (a faded group of them most); under two pixels in a thousand may
        // be two levels off.
        EXPECT_LE(over * 500, int(cached.size()))
            << what << ": " << over << " pixels more than 1 level apart";
        EXPECT_LE(worst, 2) << what << ": " << worst << " levels apart at (" << int(at) % w << ", "
                            << int(at) / w << ")";
    }
};

struct Change {
    const char* name;
    std::function<void(LayerScene&)> apply;
    bool empties = false;  // nothing left to draw: the canvas gives its layer up
};

class UiLayer : public ::testing::TestWithParam<Change> {};

TEST_P(UiLayer, AChangedFrameMatchesTheDirectlyDrawnOne) {
    LayerScene scene;
    scene.engine.RunFrames(3);  // the layer is built once the canvas holds still
    const CanvasLayer* layer = scene.pass.LayerOf(scene.canvas);
    ASSERT_NE(layer, nullptr);
    scene.ExpectMatchesDirect("before the change");
    const long long before = layer->redraws();
    GetParam().apply(scene);
    scene.ExpectMatchesDirect(GetParam().name);
    scene.ExpectMatchesDirect(std::string(GetParam().name) + ", a frame later");
    layer = scene.pass.LayerOf(scene.canvas);
    if (GetParam().empties) {
        EXPECT_EQ(layer, nullptr);
        return;
    }
    ASSERT_NE(layer, nullptr);
    EXPECT_GT(layer->redraws(), before) << "the change went unseen by the layer";
}

INSTANTIATE_TEST_SUITE_P(
    UiLayers, UiLayer,
    ::testing::Values(Change{"text", [](LayerScene& s) { s.label->text = "Level 13"; }},
                      Change{"image", [](LayerScene& s) { s.badge->sprite = s.soft; }},
                      Change{"colour alpha",
                             [](LayerScene& s) { s.badge->color = Color(1, 0.5f, 0.5f, 0.3f); }},
                      Change{"group alpha", [](LayerScene& s) { s.group->alpha = 0.45f; }},
                      Change{"deactivated", [](LayerScene& s) { s.badge->gameObject()->SetActive(false); }},
                      Change{"everything hidden",
                             [](LayerScene& s) {
                                 s.backdrop->gameObject()->SetActive(false);
                                 s.panel->gameObject()->SetActive(false);
                             },
                             true},
                      Change{"moved child",
                             [](LayerScene& s) {
                                 s.button->SetAnchoredPosition({37, 133});
                             }},
                      Change{"fill amount",
                             [](LayerScene& s) {
                                 s.badge->type = Image::Type::Filled;
                                 s.badge->fillAmount = 0.4f;
                             }},
                      Change{"resized window", [](LayerScene& s) { s.renderer.Resize(320, 700); }}),
    [](const ::testing::TestParamInfo<Change>& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(UiLayer, ReactivatedChildAndAnimatedElementStayExact) {
    LayerScene scene;
    scene.engine.RunFrames(3);
    scene.badge->gameObject()->SetActive(false);
    scene.ExpectMatchesDirect("hidden");
    scene.badge->gameObject()->SetActive(true);
    scene.ExpectMatchesDirect("shown again");
    // A small element moving every frame: partial redraws, frame after frame.
    for (int i = 0; i < 6; ++i) {
        scene.button->SetAnchoredPosition({float(i * 13), 80.0f + float(i * 7)});
        scene.ExpectMatchesDirect("moving, frame " + std::to_string(i));
    }
}

TEST(UiLayer, ACanvasWithACounterTickingEveryFrameIsStillKept) {
    LayerScene scene;
    for (int i = 0; i < 8; ++i) {
        scene.label->text = std::to_string(1000 + i);
        scene.ExpectMatchesDirect("tick " + std::to_string(i));
    }
    const CanvasLayer* layer = scene.pass.LayerOf(scene.canvas);
    ASSERT_NE(layer, nullptr);
    EXPECT_GE(layer->redraws(), 6);
}

// Laid straight onto a window's own surface, layers once left stale pixels behind a changing bar and
// label (the win screen's progress and its percentage); the window's frames must match the directly
// drawn ones after such changes, frame after frame.
TEST(UiLayer, AWindowsFramesMatchTheDirectlyDrawnOnesAfterChanges) {
    testsupport::RunOnVirtualDisplay("UiLayer.AWindowsFramesMatchTheDirectlyDrawnOnesAfterChanges", [] {
        LayerScene scene(false);
        ASSERT_NE(scene.renderer.window(), nullptr);
        scene.engine.RunFrames(3);
        scene.ExpectMatchesDirect("shown", true);
        scene.badge->type = Image::Type::Filled;
        for (int i = 1; i <= 5; ++i) {
            scene.badge->fillAmount = 0.2f * float(i);
            scene.label->text = std::to_string(20 * i) + "%";
            scene.ExpectMatchesDirect("progress " + std::to_string(20 * i) + "%", true);
        }
        scene.button->SetAnchoredPosition({37, 133});
        scene.ExpectMatchesDirect("moved child", true);
    });
}

TEST(UiLayer, AnUnchangedCanvasIsNotDrawnAgain) {
    LayerScene scene;
    scene.engine.RunFrames(3);
    const long long built = scene.pass.LayerOf(scene.canvas)->redraws();
    scene.engine.RunFrames(10);
    EXPECT_EQ(scene.pass.LayerOf(scene.canvas)->redraws(), built);
}

TEST(UiLayer, TheCacheIsBoundedAndCanvasesBeyondItStillDraw) {
    LayerScene scene;
    std::vector<Canvas*> extra;
    for (int i = 0; i < 9; ++i) {
        Canvas* c = scene.MakeCanvas(i + 1);
        RectTransform* rt = UiScene::MakeRect("Chip", c->transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                              {float(i * 60 - 240), float(i * 50)}, {80, 80});
        rt->gameObject()->AddComponent<Image>()->color = Color(0.2f * float(i % 5), 1, 0.5f, 0.5f);
        extra.push_back(c);
    }
    scene.engine.RunFrames(3);
    EXPECT_LE(scene.pass.layerCount(), scene.pass.maxLayers);
    EXPECT_GT(scene.pass.layerCount(), 0);
    scene.ExpectMatchesDirect("more canvases than layers");
    // Hidden canvases give their layers back: the popup's and the one under it stay.
    for (Canvas* c : extra) c->gameObject()->SetActive(false);
    scene.engine.Frame();
    EXPECT_LE(scene.pass.layerCount(), 2);
    scene.ExpectMatchesDirect("extra canvases hidden");
}

}  // namespace
