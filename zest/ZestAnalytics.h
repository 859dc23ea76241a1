#pragma once
// Turns the game's and the ads' moments into events for the game-analytics service, the remote
// configuration's analytics and the attribution service, and keeps the game counter and the high score.
#include "engine/core/Event.h"

#include <array>
#include <string>

namespace Zest::CrossPromo {
class AssetModel;
}

namespace Zest::Analytics {

class ZestAnalytics {
public:
    static constexpr const char* TAG = "ZestAnalytics";
    static constexpr const char* GameCountKey = "ZestKit_GameCount";
    static constexpr const char* HighScoreKey = "ZestKit_HighScore";
    // Game counts at which a games-played event goes to the attribution service.
    static constexpr std::array<int, 4> GameCountsToTrackOnTenjin{2, 10, 100, 1000};

    // Raised at the end of every finished game with (game count, new high score).
    static inline engine::Event<int, bool> OnGamePlayed;

    // True from OnGameStarted to the next OnGameFinished.
    static bool HasGameStarted();

    static void InitializeAnalytics(bool consent, bool shouldInitTenjin);
    static void SetConsent(bool consent);
    static void TrackCustomEvent(const std::string& eventName);
    static void OnGameStarted(int levelNumber);
    static void OnGameFinished(int levelNumber, bool levelComplete, float score);

    static void OnFsShown();
    static void OnRvShown();
    static void OnFSClicked();
    static void OnRVClicked();
    static void OnBNClicked();

    static void OnCrossPromoShown(const CrossPromo::AssetModel& asset);
    static void OnCrossPromoClick(const CrossPromo::AssetModel& asset);
    static void OnCrossPromoError(const std::string& errMessage);
};

}  // namespace Zest::Analytics
