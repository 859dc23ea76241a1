#pragma once
// The renderer: an SDL2 renderer into the window or, headless, into an offscreen surface.
// Drawing is done in passes, lowest order first: the world (sprites, particles) at 0, the interface
// at 100, full-screen overlays at 200, developer screens at 300. The passes draw the game's picture,
// which is the whole output or a centred column of it (see SetGameAreaShape).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/StateHash.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Texture;

struct RenderSettings {
    int width = 540;  // window size in screen points (portrait)
    int height = 1170;
    bool headless = false;
    std::string title;  // the window's; none: the product name the program gave (AppInfo)
    // Headless only: when off, a frame is drawn only once its pixels are read (screenshot, ReadPixel),
    // so long simulated runs do not pay for software drawing they never look at.
    bool drawEveryFrame = true;
};

namespace RenderOrder {
// Passes at or below this order paint the output around the game's column (output pixels), and only
// while the game does not fill the output.
inline constexpr int Surround = -1000;
inline constexpr int World = 0;
inline constexpr int Interface = 100;
inline constexpr int Overlay = 200;
inline constexpr int Developer = 300;
}  // namespace RenderOrder

class Renderer : public Service {
public:
    Renderer();
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Opens the window (false with a message when no display can be opened) or the offscreen target,
    // and registers the frame's render phase with the running engine.
    bool Init(const RenderSettings& settings, std::string* error = nullptr);
    bool initialized() const;
    bool headless() const;
    // Drawing on the processor (headless, or a window without an accelerated renderer).
    bool software() const;
    // The window title (kept headless too, where no window shows it).
    const std::string& title() const;

    // The game's picture in pixels: what passes, cameras, canvases and pointer positions refer to.
    int pixelWidth() const;
    int pixelHeight() const;
    // The whole output in pixels (larger than the window's points on high-density screens).
    int outputWidth() const;
    int outputHeight() const;
    // Where the game's picture lies in the output (pixels, y down): all of it, or, once the output is
    // wider than `widestAspect` (width / height; 0 never), a centred column of the full height at
    // `columnAspect`, so that a portrait game keeps its shape in a landscape window.
    void SetGameAreaShape(float widestAspect, float columnAspect);
    Rect gameArea() const;
    // Follows a window resize; headless, resizes the offscreen surface.
    void Resize(int width, int height);

    SDL_Renderer* sdl() const;
    SDL_Window* window() const;
    // What the passes draw into: the game's column while it does not fill the output, else headless the
    // offscreen frame (null: the window). A pass that switches SDL's render target must switch back.
    SDL_Texture* frameTarget() const;
    // On the processor, the surface SDL draws into with no render target set (headless at its first
    // size, or the window's); null where there is none.
    SDL_Surface* outputSurface() const;

    // A pass draws part of the frame; returns an id for RemovePass. Its state adds to the fingerprint
    // of everything its drawing depends on and returns true, or returns false when that cannot be told;
    // a pass without one is drawn every frame.
    using PassState = std::function<bool(StateHash&)>;
    int AddPass(int order, std::function<void(Renderer&)> pass, PassState state = {});
    void RemovePass(int id);

    // Clears, runs the passes, presents: only when the frame's fingerprint differs from the one drawn
    // last (or cannot be told, or the output was invalidated). Called by the engine's render phase.
    void RenderFrame();
    // The output must be drawn again whatever the fingerprint says (the window was exposed, its
    // textures were lost).
    void Invalidate();
    // Frames drawn, and frames drawn and shown (presented in the window, flushed headless).
    long long framesDrawn() const;
    long long framesPresented() const;
    // While the last frame's picture differed from the one before it, the next frame is needed: things
    // that change the picture on their own (an animation in an update) change it again. Not drawing
    // every frame (headless), the picture is compared with the one seen when last asked.
    bool IsMoving() const override;
    // Set while a pass draws right after the passes' states were taken in the same RenderFrame (a pass
    // may draw from what its state gathered), else 0.
    std::uint64_t preparedSerial() const;
    std::uint64_t stateSerial() const;
    // PNG of the last rendered frame (the whole output).
    bool SaveScreenshot(const std::string& path);
    // The colour of one pixel of the last rendered frame, in output pixels (for tests and tools).
    Color ReadPixel(int x, int y);

    // Drawing helpers for passes (pixel coordinates, y down).
    void FillRect(const Rect& r, Color c);
    // Tinted, optionally rotated (degrees, clockwise on screen) about the rectangle's centre.
    void DrawTexture(const Texture& t, const Rect& dst, Color tint, float angle = 0,
                     const Rect* src = nullptr);
    // Triangles with per-vertex colour and texture coordinates (null texture = flat colour).
    struct Vertex {
        Vector2 position;
        Color color;
        Vector2 uv;
    };
    void DrawGeometry(const Texture* t, const std::vector<Vertex>& vertices, const std::vector<int>& indices);
    void DrawGeometry(const Texture* t, const Vertex* vertices, int vertexCount, const int* indices,
                      int indexCount);
    // Clip to a rectangle (pixels) until ClearClip.
    void SetClip(const Rect& r);
    void ClearClip();

    Color clearColor = Color::black();

    // Software renderer: a texture copied at another size again and again is kept stretched to that
    // size, so the copy does not scale each frame (the pixels are the same: SDL stretches first,
    // then blends). A tinted copy into the game's frame is drawn as its texels stretched and
    // modulated, then blended untinted; where its tint holds frame after frame that is kept too, so
    // it skips the per-pixel colour modulation. Turned rectangles (a spinning coin) are drawn as
    // turned copies, on nearest texels, and use the same. Off draws the same pixels without keeping
    // anything.
    bool cacheScaledCopies = true;
    // Software renderer: turned copies are made by our own turn of the sprite's texels into its box
    // (TurnedSprite), then blended as SDL blends its own: the same pixels without SDL's surfaces made
    // and cleared per copy. Off: SDL_RenderCopyEx turns them.
    bool ownTurnedCopies = true;
    // The bound of the kept copies, in pixels.
    long long scaledCacheBudget = 4'000'000;
    long long scaledCachePixels() const;
    int scaledCacheEntries() const;

private:
    friend class Texture;
    // Textures die with their SDL renderer; the renderer lets go of the ones still alive when it goes.
    void Track(Texture* t);
    void Untrack(Texture* t);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
