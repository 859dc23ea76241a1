#pragma once

namespace sdk::mediation {

// How a scripted full-screen show goes.
enum class ShowOutcome {
    // Plays to the end: an interstitial until its close button (closed there when auto-complete is on),
    // a rewarded video through its progress, then the reward and the close.
    Watched,
    // Opened, then closed at once; a rewarded video earns nothing.
    Closed,
    // Reported as failed to show; nothing is displayed.
    Failed,
    // Displayed and played like Watched, but its start is never reported.
    Silent,
    // Rewarded video: watched, but the reward arrives some time after the close.
    Late,
};

}  // namespace sdk::mediation
