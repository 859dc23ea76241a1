#pragma once
// When the package's conditional show may prompt. Delays and the cooldown are wall-clock seconds.
namespace sdk::apprating {

struct RatingConditions {
    int minimumAppRuns = 0;
    int minimumCustomEvents = 0;
    int delayAfterInstallInSeconds = 0;
    int delayAfterLaunchInSeconds = 0;
    // After "later", how long the prompt stays away.
    int postponeCooldownInSeconds = 0;
    bool requireInternetConnection = false;
};

}  // namespace sdk::apprating
