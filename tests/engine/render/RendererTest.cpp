#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "RenderTestWorld.h"
#include "engine/core/Log.h"
#include "support/Png.h"
#include "support/TempDataFolder.h"
#include "tests/engine/platform/ScopedAppInfo.h"

using namespace engine;
using rendertest::kBlue;
using rendertest::kRed;
using rendertest::Near;
using rendertest::World;

namespace {

using testsupport::PngPixel;

TEST(RenderHeadless, ScreenshotShowsTheSpriteAtItsProjectedPixel) {
    World w;
    Camera* cam = w.AddCamera({0, 0, -10});
    // A thin bar turned upright and stretched: it covers points above its centre, not beside it.
    SpriteRenderer* bar = w.AddSprite(kRed, {1.5f, -2, 0}, {1, 0.2f});
    // The scale works along the bar's own x, giving 2 by 0.2, and the turn stands that upright.
    // The bar then spans y from -3 to -1 but x only from 1.4 to 1.6, which is why 0.8 above the
    // centre is inside and 0.8 beside it is not.
    bar->transform()->SetEulerAngles({0, 0, 90});
    bar->transform()->SetLocalScale({2, 1, 1});
    w.engine.Frame();

    const testsupport::TempDataFolder folder("render");
    const auto path = folder / "shot.png";
    ASSERT_TRUE(w.renderer.SaveScreenshot(path.string()));
    ASSERT_TRUE(std::filesystem::exists(path));

    struct Case {
        Vector3 world;
        Color expected;
    } cases[] = {
        {{1.5f, -2, 0}, kRed},            // centre
        {{1.5f, -1.2f, 0}, kRed},         // 0.8 above: inside the upright bar
        {{1.5f, -2.8f, 0}, kRed},         // 0.8 below
        {{2.3f, -2, 0}, Color::black()},  // 0.8 to the side: outside
        {{-1.5f, 2, 0}, Color::black()},  // mirrored place: the y flip is right
    };
    for (const auto& c : cases) {
        Vector3 s = cam->WorldToScreenPoint(c.world);
        // Screen y is measured from the bottom and image rows from the top: a point 100 above the
        // bottom of the 1170 rows is in row 1070.
        int x = int(s.x), row = int(w.renderer.pixelHeight() - s.y);
        // The saved file and the renderer's own frame are checked separately, so a flip or a
        // channel swap in just one of them shows up.
        EXPECT_TRUE(Near(PngPixel(path.string(), x, row), c.expected)) << c.world.x << ", " << c.world.y;
        EXPECT_TRUE(Near(w.PixelAt(*cam, c.world), c.expected)) << c.world.x << ", " << c.world.y;
    }
}

TEST(RenderHeadless, ResizingKeepsTexturesAndChangesTheFraming) {
    World w;
    Camera* cam = w.AddCamera({0, 0, -10});
    w.AddSprite(kBlue, {1, 1, 0});
    w.engine.Frame();
    ASSERT_TRUE(Near(w.PixelAt(*cam, {1, 1, 0}), kBlue));

    w.renderer.Resize(1080, 1440);
    EXPECT_EQ(w.renderer.pixelWidth(), 1080);
    EXPECT_EQ(w.renderer.pixelHeight(), 1440);
    // 1080 / 1440 is 0.75. The camera has to report it straight after the resize, before another
    // frame is drawn.
    EXPECT_FLOAT_EQ(cam->aspect(), 0.75f);
    // The sprite's texture is not made again here, so finding blue afterwards means it survived
    // the resize. PixelAt projects the point anew and so follows the changed framing.
    w.engine.Frame();
    EXPECT_TRUE(Near(w.PixelAt(*cam, {1, 1, 0}), kBlue));
    // The last pixel of the new frame lies outside the old 540 x 1170, so this also shows that the
    // frame itself grew.
    EXPECT_TRUE(Near(w.renderer.ReadPixel(1079, 1439), Color::black()));
}

TEST(RenderHeadless, PassesRunByOrderAndAFailingPassDoesNotStopTheFrame) {
    World w;
    std::vector<std::string> calls;
    // The overlay is registered before the interface, the reverse of the order expected below, so
    // only the RenderOrder values can explain the result.
    w.renderer.AddPass(RenderOrder::Overlay, [&](Renderer& r) {
        calls.push_back("overlay");
        r.FillRect({0, 0, 10, 10}, kBlue);
    });
    w.renderer.AddPass(RenderOrder::Interface, [&](Renderer& r) {
        calls.push_back("interface");
        r.FillRect({0, 0, 20, 20}, kRed);
        // Thrown after the fill, so that the test can tell both that the red rectangle stays and
        // that the overlay pass still runs.
        throw std::runtime_error("broken widget");
    });
    int late = w.renderer.AddPass(RenderOrder::Developer, [&](Renderer&) { calls.push_back("developer"); });
    w.renderer.RemovePass(late);

    LogCapture log;
    w.engine.Frame();
    // The exact match also proves that the removed developer pass did not run.
    EXPECT_EQ(calls, (std::vector<std::string>{"interface", "overlay"}));
    EXPECT_TRUE(log.Contains(LogChannel::Error, "broken widget"));
    EXPECT_TRUE(Near(w.renderer.ReadPixel(5, 5), kBlue));   // the overlay drew over the interface
    EXPECT_TRUE(Near(w.renderer.ReadPixel(15, 15), kRed));  // what the failing pass drew stays
}

TEST(RenderHeadless, GeometryKeepsItsOrderWhateverShapeItHas) {
    // One batch: a red square, a blue diamond (turned, so drawn as triangles) over it, then a small
    // green square over both; and a texture mapped backwards.
    World w;
    const Color green = Color::FromHex(0x43A047);
    auto halves = Texture::FromCairo(2, 1, [](cairo_t* cr) {
        cairo_rectangle(cr, 0, 0, 1, 1);
        CairoArt::Fill(cr, kRed);
        cairo_rectangle(cr, 1, 0, 1, 1);
        CairoArt::Fill(cr, kBlue);
    });
    w.renderer.AddPass(RenderOrder::Interface, [&](Renderer& r) {
        using V = Renderer::Vertex;
        std::vector<V> v = {
            {{0, 0}, kRed, {}},     {{200, 0}, kRed, {}},    {{200, 200}, kRed, {}},  {{0, 200}, kRed, {}},
            {{100, 20}, kBlue, {}}, {{180, 100}, kBlue, {}}, {{100, 180}, kBlue, {}}, {{20, 100}, kBlue, {}},
            {{80, 80}, green, {}},  {{120, 80}, green, {}},  {{120, 120}, green, {}}, {{80, 120}, green, {}},
        };
        // Each six indices form two triangles that share a diagonal: vertices 0 to 3 are the red
        // square, 4 to 7 the diamond, 8 to 11 the green square. Their order here is all that
        // decides what covers what, so drawing the squares separately from the diamond would break
        // the stacking.
        std::vector<int> idx = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7, 8, 9, 10, 8, 10, 11};
        r.DrawGeometry(nullptr, v, idx);
        // u falls from 1 at x = 300 to 0 at x = 400. Pixel 320 therefore samples u = 0.8, in the
        // blue right half of the texture, and pixel 380 samples 0.2, in the red half.
        std::vector<V> t = {{{300, 0}, Color::white(), {1, 0}},
                            {{400, 0}, Color::white(), {0, 0}},
                            {{400, 50}, Color::white(), {0, 1}},
                            {{300, 50}, Color::white(), {1, 1}}};
        r.DrawGeometry(halves.get(), t, {0, 1, 2, 0, 2, 3});
    });
    w.engine.Frame();
    EXPECT_TRUE(Near(w.renderer.ReadPixel(100, 100), green));
    // This point is 60 above the centre: within the diamond's reach of 80, but outside the green
    // square, whose top is at row 80.
    EXPECT_TRUE(Near(w.renderer.ReadPixel(100, 40), kBlue));
    EXPECT_TRUE(Near(w.renderer.ReadPixel(10, 10), kRed));
    EXPECT_TRUE(Near(w.renderer.ReadPixel(320, 25), kBlue));  // mirrored: blue on the left
    EXPECT_TRUE(Near(w.renderer.ReadPixel(380, 25), kRed));
}

