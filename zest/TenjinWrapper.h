#pragma once
// Wraps the attribution SDK: initialises it with the consent value, reconnects on resume and queues
// custom events sent before initialisation. The API key comes from the settings asset.
#include <string>

namespace Zest::Analytics {

class TenjinWrapper {
public:
    static constexpr const char* TAG = "TenjinWrapper";

    static void InitWithConsent(bool consentValue);
    static void SetConsent(bool value);
    static void Connect();
    // Sent at once once initialised; until then queued in order.
    static void TrackTenjinCustomEvent(const std::string& eventName);

    static bool IsInitialized();
};

}  // namespace Zest::Analytics
