#pragma once
// The entry point of the cross promotion. A show asked for before Init is answered with a failure at
// once and repeated when Init runs, unless a Hide cancelled it.
#include <functional>
#include <string>

namespace Zest::CrossPromo {

class AssetModel;
class CrossPromoInfo;
class EventManager;
class LoomRestClient;

class ZestCrossPromo {
public:
    static constexpr const char* TAG = "CrossPromotion";

    static void Init();
    // onSuccess follows when a video has been shown (again for every later video of the rotation),
    // onFailure when none can be.
    static void Show(std::function<void(const AssetModel&)> onSuccess, std::function<void()> onFailure);
    static void Hide();

    static bool IsInitialized();
    // The shared state and the event object; nullptr before Init.
    static CrossPromoInfo* Info();
    static EventManager* Callback();
    static LoomRestClient* RestClient();

    static void RegisterInternalCallbacks();
    static void InvokeInitCompleteCallback_Internal(const std::string& format);
    static void InvokeOnShownCallback_Internal(const AssetModel* asset);
    static void InvokeOnClickCallback_Internal(const AssetModel* asset);
    static void InvokeOnErrorReceivedCallback_Internal(const std::string* e);

    // One GET to a tracking address, answer ignored; only http and https, never with a header.
    static void SendTracking(const std::string& url);
};

}  // namespace Zest::CrossPromo
