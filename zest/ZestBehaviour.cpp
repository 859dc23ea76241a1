#include "zest/ZestBehaviour.h"

#include <stdexcept>

#include "base/ZestLog.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/tween/Tweens.h"
#include "sdk/gameanalytics/GameAnalytics.h"
#include "sdk/social/Facebook.h"
#include "zest/TenjinWrapper.h"
#include "zest/ZestABTest.h"
#include "zest/ZestAnalytics.h"
#include "zest/ZestAppRater.h"
#include "zest/ZestKit.h"
#include "zest/ads/ZestAds.h"
#include "zest/crosspromo/ZestCrossPromo.h"

namespace Zest {

using Ads::ZestAds;
using Analytics::TenjinWrapper;
using Analytics::ZestAnalytics;
using AppRater::ZestAppRater;
using CrossPromo::ZestCrossPromo;
using sdk::gameanalytics::GameAnalytics;

// Reads the asset afresh on each call and, through Load, also replaces the shared social page
// addresses. Code that only needs a setting can use the config member filled in Awake.
ZestGameConfig ZestBehaviour::GetGameConfig() { return ZestGameConfig::Load(); }

void ZestBehaviour::Awake() {
    config = GetGameConfig();
    // Until this call the logger stands at ERROR, so inside the editor a failed settings load is
    // still reported while debug lines are held back.
    ZestLog::SetLogLevel(config.ZestLogLevelInEditor);
    engine::Application::SetTargetFrameRate(60);
    engine::Tweens::SetCapacity(500, 50);
    // The flag is static and outlives the component, so it is cleared here for a new instance
    // whose Start has not run yet.
    startCalled = false;
}

void ZestBehaviour::Start() {
    // Set before any service starts, so that ads can run coroutines from their first call on.
    // OnDestroy takes the runner away again, because InvokeRoutine depends on the shared instance.
    ZestAds::SetRoutineRunner([](engine::Routine r) { InvokeRoutine(std::move(r)); });
    try {
        if (DevMode == DevelopmentMode::Prototype) {
            InitFacebook();
            InitGameAnalytics();
            InitABTest();
        } else {
            if (bannerBackgroundTemplate) engine::Instantiate(bannerBackgroundTemplate.get());
            InitAppRater();
            InitGdpr();
            InitCrossPromo();
            InitABTest();
        }
    } catch (const std::exception& e) {
        // A failed step stops the sequence: later services are not started and the game is not begun.
        ZestLog::LogE(TAG, e.what());
        // startCalled stays false on this path, so later resumes do not raise the app-resumed
        // event.
        return;
    }
    startCalled = true;
}

void ZestBehaviour::OnDestroy() { ZestAds::SetRoutineRunner(nullptr); }

void ZestBehaviour::InitAppRater() {
    ZestLog::Log(TAG, "Initializing App Rater");
    ZestAppRater::Initialize(config.ItuneAppId, engine::Application::identifier(),
                             config.AppRaterDelayAfterLaunchInSeconds, config.AppRaterPostponeCooldownInSeconds,
                             config.AppRaterMinimumNumberOfGamesPlayed);
    ZestAppRater::SetCustomAlert(appRaterUI);
}

void ZestBehaviour::InitGdpr() {
    ZestLog::Log(TAG, "Initializing GDPR");
    SetConsent(true);
}

// Consent decides whether GameAnalytics and Facebook are started at all. ZestAnalytics and the ads
// are started either way and receive the answer as a flag. GameAnalytics comes first, so an
// exception from it leaves the other three unstarted and travels up to the catch in Start.
void ZestBehaviour::SetConsent(bool isConsented) {
    ZestLog::Log(TAG, "Set consent: " + engine::ToText(isConsented));
    if (isConsented) {
        InitGameAnalytics();
        InitFacebook();
    }
    InitZestAnalytics(isConsented);
    InitZestAds(isConsented);
}

void ZestBehaviour::UpdateConsent(bool isConsented) {
    ZestLog::Log(TAG, "Consent has been updated: " + engine::ToText(isConsented));
    ZestAnalytics::SetConsent(isConsented);
    ZestAds::SetConsent(isConsented);
}

void ZestBehaviour::InitGameAnalytics() {
    ZestLog::Log(TAG, "Initializing GameAnalytics");
    // This check has to come before the template is instantiated below, or it could find the
    // object created here.
    if (engine::Scene::Current().FindObjectOfType<GameAnalytics>())
        throw std::runtime_error(
            "Looks like GameAnalytics has been added manually to the scene. please remove your GameAnalytics "
            "object and let ZestBehaviour handle it.");
    engine::GameObject* ga = nullptr;
    if (gameAnalyticsTemplate) ga = engine::Instantiate(gameAnalyticsTemplate.get());
    AddOrUpdatePlatform(engine::RuntimePlatform::IPhonePlayer, config.GameAnalyticsIOSGameKey,
                        config.GameAnalyticsIOSSecretKey);
    AddOrUpdatePlatform(engine::RuntimePlatform::Android, config.GameAnalyticsAndroidGameKey,
                        config.GameAnalyticsAndroidSecretKey);
    GameAnalytics::SettingsGA().infoLogBuild = false;
    GameAnalytics::SettingsGA().infoLogEditor = false;
    GameAnalytics::Initialize();
    // The new object is activated last, once the keys are written and Initialize has been called.
    if (ga) ga->SetActive(true);
}

// Reuses the platform's entry when there is one, so a repeated call updates it and adds no second
// one. A negative IndexOf means no entry yet; AddPlatform then supplies the index the three
// updates write to. Both mobile platforms are filled in whichever one is running.
void ZestBehaviour::AddOrUpdatePlatform(engine::RuntimePlatform platform, const std::string& gameKey,
                                        const std::string& secretKey) {
    auto& settings = GameAnalytics::SettingsGA();
    int index = settings.IndexOf(platform);
    if (index < 0) index = settings.AddPlatform(platform);
    settings.UpdateGameKey(index, gameKey);
    settings.UpdateSecretKey(index, secretKey);
    settings.UpdateBuild(index, engine::Application::version());
}

void ZestBehaviour::InitFacebook() {
    ZestLog::Log(TAG, "Initializing Facebook");
    // Nothing waits for this callback; it only logs, and the start sequence goes on at once.
    sdk::social::Facebook::Init([] { ZestLog::Log(TAG, "Facebook Initialized"); });
}

void ZestBehaviour::InitZestAnalytics(bool consent) {
    ZestLog::Log(TAG, "Initializing ZestAnalytics");
    // The second argument is true in Production alone; every other mode passes false.
    ZestAnalytics::InitializeAnalytics(consent, DevMode == DevelopmentMode::Production);
}

void ZestBehaviour::InitZestAds(bool consent) {
    // The game limit and the consent are handed over before Init, so the ads have both when they
    // start.
    ZestAds::SetInterstitialAdsDisplayConditions(config.MaxGamesBetweenInterstitialAds);
    ZestAds::SetConsent(consent);
    ZestAds::Init(config);
}

void ZestBehaviour::InitCrossPromo() {
    if (!config.EnableCrossPromo) return;
    ZestLog::Log(TAG, "Initializing Cross Promotion...");
    ZestCrossPromo::Init();
}

void ZestBehaviour::InitABTest() {
    if (startGameLoadingCanvas) startGameLoadingCanvas->SetActive(true);
    // The routine may act many seconds later, when this component could be gone. The handle can be
    // tested for that, which a captured this pointer could not.
    engine::Handle<ZestBehaviour> self(this);
    // Polls for the A/B setup with a minimum of 2 and a maximum of 15. With the stepping in
    // InvokeConditionRoutine the game starts after about 2 seconds at the earliest and, if the
    // setup never finishes, after about 76 x 0.2 = 15.2 seconds.
    InvokeCondition(
        [] { return ZestABTest::IsInitialized(); },
        [self] {
            if (!self) return;
            if (self->startGameLoadingCanvas) engine::Destroy(self->startGameLoadingCanvas.get());
            if (self->setupFinishedAndStartGame) self->setupFinishedAndStartGame();
        },
        2, 15);
    ZestABTest::InitABTest();
}

// Ads are told of both pause and resume, while the attribution connection is made on resume only,
// even if Start has not finished.
void ZestBehaviour::OnApplicationPause(bool pauseStatus) {
    ZestAds::AppPause(pauseStatus);
    if (!pauseStatus) {
        TenjinWrapper::Connect();
        if (startCalled) ZestKit::InvokeAppResumed();
    }
}

engine::Routine ZestBehaviour::InvokeAfterRoutine(std::function<void()> action, float duration) {
    // Publisher waits run on while the game is paused in the background.
    co_await engine::WaitForSecondsRealtime(duration);
    if (action) action();
}

engine::Routine ZestBehaviour::InvokeConditionRoutine(std::function<bool()> condition, std::function<void()> action,
                                                      float minWaitTime, float maxWaitTime) {
    // The counter counts 0.2-s steps in single precision: it first reaches 2 at the 10th step and 15 only
    // at the 76th.
    float counter = 0;
    for (;;) {
        bool met = condition && condition();
        if ((met || counter >= maxWaitTime) && counter >= minWaitTime) {
            if (action) action();
            co_return;
        }
        counter += 0.2f;
        co_await engine::WaitForSecondsRealtime(0.2f);
    }
}

engine::RoutineHandle ZestBehaviour::RunOnSharedInstance(engine::Routine routine) {
    // Without the scene's instance (an error line says so) the routine still runs, on the engine itself.
    if (ZestBehaviour* host = SharedInstance()) return host->StartRoutine(std::move(routine));
    return engine::Engine::Current().StartRoutine(std::move(routine));
}

void ZestBehaviour::InvokeAfter(std::function<void()> action, float duration) {
    RunOnSharedInstance(InvokeAfterRoutine(std::move(action), duration));
}

void ZestBehaviour::InvokeRoutine(engine::Routine routine) {
    RunOnSharedInstance(std::move(routine));
}

void ZestBehaviour::InvokeCondition(std::function<bool()> waitUntilMeetCondition, std::function<void()> action,
                                    float minWaitTime, float maxWaitTime) {
    RunOnSharedInstance(InvokeConditionRoutine(std::move(waitUntilMeetCondition), std::move(action),
                                               minWaitTime, maxWaitTime));
}

}  // namespace Zest
