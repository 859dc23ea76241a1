#include "engine/ui/DevScreens.h"

#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace {

constexpr std::size_t kMaxPendingMouse = 32;

// Given to ImGui's error recovery as its log callback, so the repairs it makes are not reported.
void IgnoreImGuiError(void*, const char*, ...) {}

}  // namespace

DevScreens::DevScreens() : engine_(&Engine::Current()) {
    windows_.reserve(8);
    windowRects_.reserve(16);
    pending_.reserve(kMaxPendingMouse);
}

DevScreens::~DevScreens() {
    if (!context_) return;
    // The services are looked up only while the engine this object was made in is still the
    // current one.
    if (Engine::HasCurrent() && &Engine::Current() == engine_) {
        if (Renderer* r = engine_->FindService<Renderer>()) r->RemovePass(passId_);
        if (Input* input = engine_->FindService<Input>()) input->RemovePointerConsumer(consumerId_);
    }
    // The backend shutdown and GetIO below act on the current context, so this one must be
    // selected first.
    ImGui::SetCurrentContext(context_);
    if (platformBackend_) {
        // The watch goes before the backend, because EventWatch passes events on to it.
        SDL_DelEventWatch(&DevScreens::EventWatch, this);
        ImGui_ImplSDL2_Shutdown();
    }
    // Cleared before the texture is released, so the atlas does not keep a pointer to it.
    ImGui::GetIO().Fonts->SetTexID(nullptr);
    fontTexture_.reset();
    ImGui::DestroyContext(context_);
    context_ = nullptr;
}

bool DevScreens::Init() {
    if (context_) return true;
    Renderer* r = engine_->FindService<Renderer>();
    if (!r || !r->initialized()) {
        Log::Error("Cannot start the developer screens: the renderer is not initialised.");
        return false;
    }
    IMGUI_CHECKVERSION();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    // Nothing of ImGui's own is written next to the program.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.BackendRendererName = "engine_sdl_geometry";
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    ImGui::StyleColorsDark();

    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    SDL_Surface* atlas = SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (atlas) {
        fontTexture_ = Texture::FromSurface(atlas);
        SDL_FreeSurface(atlas);
    }
    if (!fontTexture_) {
        Log::Error("Cannot make the developer screens' font texture.");
        ImGui::DestroyContext(context_);
        context_ = nullptr;
        return false;
    }
    io.Fonts->SetTexID(static_cast<ImTextureID>(fontTexture_->sdl()));

    if (r->window()) {
        platformBackend_ = ImGui_ImplSDL2_InitForSDLRenderer(r->window());
        // The window's event loop belongs to the platform layer; a watch sees every event it pumps.
        if (platformBackend_) SDL_AddEventWatch(&DevScreens::EventWatch, this);
    }
    // Shown, the developer screens follow the pointer and their values every frame.
    passId_ = r->AddPass(
        RenderOrder::Developer, [this](Renderer& out) { Draw(out); },
        [this](StateHash& h) {
            const bool shown = visible && !windows_.empty();
            h.Add(shown);
            return !shown;
        });
    consumerId_ = Input::Get().AddPointerConsumer(InputPriority,
                                                  [this](const PointerEvent& e) { return OnPointer(e); });
    return true;
}

bool DevScreens::CoveredAt(Vector2 pixel) const {
    // A dialog, popup or full-screen ad drawn over these screens takes the press.
    auto* events = engine_->FindService<EventSystem>();
    Canvas* canvas = nullptr;
    return events && events->RaycastAt(pixel, &canvas) && canvas &&
           canvas->sortingOrder >= Canvas::AboveDeveloperScreens;
}

int DevScreens::EventWatch(void* self, SDL_Event* event) {
    auto* screens = static_cast<DevScreens*>(self);
    // ImGui reads the window's mouse itself: a press on something drawn over it never reaches it.
    if (event->type == SDL_MOUSEBUTTONDOWN || event->type == SDL_MOUSEBUTTONUP) {
        if (event->type == SDL_MOUSEBUTTONDOWN) {
            Vector2 pixel{float(event->button.x), float(event->button.y)};
            if (Renderer* r = screens->engine_->FindService<Renderer>(); r && r->window()) {
                int ww = 1, wh = 1;
                SDL_GetWindowSize(r->window(), &ww, &wh);
                pixel = {pixel.x * float(r->outputWidth()) / float(std::max(ww, 1)),
                         pixel.y * float(r->outputHeight()) / float(std::max(wh, 1))};
            }
            screens->pressCovered_ = screens->CoveredAt(pixel);
        }
        const bool covered = screens->pressCovered_;
        if (event->type == SDL_MOUSEBUTTONUP) screens->pressCovered_ = false;
        if (covered) return 0;
    }
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(screens->context_);
    ImGui_ImplSDL2_ProcessEvent(event);
    ImGui::SetCurrentContext(previous);
    return 0;
}

int DevScreens::Add(std::function<void()> draw) {
    int id = nextId_++;
    windows_.push_back({id, std::move(draw)});
    return id;
}

// Only marks the entry, so a window function may remove itself while it runs; the next Draw erases
// it.
void DevScreens::Remove(int id) {
    for (auto& w : windows_)
        if (w.id == id) w.removed = true;
}

bool DevScreens::IsOverWindow(Vector2 pixel) const {
    // The rectangles are in ImGui units: at a framebuffer scale of 2, pixel x 300 is compared as
    // 150.
    Vector2 p{pixel.x / framebufferScale_.x, pixel.y / framebufferScale_.y};
    for (const Rect& r : windowRects_)
        if (p.x >= r.x && p.x < r.xMax() && p.y >= r.y && p.y < r.yMax()) return true;
    return false;
}

