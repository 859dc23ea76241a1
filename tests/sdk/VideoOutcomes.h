#pragma once
// The ways a rewarded video can end on the ads stand-in, with whether each earns the reward: played to
// the end, closed early, failed to show, played without its start reported, its reward reported a
// moment after the close (in time, and too late). For the tables of tests that pay for videos.
// Header only: a test program that uses it links the stand-ins' library.
#include "sdk/mediation/ShowOutcome.h"

namespace testsupport {

struct VideoOutcome {
    const char* name;
    sdk::mediation::ShowOutcome outcome;
    // Seconds after the close that a late reward arrives.
    double lateReward;
    bool paid;
};

inline constexpr VideoOutcome kVideoOutcomes[] = {
    {"watched", sdk::mediation::ShowOutcome::Watched, 0.5, true},
    {"closed", sdk::mediation::ShowOutcome::Closed, 0.5, false},
    {"failed", sdk::mediation::ShowOutcome::Failed, 0.5, false},
    {"silent", sdk::mediation::ShowOutcome::Silent, 0.5, true},
    {"late", sdk::mediation::ShowOutcome::Late, 0.5, true},
    {"too late", sdk::mediation::ShowOutcome::Late, 1.5, false},
};

}  // namespace testsupport
