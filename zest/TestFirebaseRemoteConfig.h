#pragma once
// Developer screen for the remote configuration, drawn with the immediate-mode interface: shows the
// current values and keys, fetches, and keeps a log of what happened. Its defaults are added to the
// service's, never in place of the game's.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "sdk/remoteconfig/DependencyStatus.h"
#include "sdk/remoteconfig/FetchResult.h"

namespace Zest {

// The look of the screen.
struct GUISkin {
    float fontScale = 2.5f;
    float buttonHeight = 120;
};

class TestFirebaseRemoteConfig : public engine::Script<TestFirebaseRemoteConfig> {
public:
    static constexpr int kMaxLogSize = 16382;

    GUISkin fb_GUISkin;
    // Output pixels from the top left to the scene's own widgets; none: the screen has it all.
    std::function<float()> guiTop;
    engine::Vector2 controlsScrollViewVector;
    engine::Vector2 scrollViewVector;
    bool UIEnabled = true;
    std::string logText;
    sdk::remoteconfig::DependencyStatus dependencyStatus =
        sdk::remoteconfig::DependencyStatus::UnavailableOther;
    bool isFirebaseInitialized = false;

    TestFirebaseRemoteConfig() = default;
    TestFirebaseRemoteConfig(const TestFirebaseRemoteConfig& other);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void DebugLog(const std::string& text);
    void DisplayData();
    void DisplayAllKeys();
    void FetchDataAsync();
    void DisableUI() { UIEnabled = false; }
    void EnableUI() { UIEnabled = true; }

    // The log after appending: at most kMaxLogSize characters, the newest kept, cut at a line break
    // when one leaves something.
    static std::string Trimmed(std::string log);

    // Whether the last pass drew the split in portrait (buttons above the log).
    bool lastPassPortrait() const { return lastPortrait_; }

private:
    void InitializeFirebase();
    void FetchComplete(const sdk::remoteconfig::FetchResult& result);
    void OnGUI();

    int windowId_ = 0;
    bool scrollToEnd_ = false;
    bool lastPortrait_ = true;
    // Fetch results arrive on the service's thread and are handled on the next frame; the list is shared
    // with the callback so that a result arriving after the screen is gone has somewhere to go.
    struct Pending {
        std::mutex mutex;
        std::vector<sdk::remoteconfig::FetchResult> results;
    };
    std::shared_ptr<Pending> pending_ = std::make_shared<Pending>();
};

}  // namespace Zest
