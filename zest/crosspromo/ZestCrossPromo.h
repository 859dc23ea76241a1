#pragma once
// The entry point of the cross promotion. A show asked for before Init is answered with a failure at
// once and repeated when Init runs, unless a Hide cancelled it.
#include <functional>

namespace Zest::CrossPromo {

class AssetModel;

class ZestCrossPromo {
public:
    static constexpr const char* TAG = "CrossPromotion";

    static void Init();
    // onSuccess follows when a video has been shown, onFailure when none can be.
    static void Show(std::function<void(const AssetModel&)> onSuccess, std::function<void()> onFailure);
    static void Hide();

    static bool IsInitialized();

private:
    static void InvokeOnErrorReceivedCallback_Internal(const char* message);
};

}  // namespace Zest::CrossPromo
