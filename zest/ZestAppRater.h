#pragma once
// Asks the player to rate the app. The rating-dialog package gets the prompt's texts and timing; the rule
// added here tries the automatic prompt after a finished game only from a minimum game count on, and
// then only at exactly that count or after a new high score.
#include "engine/core/Object.h"

#include <string>

namespace Zest::AppRater {

class ZestAppRaterCustomUI;

class ZestAppRater {
public:
    static constexpr const char* TAG = "ZestAppRater";

    static void Initialize(const std::string& appstoreAppId, const std::string& playstoreAppId,
                           int delayAfterLaunchInSeconds, int postponeCooldownInSeconds,
                           int minimumGamesPlayed);
    // The in-game dialog the package shows instead of the platform's alert.
    static void SetCustomAlert(engine::Handle<ZestAppRaterCustomUI> adapter);
    static void OnGamePlayed(int gameCount, bool isHighscore);
    // Shows the prompt if the package's own conditions allow it.
    static void TryToShow();
    // Shows the prompt whatever the conditions.
    static void ForceShow();

    // 0 until Initialize.
    static int MinimumGamesPlayed();
};

}  // namespace Zest::AppRater