TEST(RenderHeadless, ATurnedTexturedRectangleShowsItsTexelsTurnedInPlace) {
    // A 40 x 20 texture, red on the left, blue on the right, drawn three times its size, turned about
    // (200, 200) as a spinning coin is; kept copies or not, tinted or not.
    struct Case {
        float angle;  // degrees, clockwise on screen
        float alpha;
        bool keep;
    } cases[] = {{30, 1, true}, {90, 1, true}, {200, 1, false}, {-45, 0.5f, true}, {-45, 0.5f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.angle << " degrees, alpha " << c.alpha << ", kept " << c.keep);
        World w(400, 400);
        w.renderer.cacheScaledCopies = c.keep;
        auto halves = Texture::FromCairo(40, 20, [](cairo_t* cr) {
            cairo_rectangle(cr, 0, 0, 20, 20);
            CairoArt::Fill(cr, kRed);
            cairo_rectangle(cr, 20, 0, 20, 20);
            CairoArt::Fill(cr, kBlue);
        });
        const float rad = c.angle * Mathf::Deg2Rad, cs = std::cos(rad), sn = std::sin(rad);
        // Turns an offset from the centre into a frame position. As y points down, a positive
        // angle turns clockwise: at 90 degrees (-30, 0) lands on (200, 170), above the centre.
        // Corners and sampled points both go through it, so the same offsets serve every angle.
        auto at = [&](float x, float y) { return Vector2{200 + x * cs - y * sn, 200 + x * sn + y * cs}; };
        const Color tint = Color::white().WithAlpha(c.alpha);
        w.renderer.AddPass(RenderOrder::Interface, [&](Renderer& r) {
            using V = Renderer::Vertex;
            std::vector<V> v = {{at(-60, -30), tint, {0, 0}},
                                {at(60, -30), tint, {1, 0}},
                                {at(60, 30), tint, {1, 1}},
                                {at(-60, 30), tint, {0, 1}}};
            r.DrawGeometry(halves.get(), v, {0, 1, 2, 0, 2, 3});
        });
        for (int frame = 0; frame < 4; ++frame) {  // the last ones from kept copies, where kept
            w.engine.Frame();
            auto pixel = [&](float x, float y) {
                const Vector2 p = at(x, y);
                return w.renderer.ReadPixel(int(std::floor(p.x)), int(std::floor(p.y)));
            };
            const Color black = Color::black();
            // The rectangle reaches 60 by 30 from its centre. The samples at (-50, -22) and (50,
            // 22) are 10 and 8 inside its edges, and the two black ones are 10 outside.
            EXPECT_TRUE(Near(pixel(-30, 0), testsupport::Over(kRed.WithAlpha(c.alpha), black)));
            EXPECT_TRUE(Near(pixel(-50, -22), testsupport::Over(kRed.WithAlpha(c.alpha), black)));
            EXPECT_TRUE(Near(pixel(30, 0), testsupport::Over(kBlue.WithAlpha(c.alpha), black)));
            EXPECT_TRUE(Near(pixel(50, 22), testsupport::Over(kBlue.WithAlpha(c.alpha), black)));
            EXPECT_TRUE(Near(pixel(0, 40), black));  // beyond the long side
            EXPECT_TRUE(Near(pixel(70, 0), black));  // beyond the short side
        }
    }
}

