#include "zest/ZestAppRater.h"

#include "base/ZestLog.h"
#include "engine/core/Engine.h"
#include "popups/ZestAppRaterCustomUI.h"
#include "sdk/apprating/AppRating.h"
#include "zest/ZestAnalytics.h"

namespace Zest::AppRater {

using Analytics::ZestAnalytics;
using sdk::apprating::AppRating;

namespace {

// One app run's state; it lives as long as the engine that runs the app.
struct AppRaterState : engine::Service {
    int _minimumGamesPlayed = 0;
    int gamePlayedSubscription = 0;

    ~AppRaterState() override {
        // The event is static and outlives the engine, so without this a later engine in the same
        // process would add a second subscription and the handler would run twice per game.
        if (gamePlayedSubscription) ZestAnalytics::OnGamePlayed.Unsubscribe(gamePlayedSubscription);
    }
};

AppRaterState& State() {
    return engine::Engine::Current().GetService<AppRaterState>();
}

}  // namespace

void ZestAppRater::Initialize(const std::string& appstoreAppId, const std::string& playstoreAppId,
                              int delayAfterLaunchInSeconds, int postponeCooldownInSeconds,
                              int minimumGamesPlayed) {
    auto& s = State();
    s._minimumGamesPlayed = minimumGamesPlayed;

    const std::string storeAddress = AppRating::StoreAddress(appstoreAppId, playstoreAppId);
    sdk::apprating::RatingConditions conditions;
    // Zeros keep the run and event counts from holding the prompt back; counting games is left to
    // OnGamePlayed.
    conditions.minimumAppRuns = 0;
    conditions.minimumCustomEvents = 0;
    conditions.delayAfterInstallInSeconds = delayAfterLaunchInSeconds;
    conditions.delayAfterLaunchInSeconds = delayAfterLaunchInSeconds;
    conditions.postponeCooldownInSeconds = postponeCooldownInSeconds;
    conditions.requireInternetConnection = true;
    const sdk::apprating::RatingTexts texts{"Rate us!", "Do you enjoy the game?", "Rate now", "Maybe later",
                                            "No, thanks"};
    sdk::apprating::RatingSettings settings;
    settings.useIOSNativeReviewRequest = true;
    AppRating::Instance().Initialize(storeAddress, conditions, texts, settings);

    // Once per run, also when initialised again.
    if (!s.gamePlayedSubscription)
        s.gamePlayedSubscription = ZestAnalytics::OnGamePlayed.Subscribe(&ZestAppRater::OnGamePlayed);
}

void ZestAppRater::SetCustomAlert(engine::Handle<ZestAppRaterCustomUI> adapter) {
    ZestAppRaterCustomUI* ui = adapter.get();
    AppRating::Instance().SetAlertAdapter(ui, ui);
}

void ZestAppRater::OnGamePlayed(int gameCount, bool isHighscore) {
    const int minimum = State()._minimumGamesPlayed;
    // With a minimum of 5, game 4 does nothing, game 5 tries in any case and game 6 only with a
    // new high score. A minimum of 0, as before Initialize, or below turns the automatic prompt
    // off.
    if (minimum > 0 && gameCount >= minimum && (isHighscore || gameCount == minimum)) TryToShow();
}

void ZestAppRater::TryToShow() {
    ZestLog::Log(TAG, "TryToShow");
    AppRating::Instance().Show();
}

void ZestAppRater::ForceShow() {
    ZestLog::Log(TAG, "ForceShow");
    AppRating::Instance().ForceShow();
}

int ZestAppRater::MinimumGamesPlayed() {
    return State()._minimumGamesPlayed;
}

}  // namespace Zest::AppRater
