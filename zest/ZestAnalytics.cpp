#include "zest/ZestAnalytics.h"

#include "base/ZestLog.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/storage/SettingsStore.h"
#include "sdk/gameanalytics/GameAnalytics.h"
#include "sdk/remoteconfig/Analytics.h"
#include "zest/TenjinWrapper.h"
#include "zest/crosspromo/AssetModel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace Zest::Analytics {

using sdk::gameanalytics::AdAction;
using sdk::gameanalytics::AdType;
using sdk::gameanalytics::ErrorSeverity;
using sdk::gameanalytics::GameAnalytics;
using sdk::gameanalytics::ProgressionStatus;
using FirebaseAnalytics = sdk::remoteconfig::Analytics;

namespace {

// One app run's state; it lives as long as the engine that runs the app.
struct AnalyticsState : engine::Service {
    bool hasGameStarted = false;
};

AnalyticsState& State() {
    return engine::Engine::Current().GetService<AnalyticsState>();
}

// At least five digits, zero-padded: 7 → "00007", 123456 → "123456", -7 → "-00007".
std::string LevelText(int level) {
    // Widened before abs, because the lowest int has no positive int counterpart. The sign is
    // added after padding, so it is not one of the five digits.
    std::string digits = std::to_string(std::abs(static_cast<long long>(level)));
    if (digits.size() < 5) digits.insert(0, 5 - digits.size(), '0');
    return level < 0 ? "-" + digits : digits;
}

// Toward zero; a score beyond the int range (or not a number) must not make the cast undefined.
int TruncatedScore(float score) {
    if (std::isnan(score)) return 0;
    // The bounds are compared as double because float cannot hold 2147483647 and would round it up
    // to 2147483648, which no longer fits an int. 12.9 gives 12, -3.7 gives -3 and 3e9 gives
    // 2147483647.
    const double clamped =
        std::clamp(static_cast<double>(score), static_cast<double>(std::numeric_limits<int>::min()),
                   static_cast<double>(std::numeric_limits<int>::max()));
    return static_cast<int>(clamped);
}

}  // namespace

bool ZestAnalytics::HasGameStarted() {
    return State().hasGameStarted;
}

void ZestAnalytics::InitializeAnalytics(bool consent, bool shouldInitTenjin) {
    if (shouldInitTenjin) TenjinWrapper::InitWithConsent(consent);
}

void ZestAnalytics::SetConsent(bool consent) {
    TenjinWrapper::SetConsent(consent);
}

void ZestAnalytics::TrackCustomEvent(const std::string& eventName) {
    ZestLog::Log(TAG, "Sending custom event to GameAnalytics : " + eventName);
    GameAnalytics::NewDesignEvent(eventName);
}

void ZestAnalytics::OnGameStarted(int levelNumber) {
    State().hasGameStarted = true;
    // The count stays at its top rather than wrapping to a negative count.
    const int count = engine::SettingsStore::GetInt(GameCountKey, 0);
    engine::SettingsStore::SetInt(GameCountKey, count < std::numeric_limits<int>::max() ? count + 1 : count);
    GameAnalytics::NewProgressionEvent(ProgressionStatus::Start, engine::Application::version(),
                                       LevelText(levelNumber));
}

void ZestAnalytics::OnGameFinished(int levelNumber, bool levelComplete, float score) {
    // Already includes this game: with 9 stored, the start made it 10, which is in the list below,
    // so 10_games_played is sent.
    const int count = engine::SettingsStore::GetInt(GameCountKey, 0);
    const float previousHighScore = engine::SettingsStore::GetFloat(HighScoreKey, 0);
    // Strictly greater, against 0 when nothing is stored: a tie is no new high score, nor is a
    // first game that ends on 0 or less. NaN compares false, so it is not stored.
    const bool isHighscore = score > previousHighScore;
    if (isHighscore) engine::SettingsStore::SetFloat(HighScoreKey, score);

    ZestLog::Log(TAG, "Sending progression event \"Complete\" to Game Analytics.");
    GameAnalytics::NewProgressionEvent(levelComplete ? ProgressionStatus::Complete : ProgressionStatus::Fail,
                                       LevelText(levelNumber), std::nullopt, TruncatedScore(score));

    if (std::find(GameCountsToTrackOnTenjin.begin(), GameCountsToTrackOnTenjin.end(), count) !=
        GameCountsToTrackOnTenjin.end()) {
        ZestLog::Log(TAG, "Sending " + std::to_string(count) + "_games_played event to Tenjin.");
        TenjinWrapper::TrackTenjinCustomEvent(std::to_string(count) + "_games_played");
    }

    // Cleared before the event, so a listener that asks HasGameStarted gets false; a new high
    // score is stored by then too.
    State().hasGameStarted = false;
    OnGamePlayed.Invoke(count, isHighscore);
}

void ZestAnalytics::OnFsShown() {
    FirebaseAnalytics::LogEvent("fs_shown");
    // Game analytics gets two events for a shown ad, an ad event and a design event; the click
    // methods send no ad event.
    GameAnalytics::NewAdEvent(AdAction::Show, AdType::Interstitial, "", "");
    GameAnalytics::NewDesignEvent("fs_shown");
}

void ZestAnalytics::OnRvShown() {
    FirebaseAnalytics::LogEvent("rv_shown");
    GameAnalytics::NewAdEvent(AdAction::Show, AdType::RewardedVideo, "", "");
    GameAnalytics::NewDesignEvent("rv_shown");
}

void ZestAnalytics::OnFSClicked() {
    FirebaseAnalytics::LogEvent("fs_click");
    GameAnalytics::NewDesignEvent("fs_click");
}

void ZestAnalytics::OnRVClicked() {
    FirebaseAnalytics::LogEvent("rv_click");
    GameAnalytics::NewDesignEvent("rv_click");
}

void ZestAnalytics::OnBNClicked() {
    FirebaseAnalytics::LogEvent("bn_click");
    GameAnalytics::NewDesignEvent("banner_click");
}

void ZestAnalytics::OnCrossPromoShown(const CrossPromo::AssetModel& asset) {
    // The name of the asset's game becomes part of the event name, so differently named games
    // count as separate events.
    GameAnalytics::NewDesignEvent("Cross_Promo_Show_" + asset.game.name);
}

void ZestAnalytics::OnCrossPromoClick(const CrossPromo::AssetModel& asset) {
    GameAnalytics::NewDesignEvent("Cross_Promo_Click_" + asset.game.name);
}

void ZestAnalytics::OnCrossPromoError(const std::string& errMessage) {
    GameAnalytics::NewErrorEvent(ErrorSeverity::Debug, errMessage);
}

}  // namespace Zest::Analytics