TEST(RenderHeadless, DrawingOnDemandDrawsOnlyWhenPixelsAreRead) {
    Engine engine;
    Renderer& r = engine.GetService<Renderer>();
    RenderSettings settings;
    settings.headless = true;
    settings.drawEveryFrame = false;
    ASSERT_TRUE(r.Init(settings));
    int draws = 0;
    Color fill = kRed;
    // Both captures are by reference: the count survives the pass, and the fill colour is looked
    // up when the drawing happens, not when the pass is added.
    r.AddPass(RenderOrder::Interface, [&](Renderer& rr) {
        ++draws;
        rr.FillRect({0, 0, 50, 50}, fill);
    });
    engine.RunFrames(30);
    EXPECT_EQ(draws, 0);
    EXPECT_TRUE(Near(r.ReadPixel(10, 10), kRed));
    EXPECT_TRUE(Near(r.ReadPixel(60, 60), Color::black()));
    EXPECT_EQ(draws, 1);  // one drawing serves every read of the frame

    fill = kBlue;
    // A new frame makes the earlier drawing stale, so SaveScreenshot has to draw again: the file
    // shows blue and the count rises to 2.
    engine.Frame();
    const testsupport::TempDataFolder folder("render");
    const auto path = folder / "lazy.png";
    EXPECT_TRUE(r.SaveScreenshot(path.string()));
    EXPECT_TRUE(Near(PngPixel(path.string(), 10, 10), kBlue));
    EXPECT_EQ(draws, 2);
}

