#pragma once
// The component through which the program is entered: loads the settings asset, starts the outside
// services in their fixed order, keeps the loading screen up for the A/B wait and then hands over to the
// game flow exactly once. Also forwards pause and resume to the services.
#include <functional>

#include "base/Singleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "zest/DevelopmentMode.h"
#include "zest/ZestGameConfig.h"

namespace Zest::AppRater {
class ZestAppRaterCustomUI;
}

namespace Zest {

class ZestBehaviour : public Singleton<ZestBehaviour> {
public:
    static constexpr const char* TAG = "ZestBehaviour";

    // Scene settings.
    DevelopmentMode DevMode = DevelopmentMode::Prototype;
    engine::Handle<engine::GameObject> gameAnalyticsTemplate;
    engine::Handle<AppRater::ZestAppRaterCustomUI> appRaterUI;
    engine::Handle<engine::GameObject> bannerBackgroundTemplate;
    engine::Handle<engine::GameObject> startGameLoadingCanvas;
    // The game flow's entry, called once the loading screen is gone. The scene wires it to
    // GameController's SetupFinishedAndStartGame (the game depends on this layer, not the other way).
    std::function<void()> setupFinishedAndStartGame;

    ZestGameConfig config;
    static inline bool startCalled = false;

    static ZestGameConfig GetGameConfig();
    static void InvokeAfter(std::function<void()> action, float duration);
    static void InvokeRoutine(engine::Routine routine);
    static void InvokeCondition(std::function<bool()> waitUntilMeetCondition, std::function<void()> action,
                                float minWaitTime, float maxWaitTime);

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool pauseStatus) override;
    void OnDestroy() override;

private:
    void InitAppRater();
    void InitGdpr();
    void SetConsent(bool isConsented);
    void UpdateConsent(bool isConsented);
    void InitGameAnalytics();
    void AddOrUpdatePlatform(engine::RuntimePlatform platform, const std::string& gameKey,
                             const std::string& secretKey);
    void InitFacebook();
    void InitZestAnalytics(bool consent);
    void InitZestAds(bool consent);
    void InitCrossPromo();
    void InitABTest();

    static engine::RoutineHandle RunOnSharedInstance(engine::Routine routine);
    static engine::Routine InvokeAfterRoutine(std::function<void()> action, float duration);
    static engine::Routine InvokeConditionRoutine(std::function<bool()> condition, std::function<void()> action,
                                                  float minWaitTime, float maxWaitTime);
};

}  // namespace Zest
