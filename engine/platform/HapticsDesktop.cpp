#include "engine/platform/Haptics.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

bool HasWindow() {
    Renderer* r = Engine::HasCurrent() ? Engine::Current().FindService<Renderer>() : nullptr;
    return r && r->initialized() && !r->headless() && r->window();
}

}  // namespace

Haptics::~Haptics() {
    if (device_) SDL_HapticClose(device_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

bool Haptics::hasDevice() {
    if (tried_) return device_ != nullptr;
    if (!HasWindow()) return false;
    tried_ = true;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return false;
    subsystem_ = true;
    for (int i = 0; i < SDL_NumHaptics() && !device_; ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (!h) continue;
        if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
            device_ = h;
            const char* name = SDL_HapticName(i);
            Log::Info(std::string("Haptics: ") + (name ? name : "device " + std::to_string(i)));
        } else {
            SDL_HapticClose(h);
        }
    }
    return device_ != nullptr;
}

void Haptics::PlayMedium() {
    ++pulses_;
    if (hasDevice()) SDL_HapticRumblePlay(device_, MediumStrength, MediumMilliseconds);
}

}  // namespace engine
