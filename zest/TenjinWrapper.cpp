#include "zest/TenjinWrapper.h"

#include "base/ZestLog.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "sdk/attribution/Tenjin.h"
#include "zest/ZestGameConfig.h"

#include <deque>
#include <exception>

namespace Zest::Analytics {

using sdk::attribution::Tenjin;

namespace {

// One app run's state; it lives as long as the engine that runs the app (as does the SDK's instance).
struct TenjinState : engine::Service {
    bool isInitialized = false;
    Tenjin* instance = nullptr;
    std::deque<std::string> eventsQueue;
};

// Looked up on each call instead of being kept in a static, so the state follows the current
// engine.
TenjinState& State() {
    return engine::Engine::Current().GetService<TenjinState>();
}

}  // namespace

void TenjinWrapper::InitWithConsent(bool consentValue) {
    ZestLog::Log(TAG, "Initializing TenjinWrapper");
    auto& s = State();
    const std::string apiKey = ZestGameConfig::Load().TenjinApiKey;
    try {
        Tenjin& instance = Tenjin::GetInstance(apiKey);
        instance.Init(apiKey);
        // Stored after Init has returned, so a throw there leaves the pointer as it was.
        s.instance = &instance;
    } catch (const std::exception& e) {
        // Without a usable key the service stays off and events stay queued; the start-up goes on.
        ZestLog::LogE(TAG, std::string("The attribution service could not be started: ") + e.what());
        return;
    }
    // Must precede the next calls: Connect and SetConsent return at once while this is false, and
    // tracking would put each event back in the queue.
    s.isInitialized = true;
    Connect();
    SetConsent(consentValue);
    // Runs after the consent is set, so an opt-out reaches the SDK before any waiting event.
    while (!s.eventsQueue.empty()) {
        // The name is moved out before the pop, which destroys the front element.
        std::string eventName = std::move(s.eventsQueue.front());
        s.eventsQueue.pop_front();
        TrackTenjinCustomEvent(eventName);
    }
}

void TenjinWrapper::Connect() {
    auto& s = State();
    if (!s.isInitialized) return;
    ZestLog::Log(TAG, "Connect");
    s.instance->Connect();
}

void TenjinWrapper::SetConsent(bool value) {
    auto& s = State();
    if (!s.isInitialized) return;
    ZestLog::Log(TAG, "Set Consent: " + engine::ToText(value));
    if (value)
        s.instance->OptIn();
    else
        s.instance->OptOut();
}

void TenjinWrapper::TrackTenjinCustomEvent(const std::string& eventName) {
    auto& s = State();
    ZestLog::Log(TAG, "Track custom event: " + eventName);
    if (s.isInitialized)
        s.instance->SendEvent(eventName);
    else
        s.eventsQueue.push_back(eventName);
}

bool TenjinWrapper::IsInitialized() {
    return State().isInitialized;
}

}  // namespace Zest::Analytics
