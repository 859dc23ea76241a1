#pragma once
// What the service knows of its last fetch, as the diagnostic screen shows it.
#include <chrono>

namespace sdk::remoteconfig {

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { None, Throttled, Error };

struct FetchInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Success;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::None;
    // Wall-clock time the last fetch ended successfully (the epoch before any).
    std::chrono::system_clock::time_point fetchTime{};
    // While throttled, when fetches are allowed again.
    std::chrono::system_clock::time_point throttledEndTime{};
};

}  // namespace sdk::remoteconfig
