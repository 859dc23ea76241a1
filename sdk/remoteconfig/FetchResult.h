#pragma once
// How a fetch of remote values ended.
#include <string>

namespace sdk::remoteconfig {

enum class FetchStatus { Completed, Faulted, Canceled };

struct FetchResult {
    FetchStatus status = FetchStatus::Completed;
    // Why it faulted; empty otherwise.
    std::string error;

    bool IsCompleted() const { return status == FetchStatus::Completed; }
    bool IsFaulted() const { return status == FetchStatus::Faulted; }
    bool IsCanceled() const { return status == FetchStatus::Canceled; }
};

}  // namespace sdk::remoteconfig
