#pragma once
// Platform choices of the package.
namespace sdk::apprating {

struct RatingSettings {
    // On iOS ask the system's review request instead of showing the alert (not used on Android).
    bool useIOSNativeReviewRequest = false;
};

}  // namespace sdk::apprating
