#pragma once
// One scripted full-screen show: how it goes, and whether the player taps the ad once it is open.
#include "sdk/mediation/ShowOutcome.h"

namespace sdk::mediation {

struct ScriptedShow {
    ShowOutcome outcome = ShowOutcome::Watched;
    bool click = false;
    bool operator==(const ScriptedShow&) const = default;
};

}  // namespace sdk::mediation
