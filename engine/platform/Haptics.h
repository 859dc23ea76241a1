#pragma once
// Haptic feedback: one medium pulse through the first haptic device that can rumble. Without a window
// (headless) or without such a device a pulse does nothing; pulses are counted either way for tests.
// In the browser the pulse is the page's vibration, where it has one (HapticsWeb.cpp).
#include "engine/core/Engine.h"

typedef struct _SDL_Haptic SDL_Haptic;

namespace engine {

class Haptics : public Service {
public:
    Haptics() = default;
    ~Haptics() override;
    Haptics(const Haptics&) = delete;
    Haptics& operator=(const Haptics&) = delete;

    static Haptics& Get() { return Engine::Current().GetService<Haptics>(); }

    static constexpr float MediumStrength = 0.5f;
    static constexpr int MediumMilliseconds = 40;

    void PlayMedium();
    // Pulses asked for since the service started, played or not.
    int pulseCount() const { return pulses_; }
    // Looks for a device the first time (only with a window).
    bool hasDevice();

private:
    bool tried_ = false;
    // SDL's device on the desktop, the page's vibration in the browser.
    [[maybe_unused]] bool subsystem_ = false;
    [[maybe_unused]] bool available_ = false;
    [[maybe_unused]] SDL_Haptic* device_ = nullptr;
    int pulses_ = 0;
};

}  // namespace engine
