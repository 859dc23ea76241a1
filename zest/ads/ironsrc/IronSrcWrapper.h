#pragma once
// The ads manager's door to the mediation SDK. The adapter that initialises the SDK per ad unit is not
// built in yet: until it is, the SDK is never initialised and consent and pause have nowhere to go.
namespace Zest::Ads::IronSrcMediation {

class IronSrcWrapper {
public:
    // True once the banner unit has been initialised with the SDK.
    static bool IsSdkInitialized() { return false; }
    static void SetConsent(bool /*consent*/) {}
    static void AppPause(bool /*pauseStatus*/) {}
};

}  // namespace Zest::Ads::IronSrcMediation
