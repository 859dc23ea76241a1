#include "zest/ZestAppRater.h"

#include "engine/core/Engine.h"
#include "zest/ZestAnalytics.h"
#include "zest/ZestLog.h"

namespace Zest::AppRater {

using Analytics::ZestAnalytics;

namespace {

// One app run's state; it lives as long as the engine that runs the app.
struct AppRaterState : engine::Service {
    int _minimumGamesPlayed = 0;
    int gamePlayedSubscription = 0;
    engine::Handle<ZestAppRaterCustomUI> customAlert;

    ~AppRaterState() override {
        if (gamePlayedSubscription) ZestAnalytics::OnGamePlayed.Unsubscribe(gamePlayedSubscription);
    }
};

AppRaterState& State() {
    return engine::Engine::Current().GetService<AppRaterState>();
}

// The rating-dialog package is not built in yet; say so rather than pretend a prompt was shown.
void NoRatingDialog(const char* call) {
    ZestLog::LogW(ZestAppRater::TAG, std::string(call) + ": no rating dialog is available in this build.");
}

}  // namespace

void ZestAppRater::Initialize(const std::string& /*appstoreAppId*/, const std::string& /*playstoreAppId*/,
                              int /*delayAfterLaunchInSeconds*/, int /*postponeCooldownInSeconds*/,
                              int minimumGamesPlayed) {
    auto& s = State();
    s._minimumGamesPlayed = minimumGamesPlayed;
    NoRatingDialog("Initialize");
    // Once per run, also when initialised again.
    if (!s.gamePlayedSubscription)
        s.gamePlayedSubscription = ZestAnalytics::OnGamePlayed.Subscribe(&ZestAppRater::OnGamePlayed);
}

void ZestAppRater::SetCustomAlert(engine::Handle<ZestAppRaterCustomUI> adapter) {
    State().customAlert = std::move(adapter);
}

void ZestAppRater::OnGamePlayed(int gameCount, bool isHighscore) {
    const int minimum = State()._minimumGamesPlayed;
    if (minimum > 0 && gameCount >= minimum && (isHighscore || gameCount == minimum)) TryToShow();
}

void ZestAppRater::TryToShow() {
    NoRatingDialog("TryToShow");
}

void ZestAppRater::ForceShow() {
    NoRatingDialog("ForceShow");
}

int ZestAppRater::MinimumGamesPlayed() {
    return State()._minimumGamesPlayed;
}

}  // namespace Zest::AppRater
