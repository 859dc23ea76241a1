#pragma once
// The --ads option: scripts the local mediation network for this run, e.g.
//   ballsort --ads fill=0.9,latency=0.5,next=watched|closed|failed|silent|late
// Keys (any subset, comma-separated):
//   fill=0..1           chance that an ad load is filled (default 0.95)
//   latency=SECONDS     time from a load request to its answer (default 0.5)
//   close=SECONDS       countdown before an interstitial's close button (default 3)
//   video=SECONDS       length of a rewarded video (default 5)
//   late=SECONDS        how long after the close a late reward arrives (default 0.5)
//   auto=on|off         interstitials close themselves once closable (default: on headless only)
//   next=S|S|...        outcomes of the next shows of both formats, in order
//   interstitial=S|...  outcomes of the next interstitials only; rewarded=S|... of the next videos only
// S is watched, closed (at once), failed (to show), silent (start never reported) or late (reward after
// the close), optionally with +click. Shows beyond the list are watched.
#include <string>

namespace app {

inline constexpr const char* AdsOptionHelp =
    "Script the local ads network: fill=0..1, latency=s, close=s, video=s, late=s, auto=on|off, "
    "next=|interstitial=|rewarded= watched|closed|failed|silent|late[+click] separated by |";

// Sets the defaults every ads network of this process starts from. Raises std::invalid_argument, naming
// the part it cannot read, and then changes nothing.
void ApplyAdsOption(const std::string& text);

}  // namespace app