bool DevScreens::OnPointer(const PointerEvent& e) {
    // Only presses that start on a developer window are ImGui's; the others belong to the game, which
    // also gets their releases, so ImGui sees them as hovering.
    bool mine = capturing_;
    if (e.phase == PointerPhase::Down)
        mine = capturing_ = visible && IsOverWindow(e.position) && !CoveredAt(e.position);
    if (e.phase == PointerPhase::Up) capturing_ = false;
    if (!platformBackend_) {
        if (pending_.size() >= kMaxPendingMouse) pending_.erase(pending_.begin());
        pending_.push_back({e.position, capturing_});
    }
    return mine;
}

void DevScreens::Draw(Renderer& renderer) {
    std::erase_if(windows_, [](const Window& w) { return w.removed; });
    // Cleared before the early return, so hidden screens leave no rectangles behind to catch
    // presses.
    windowRects_.clear();
    lastTriangles_ = 0;
    if (!visible || windows_.empty()) return;
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    if (platformBackend_) {
        ImGui_ImplSDL2_NewFrame();
    } else {
        io.DisplaySize = ImVec2(float(renderer.pixelWidth()), float(renderer.pixelHeight()));
        io.DisplayFramebufferScale = ImVec2(1, 1);
        // ImGui asserts that the time step is above zero, which a frame of no length would break.
        io.DeltaTime = std::max(Time::unscaledDeltaTime(), 1e-4f);
        // One change of the button per frame, so that a press and release in one frame still click.
        if (!pending_.empty()) {
            mouse_ = pending_.front();
            pending_.erase(pending_.begin());
        }
        io.MousePos = ImVec2(mouse_.position.x, mouse_.position.y);
        io.MouseDown[0] = mouse_.down;
    }
    // IsOverWindow divides by this scale, so a zero or negative one is replaced by 1.
    framebufferScale_ = {io.DisplayFramebufferScale.x > 0 ? io.DisplayFramebufferScale.x : 1,
                         io.DisplayFramebufferScale.y > 0 ? io.DisplayFramebufferScale.y : 1};

    ImGui::NewFrame();
    for (std::size_t i = 0; i < windows_.size(); ++i) {
        if (windows_[i].removed) continue;
        bool finished = false;
        Scene::Guard("developer screen", [&] {
            windows_[i].draw();
            finished = true;
        });
        // A screen that threw may have left windows open.
        if (!finished) ImGui::ErrorCheckEndFrameRecover(&IgnoreImGuiError);
    }
    ImGui::Render();

    // Child windows are skipped because they are clipped to their parent, whose rectangle already
    // covers them.
    for (ImGuiWindow* w : GImGui->Windows)
        if (w->Active && !w->Hidden && !(w->Flags & ImGuiWindowFlags_ChildWindow))
            windowRects_.push_back({w->Pos.x, w->Pos.y, w->Size.x, w->Size.y});
    RenderDrawData(renderer, ImGui::GetDrawData());
}

void DevScreens::RenderDrawData(Renderer& renderer, ImDrawData* data) {
    SDL_Renderer* sdl = renderer.sdl();
    if (!sdl || !data || data->CmdListsCount == 0) return;
    float oldX = 1, oldY = 1;
    // The renderer is shared with the other passes, so its scale is saved here and restored at the
    // end.
    SDL_RenderGetScale(sdl, &oldX, &oldY);
    // Vertices are in ImGui units; the scale makes them pixels (high-density windows).
    SDL_RenderSetScale(sdl, data->FramebufferScale.x, data->FramebufferScale.y);
    const ImVec2 origin = data->DisplayPos;
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        const ImDrawVert* vertices = list->VtxBuffer.Data;
        const ImDrawIdx* indices = list->IdxBuffer.Data;
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback) {
                // ImDrawCallback_ResetRenderState is a marker value and not a real function, so it
                // must not be called.
                if (cmd.UserCallback != ImDrawCallback_ResetRenderState) cmd.UserCallback(list, &cmd);
                continue;
            }
            // ClipRect holds two corners: (10, 20, 110, 70) with the origin at zero becomes a 100
            // x 50 rectangle at (10, 20).
            SDL_Rect clip{int(cmd.ClipRect.x - origin.x), int(cmd.ClipRect.y - origin.y),
                          int(cmd.ClipRect.z - cmd.ClipRect.x), int(cmd.ClipRect.w - cmd.ClipRect.y)};
            if (clip.w <= 0 || clip.h <= 0) continue;
            SDL_RenderSetClipRect(sdl, &clip);
            const ImDrawVert* v = vertices + cmd.VtxOffset;
            // Position, colour and texture coordinates are interleaved in ImDrawVert, hence the
            // same stride for all three. The vertex count shrinks by the offset because `v`
            // already starts there.
            SDL_RenderGeometryRaw(sdl, static_cast<SDL_Texture*>(cmd.GetTexID()), &v->pos.x,
                                  int(sizeof(ImDrawVert)), reinterpret_cast<const SDL_Color*>(&v->col),
                                  int(sizeof(ImDrawVert)), &v->uv.x, int(sizeof(ImDrawVert)),
                                  list->VtxBuffer.Size - int(cmd.VtxOffset), indices + cmd.IdxOffset,
                                  int(cmd.ElemCount), int(sizeof(ImDrawIdx)));
            lastTriangles_ += int(cmd.ElemCount / 3);
        }
    }
    SDL_RenderSetClipRect(sdl, nullptr);
    SDL_RenderSetScale(sdl, oldX, oldY);
}

}  // namespace engine
