#pragma once
// The SDK's record of the rewarded placement a reward or a click belongs to.
#include <string>
#include <utility>

namespace sdk::mediation {

class IronSourcePlacement {
public:
    IronSourcePlacement() = default;
    IronSourcePlacement(std::string placementName, std::string rewardName, int rewardAmount)
        : placementName_(std::move(placementName)),
          rewardName_(std::move(rewardName)),
          rewardAmount_(rewardAmount) {}

    const std::string& GetPlacementName() const { return placementName_; }
    const std::string& GetRewardName() const { return rewardName_; }
    int GetRewardAmount() const { return rewardAmount_; }

private:
    std::string placementName_;
    std::string rewardName_;
    int rewardAmount_ = 0;
};

}  // namespace sdk::mediation
