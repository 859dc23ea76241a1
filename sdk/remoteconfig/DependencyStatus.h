#pragma once
// The outcome of the remote-configuration service's dependency check.
namespace sdk::remoteconfig {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdateRequired,
    UnavailableOther,
};

// The enumerator's name, as the game logs it.
const char* DependencyStatusName(DependencyStatus status);

}  // namespace sdk::remoteconfig
