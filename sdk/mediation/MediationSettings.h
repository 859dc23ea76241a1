#pragma once
// How the mediation stand-in behaves: load latency and fill, the length of its full-screen ads, and the
// scripted outcome of the next shows. Each running SDK starts from the process-wide defaults
// (IronSource::SetDefaults), which the command line's --ads option sets.
//
// Text form, comma-separated keys, any subset, in any order:
//   fill=0.9           chance that a load is filled, 0..1
//   latency=0.5        seconds from a load request to its answer
//   close=3            seconds before an interstitial's close button appears
//   video=5            seconds a rewarded video plays
//   late=0.5           seconds after the close that a late reward arrives
//   auto=on|off        interstitials close themselves when their close button appears
//                      (default: on headless, off in a window)
//   next=S|S|...       the next shows of both formats, in order
//   interstitial=S|... the next interstitial shows; rewarded=S|... the next rewarded-video shows
// where S is watched, closed, failed, silent or late, optionally followed by +click.
// Shows beyond the scripted ones are watched.
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/mediation/ScriptedShow.h"

namespace sdk::mediation {

struct MediationSettings {
    double latency = 0.5;
    double fill = 0.95;
    double interstitialCloseDelay = 3;
    double rewardedDuration = 5;
    double lateRewardDelay = 0.5;
    std::optional<bool> autoComplete;
    std::deque<ScriptedShow> interstitialShows;
    std::deque<ScriptedShow> rewardedShows;

    // The text form applied over `base`; raises std::invalid_argument naming the part it cannot read.
    static MediationSettings Parse(std::string_view text, MediationSettings base);
    static MediationSettings Parse(std::string_view text);
    static ScriptedShow ParseShow(std::string_view text);
    static const char* OutcomeName(ShowOutcome outcome);
};

}  // namespace sdk::mediation
