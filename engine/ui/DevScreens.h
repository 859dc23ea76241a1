#pragma once
// Immediate-mode developer screens (Dear ImGui) drawn over everything. Code registers a window
// function that issues ImGui calls each frame. With a window, ImGui's SDL2 platform backend reads the
// mouse and keyboard; headless, the engine's pointer events are fed in, one change per frame. The draw
// lists go through SDL_RenderGeometry. Presses on a developer window do not reach the game.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"

struct ImGuiContext;
struct ImDrawData;
union SDL_Event;

namespace engine {

class Renderer;
class Texture;

class DevScreens : public Service {
public:
    static constexpr int InputPriority = 200;

    DevScreens();
    ~DevScreens() override;
    DevScreens(const DevScreens&) = delete;
    DevScreens& operator=(const DevScreens&) = delete;

    // Starts ImGui once the renderer is up; false (with an error line) without one.
    bool Init();
    bool initialized() const { return context_ != nullptr; }

    // A function called every frame between ImGui's NewFrame and Render; returns an id for Remove.
    int Add(std::function<void()> draw);
    void Remove(int id);
    bool visible = true;

    // Whether a point of the output (pixels, origin top left) is on a developer window.
    bool IsOverWindow(Vector2 pixel) const;
    // Triangles drawn in the last frame (tests).
    int lastTriangleCount() const { return lastTriangles_; }

private:
    struct Window {
        int id;
        std::function<void()> draw;
        bool removed = false;
    };
    struct MouseState {
        Vector2 position;
        bool down;
    };

    void Draw(Renderer& renderer);
    void RenderDrawData(Renderer& renderer, ImDrawData* data);
    bool OnPointer(const PointerEvent& e);
    // Whether a canvas drawn over these screens takes input at a point of the output.
    bool CoveredAt(Vector2 pixel) const;
    static int EventWatch(void* self, SDL_Event* event);
    // The window's press under way landed on something drawn over these screens.
    bool pressCovered_ = false;

    Engine* engine_ = nullptr;
    ImGuiContext* context_ = nullptr;
    bool platformBackend_ = false;
    std::shared_ptr<Texture> fontTexture_;
    int passId_ = 0;
    int consumerId_ = 0;
    std::vector<Window> windows_;
    int nextId_ = 1;
    std::vector<Rect> windowRects_;  // ImGui units, as of the last frame
    Vector2 framebufferScale_{1, 1};
    std::vector<MouseState> pending_;
    MouseState mouse_{{-1, -1}, false};
    bool capturing_ = false;
    int lastTriangles_ = 0;
};

}  // namespace engine