TEST(RenderHeadless, TheTitleIsTheProductNameUnlessTheSettingsGiveOne) {
    struct Case {
        const char* name;
        AppInfo info;
        std::string title;
        std::string expected;
    } cases[] = {
        {"NothingGiven", {}, "", "Game"},
        {"ProductName", {.name = "Test Game"}, "", "Test Game"},
        {"OwnTitle", {.name = "Test Game"}, "Level editor", "Level editor"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the engine, so the app info is in place when Init picks the title and is
        // dropped only after the engine is gone.
        ScopedAppInfo info(c.info);
        Engine engine;
        Renderer& r = engine.GetService<Renderer>();
        RenderSettings settings;
        settings.headless = true;
        settings.title = c.title;
        ASSERT_TRUE(r.Init(settings));
        EXPECT_EQ(r.title(), c.expected);
    }
}

TEST(RenderHeadless, WindowWithoutADisplayFailsWithAMessage) {
    // No display of any kind this process could reach.
    auto keep = [](const char* name) {
        // The value is copied because the pointer from getenv may not survive the setenv and
        // unsetenv calls below. nullopt keeps an unset variable apart from an empty one, so that
        // it can be unset again at the end.
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    auto display = keep("DISPLAY"), wayland = keep("WAYLAND_DISPLAY"), driver = keep("SDL_VIDEODRIVER");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    // Naming just these two drivers keeps SDL from settling for one that needs no display, such as
    // its dummy driver.
    setenv("SDL_VIDEODRIVER", "x11,wayland", 1);

    {
        Engine engine;
        Renderer& r = engine.GetService<Renderer>();
        std::string error;
        RenderSettings settings;
        // The checks in this test are EXPECT, not ASSERT: a failed ASSERT would return before the
        // environment is restored and affect later tests in the process.
        EXPECT_FALSE(r.Init(settings, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(r.initialized());
        EXPECT_EQ(r.window(), nullptr);
        engine.Frame();  // nothing to draw into, and no harm
        // The same service can still go headless.
        settings.headless = true;
        EXPECT_TRUE(r.Init(settings, &error)) << error;
    }

    auto restore = [](const char* name, const std::optional<std::string>& v) {
        if (v)
            setenv(name, v->c_str(), 1);
        else
            unsetenv(name);
    };
    restore("DISPLAY", display);
    restore("WAYLAND_DISPLAY", wayland);
    restore("SDL_VIDEODRIVER", driver);
}

}  // namespace
