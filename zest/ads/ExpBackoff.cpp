#include "zest/ads/ExpBackoff.h"

#include <utility>

#include "base/ZestLog.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "zest/ads/ExponentialBackoff.h"

namespace Zest::Ads {

ExpBackoff::ExpBackoff(std::function<void()> callback, std::string name)
    : Callback(std::move(callback)), Name(std::move(name)) {}

ExpBackoff::~ExpBackoff() {
    // The wait must never call back into an owner that is gone.
    Stop();
}

void ExpBackoff::Start() {
    if (_wait.IsRunning()) return;
    const float delay = Delays[_currentDelayIndex];
    if (_currentDelayIndex < static_cast<int>(Delays.size()) - 1) ++_currentDelayIndex;
    if (delay > 0) {
        // Without the scene's host (an error line says so) the wait still runs, on the engine itself.
        ExponentialBackoff* host = ExponentialBackoff::SharedInstance();
        _wait = host ? host->StartRoutine(Wait(delay)) : engine::Engine::Current().StartRoutine(Wait(delay));
    } else if (Callback) {
        Callback();
    }
}

void ExpBackoff::Reset() {
    _currentDelayIndex = 0;
    Stop();
}

// Keeps the delay index, so a Start after a plain Stop goes on with the next longer delay.
void ExpBackoff::Stop() {
    _wait.Stop();
    _wait = {};
}

engine::Routine ExpBackoff::Wait(float delay) {
    ZestLog::Log(ExponentialBackoff::TAG,
                 engine::Format("{0} will wait: {1} seconds before callback", Name, delay));
    co_await engine::WaitForSecondsRealtime(delay);
    ZestLog::Log(ExponentialBackoff::TAG, Name + " calling callback...");
    // Cleared before the callback, so a Start made inside it is not refused as already waiting.
    _wait = {};
    if (Callback) Callback();
}

}  // namespace Zest::Ads
